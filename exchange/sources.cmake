target_sources(jwwgaibu PRIVATE
  exchange/AttributeRules.h
  exchange/EntityKinds.h
  exchange/EntityStore.h
  exchange/SolidCorners.h
  exchange/Internals.h
  exchange/Geometry.h
  exchange/Model.cpp
  exchange/FileRuns.h
  exchange/HostNumbers.h
  exchange/Numbering.cpp
  # reading
  exchange/Tokenizer.h
  exchange/Tokenizer.cpp
  exchange/Reader.h
  exchange/Dispatch.h
  exchange/Reader.cpp
  exchange/ReaderEntities.cpp
  # writing
  exchange/LineBuilder.h
  exchange/AttributeOutput.cpp
  exchange/LineAndPointOutput.cpp
  exchange/CircleTextSolidOutput.cpp
  # appending
  exchange/Appending.cpp
  # re-emission
  exchange/Reemission.cpp
  # read-only views
  exchange/Views.cpp
  # similarity transforms of held entities
  exchange/Transform.h
  exchange/Transform.cpp
  # helpers for tools
  exchange/JwwTool.h
  exchange/Tool.cpp
  include/jwwgaibu/Arguments.h
  exchange/Diagnostics.h
  exchange/Diagnostics.cpp)
