target_sources(jwwgaibu PRIVATE
  common/number.cpp
  common/text.cpp
  common/files.cpp)
