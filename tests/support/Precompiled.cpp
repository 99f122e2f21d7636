// The source that the test programs' precompiled header is built with
// (tests/CMakeLists.txt); it holds nothing of its own.
