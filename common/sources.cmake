target_sources(jwwgaibu PRIVATE
  common/NumberText.h
  common/number.cpp
  common/text.cpp
  common/files.cpp)
