// The line reader: tokenizer, command dispatch and the effects of every
// command. Private to the exchange sources.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/MyFunc.h"
#include "common/NumberScan.h"
#include "exchange/EntityKinds.h"
#include "exchange/JwwGaibu.h"
#include "exchange/Tokenizer.h"
#include "platform/Codecs.h"

struct JwwReader {
  explicit JwwReader(TJGdata& data) : d(data) {}

  // Reads one line; gives the dispatch row applied (0 no token, kJwwRowNone
  // when no command fits).
  int32_t Line(std::u16string_view line);
  // The same for a line of only ASCII bytes, which stand for themselves.
  int32_t LineOfBytes(std::string_view line);

  TJGdata& d;
  JwwTokenizer tok;
  size_t lineNumber = 0;  // of the file, for what is counted; 0 when not known
  // Counts the numbers with a fraction or an exponent ("4.0", "1e2") read in
  // an integer field, where they read as 0; null counts nothing.
  platform::CodecLosses* fractional = nullptr;

  // Where a load stands, so that the arrays can be sized from the file:
  // the file's size and the bytes read from it so far (0 when the lines do
  // not come from a file).
  size_t fileBytes = 0;
  size_t readBytes = 0;
  // Before an entity of kind K is stored: room for what the rest of the file
  // will likely hold of the kind, and of entities in all.
  template <int32_t K>
  void Room();

  std::u16string_view T(int32_t k) const { return tok[k]; }
  double Num(int32_t k) const {
    return tok.Bytes() ? PaddedBytesToFloat(tok.Byte(k)) : StrToFloatSafe(tok[k]);
  }
  int32_t Int(int32_t k) const { return tok.Bytes() ? IntOf(tok.Byte(k)) : IntOf(tok[k]); }
  // An integer field's number, counted in `fractional` when it has a fraction.
  int32_t IntOf(std::u16string_view t) const;
  int32_t IntOf(std::string_view t) const;
  // The first token from its (0-based) character `from` on.
  std::u16string_view From(size_t from) const {
    const std::u16string_view t0 = tok[0];
    return from < t0.size() ? t0.substr(from) : std::u16string_view{};
  }

  // Header commands; `arg` is unused by most.
  void File(int32_t);
  void Hk(int32_t);
  void Hs(int32_t);
  void Hzs(int32_t);
  void Hcw(int32_t);
  void Hch(int32_t);
  void Hcd(int32_t);
  void Hcc(int32_t);
  void Bz(int32_t);
  void Hn(int32_t);
  void Hrgb(int32_t);

  // Layer, attribute, polyline, dimension and indicated-point commands.
  void Lgn(int32_t);
  void Lyn(int32_t);
  void Lg(int32_t);
  void Ly(int32_t);
  void Lc(int32_t);
  void Lt(int32_t);
  void Lw(int32_t);
  void Font(int32_t);
  void Cn(int32_t);
  void Cc(int32_t);
  void Z(int32_t bit);
  void Pn(int32_t);
  void Pl(int32_t);
  void Msg(int32_t);
  void Hash(int32_t);
  void Hp(int32_t);
  void Hhp(int32_t);

  // Entity commands.
  void Circle(int32_t);
  void Arc(int32_t);
  void Text(int32_t code);
  void Point(int32_t);
  void Mark(int32_t);
  void Block(int32_t);
  void Solid2(int32_t);
  void Solid3(int32_t);
  void Solid4(int32_t);
  void SolidC(int32_t kind);
  void SolidD(int32_t kind);
  void CoordLine(int32_t);

  // The entity took the attributes and ends any polyline group or dimension.
  void EndEntity();
  struct P {
    double x, y;
  };
  P Pnt(int32_t k) const { return P{Num(2 * k - 1), Num(2 * k)}; }  // P1 = (t1, t2), ...
  void StoreSld2(P a, P b);
  void StoreSld3(P a, P b, P c);
  // Fields 1 to 7 of a circular solid, then its eighth.
  template <int32_t K, class Last>
  void StoreCircularSolid(Last last);
  void FillTextFrom(TJwwEntText& t, int32_t code);

 private:
  template <class Char>
  int32_t Apply(std::basic_string_view<Char> first, int32_t count);
  template <class Rec>
  void Presize(std::vector<Rec>& arr, int32_t n, size_t& firstRead);
  // readBytes + 1 when the first entity of each kind came, and of any kind.
  std::array<size_t, jwwgaibu::kEntKindCount + 1> firstRead_{};
  std::u16string wide_;  // a line of bytes that takes the full rules
};
