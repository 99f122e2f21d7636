target_sources(jwwgaibu PRIVATE
  platform/FileReader.h
  platform/Utf16.h
  platform/Codecs.cpp
  platform/CommandLine.h
  platform/CommandLine.cpp
  platform/TextFile.cpp
  platform/FileBytes.cpp
  platform/Paths.cpp
  platform/Seams.cpp)
if(WIN32)
  target_sources(jwwgaibu PRIVATE
    platform/win32/Ansi.cpp
    platform/win32/CommandLine.cpp
    platform/win32/FileReader.cpp
    platform/win32/FileSystem.cpp
    platform/win32/Keyboard.cpp
    platform/win32/Memory.cpp)
else()
  target_sources(jwwgaibu PRIVATE
    platform/posix/Ansi.cpp
    platform/posix/CommandLine.cpp
    platform/posix/FileReader.cpp
    platform/posix/FileSystem.cpp
    platform/posix/Keyboard.cpp
    platform/posix/Memory.cpp)
  target_link_libraries(jwwgaibu PRIVATE ${CMAKE_DL_LIBS})
endif()
