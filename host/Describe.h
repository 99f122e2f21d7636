// Describing exchange files: every entity as the host draws it, listings,
// and the summary of `info`.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "exchange/JwwGaibu.h"

namespace k274host {

// One entity as the host draws it: kind, attributes, and its numbers and
// texts by name (coordinates, sizes, angles, codes).
struct EntityView {
  int32_t kind = 0;
  std::string kindName;  // the kind table's name
  TJwwEntAttr att;
  std::vector<std::pair<std::string, double>> numbers;
  std::vector<std::pair<std::string, std::string>> texts;  // UTF-8
};
EntityView ViewOf(const TJGdata& jg, int32_t i);
std::string KindName(int32_t kind);  // "" for a number that is no kind

// Every entity from index `from` on, one a line: its line in the file, kind,
// layer group, layer, colour, line type, width and numbers.
std::string EntityListing(const TJGdata& jg, const std::vector<int32_t>& lineOf, int32_t from = 0);

// One line per entity from index `from` up to `to` (-1: the last), in file
// order, with the attributes it is drawn with.
std::string DrawList(const TJGdata& jg, int32_t from = 0, int32_t to = -1);

// Encoding, header, current state, layers that are set, indicated points and
// entity counts per kind. `bytes` are the file's raw bytes.
std::string Info(const TJGdata& jg, std::string_view bytes);

}  // namespace k274host
