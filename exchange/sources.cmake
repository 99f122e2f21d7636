target_sources(jwwgaibu PRIVATE
  exchange/AttributeRules.h
  exchange/EntityKinds.h
  exchange/EntityStore.h
  exchange/Internals.h
  exchange/Geometry.h
  exchange/model.cpp
  exchange/numbering.cpp
  # reading
  exchange/Tokenizer.h
  exchange/tokenizer.cpp
  exchange/Reader.h
  exchange/Dispatch.h
  exchange/reader.cpp
  exchange/reader_entities.cpp
  # writing
  exchange/LineBuilder.h
  exchange/attribute_output.cpp
  exchange/drawing_output.cpp
  exchange/shape_output.cpp
  # appending
  exchange/appending.cpp
  # re-emission
  exchange/reemission.cpp
  # read-only views
  exchange/views.cpp
  # helpers for tools
  exchange/JwwTool.h
  exchange/tool.cpp)
