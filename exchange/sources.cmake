target_sources(jwwgaibu PRIVATE
  exchange/AttributeRules.h
  include/exchange/EntityKinds.h
  exchange/EntityStore.h
  exchange/SolidCorners.h
  exchange/Internals.h
  exchange/Geometry.h
  exchange/Model.cpp
  exchange/FileRuns.h
  include/exchange/HostNumbers.h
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
  include/exchange/Transform.h
  exchange/Transform.cpp
  # helpers for tools
  include/exchange/JwwTool.h
  exchange/Tool.cpp
  include/jwwgaibu/Arguments.h
  include/exchange/Diagnostics.h
  exchange/Diagnostics.cpp)
