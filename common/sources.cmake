target_sources(jwwgaibu PRIVATE
  common/NumberText.h
  common/Number.cpp
  common/NumberScan.h
  common/NumberScan.cpp
  common/Text.cpp
  common/Files.cpp)
