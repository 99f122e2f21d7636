// Files for tests: a fresh directory per test, raw bytes in and out, and the
// UTF-8 <-> UTF-16 conversions that make expectations readable.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testfiles {

// A new empty directory for the calling test, ending with a path separator.
std::u16string FreshDir();

// The checked-in fixture directory tests/data, ending with a path separator.
std::u16string DataDir();

// A path as the standard library takes it.
std::filesystem::path FsPath(const std::u16string& path);

// A file of these bytes named `name` in a new directory for the calling
// test; its path.
std::u16string FileOfBytes(std::u16string_view name, std::string_view bytes);

void WriteBytes(const std::u16string& path, std::string_view bytes);
std::string ReadBytes(const std::u16string& path);  // empty when missing
bool Exists(const std::u16string& path);

std::u16string U16(std::string_view utf8);
std::string U8(std::u16string_view utf16);

// The CR LF separated lines of an ANSI/ASCII answer, for readable asserts.
std::string Lines(const std::vector<std::string>& lines);

}  // namespace testfiles
