target_sources(jwwgaibu PRIVATE
  platform/FileReader.h
  platform/TextFile.cpp
  platform/paths.cpp
  platform/seams.cpp)
if(WIN32)
  target_sources(jwwgaibu PRIVATE
    platform/win32/ansi.cpp
    platform/win32/filereader.cpp
    platform/win32/filesystem.cpp
    platform/win32/keyboard.cpp)
else()
  target_sources(jwwgaibu PRIVATE
    platform/posix/ansi.cpp
    platform/posix/filereader.cpp
    platform/posix/filesystem.cpp
    platform/posix/keyboard.cpp)
  target_link_libraries(jwwgaibu PRIVATE ${CMAKE_DL_LIBS})
endif()
