// The library's own way into TJGdata's private state from outside the
// class: the growth of the entity store, the solids and the text part that
// reading and appending both make, and one entity's emitter chosen by its
// kind. Private to the exchange sources.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "exchange/Diagnostics.h"
#include "exchange/EntityKinds.h"
#include "exchange/EntityStore.h"
#include "exchange/JwwGaibu.h"
#include "exchange/SolidCorners.h"

struct TJGdataInternals {
  // Registers a new entity of kind K in EntNo, grows its array by the chunk
  // rule and gives the new record with its attributes from the running state.
  template <int32_t K>
  static typename jwwgaibu::EntKind<K>::record_type& NewEnt(TJGdata& d) {
    using Kind = jwwgaibu::EntKind<K>;
    int32_t& n = d.*Kind::count;
    auto& arr = d.*Kind::array;
    d.AddEntNo(K, n);
    ++n;
    GrowChunked(arr, n);
    auto& rec = arr[static_cast<size_t>(n) - 1];
    d.GetCurAttr(rec.att);
    return rec;
  }

  // A new corner solid of kind K in the current solid colour, its corners
  // given as x1, y1, x2, y2, ...
  template <int32_t K, class... Xy>
  static void NewCornerSolid(TJGdata& d, Xy... xy) {
    auto& s = NewEnt<K>(d);
    s.Color = d.w_SlCol;
    const auto corners = Corners(s);
    static_assert(corners.size() == sizeof...(xy));
    size_t k = 0;
    ((*corners[k++] = xy), ...);
  }

  // A new circular solid of kind K in the current solid colour; `last` is the
  // code of the sector kinds ("sc", "se"), the inner radius of the rings.
  template <int32_t K, class Last>
  static void NewCircularSolid(TJGdata& d, double cx, double cy, double cr, double he, double ka,
                               double sa, double da, Last last) {
    auto& s = NewEnt<K>(d);
    s.Color = d.w_SlCol;
    s.cx = cx;
    s.cy = cy;
    s.cr = cr;
    s.he = he;
    s.ka = ka;
    s.sa = sa;
    s.da = da;
    if constexpr (requires { s.ri; }) {
      s.ri = last;
    } else {
      s.fl = last;
    }
  }

  // The text part shared by texts and dimensions: attributes, text kind and
  // its sizes and colour, font. Coordinates and the text itself are the
  // caller's.
  static void FillText(TJGdata& d, TJwwEntText& t, int32_t no);

  // Re-emits one entity through the emitter of its kind. Blocks and numbers
  // that are no kind write nothing.
  static void EmitOne(TJGdata& d, const TJwwEntNo& e, const jwwgaibu::Overrides& a);

  // Re-emission in three steps: "bz" when the file held it; every held
  // entity as S_EntAllp (`polylines`) or S_EntAll writes them, false when
  // Esc stopped it and threw the answer away; back to CurLGrp and CurLay.
  static void Prologue(TJGdata& d);
  static bool EmitAll(TJGdata& d, const jwwgaibu::Overrides& a, bool polylines);
  static void Epilogue(TJGdata& d);
  // The block references the answer lacks: every held one once re-emission
  // has run, none before.
  static jwwgaibu::Losses BlocksLeftOut(const TJGdata& d);
  // The file line block reference `index` was read from.
  static void NoteBlockLine(TJGdata& d, int32_t index, size_t line);

  // The reader's own dispatch of one line, for the reader's fuzz target,
  // which holds it against the dispatch through the whole table.
  static int32_t ParseLine(TJGdata& d, const std::u16string& line) { return d.ParseLine(line); }
};
