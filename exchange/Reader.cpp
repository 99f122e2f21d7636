// Loading the exchange file, the command dispatch, and the header, layer,
// attribute and indicated-point commands.
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/MyFunc.h"
#include "exchange/Dispatch.h"
#include "exchange/EntityKinds.h"
#include "exchange/FileRuns.h"
#include "exchange/JwwGaibu.h"
#include "exchange/Reader.h"
#include "platform/Codecs.h"
#include "platform/FileReader.h"
#include "platform/Utf16.h"

namespace {

enum class Match : uint8_t { Contains, Is, Begins, Any };
// The count compared with `n` is that of all tokens, the command word included: "hk" asks for at
// least 2, the word and one number.
enum class Need : uint8_t { Any, Exactly, AtLeast };

// One line of the dispatch table. FindRow takes an entry only when both the word and the token
// count fit, and Apply then calls `fn` on the reader with `arg`.
struct Row {
  int32_t row;
  Match match;
  std::u16string_view word;
  Need need;
  int32_t n;
  void (JwwReader::*fn)(int32_t);
  // Lets one handler serve several words: "z1" to "z5" pass their bit, the text rows the position
  // of their word, and the SolidC and SolidD rows the entity kind.
  int32_t arg;
};

using R = JwwReader;

// The command words of the entity rows come from the kind table; a text's
// word position is its command code.
template <int32_t K>
constexpr std::u16string_view Word(size_t i) {
  // Indexing the kind's own word list keeps the spelling of an entity command in one place; `i`
  // must lie within that list.
  return jwwgaibu::EntKind<K>::words[i];
}
using M = Match;
using N = Need;

// Tested top to bottom; the first entry whose word and count fit wins. Rows
// with several words appear once per word, with the same row number.
constexpr Row kRows[] = {
    {1, M::Contains, u"file=", N::Any, 0, &R::File, 0},
    {2, M::Is, u"hk", N::AtLeast, 2, &R::Hk, 0},
    {3, M::Is, u"hs", N::AtLeast, 17, &R::Hs, 0},
    {4, M::Is, u"hzs", N::AtLeast, 3, &R::Hzs, 0},
    {5, M::Is, u"hcw", N::AtLeast, 11, &R::Hcw, 0},
    {6, M::Is, u"hch", N::AtLeast, 11, &R::Hch, 0},
    {7, M::Is, u"hcd", N::AtLeast, 11, &R::Hcd, 0},
    {8, M::Is, u"hcc", N::AtLeast, 11, &R::Hcc, 0},
    {9, M::Is, u"bz", N::Any, 0, &R::Bz, 0},
    {10, M::Is, u"hn", N::AtLeast, 5, &R::Hn, 0},
    {11, M::Is, u"hrgb", N::AtLeast, 9, &R::Hrgb, 0},
    {12, M::Begins, u"lgn", N::Any, 0, &R::Lgn, 0},
    {13, M::Begins, u"lyn", N::Any, 0, &R::Lyn, 0},
    {14, M::Begins, u"lg", N::Any, 0, &R::Lg, 0},
    {15, M::Begins, u"ly", N::Any, 0, &R::Ly, 0},
    {16, M::Begins, u"lc", N::Any, 0, &R::Lc, 0},
    {17, M::Begins, u"lt", N::Any, 0, &R::Lt, 0},
    {18, M::Begins, u"lw", N::Any, 0, &R::Lw, 0},
    {19, M::Begins, u"cn$", N::Any, 0, &R::Font, 0},
    {20, M::Begins, u"cn", N::Any, 0, &R::Cn, 0},
    {21, M::Begins, u"cc", N::Any, 0, &R::Cc, 0},
    {22, M::Is, u"z1", N::Any, 0, &R::Z, 1},
    {22, M::Is, u"z2", N::Any, 0, &R::Z, 2},
    {22, M::Is, u"z3", N::Any, 0, &R::Z, 4},
    {22, M::Is, u"z4", N::Any, 0, &R::Z, 8},
    {22, M::Is, u"z5", N::Any, 0, &R::Z, 16},
    {23, M::Begins, u"pn", N::Any, 0, &R::Pn, 0},
    {24, M::Is, u"pl", N::Any, 0, &R::Pl, 0},
    {25, M::Is, Word<kEntDim>(0), N::Any, 0, &R::Msg, 0},
    {26, M::Is, u"#", N::Any, 0, &R::Hash, 0},
    {27, M::Begins, u"hp", N::AtLeast, 3, &R::Hp, 0},
    {28, M::Begins, u"hhp", N::Any, 0, &R::Hhp, 0},
    {29, M::Is, Word<kEntCircle>(0), N::Exactly, 4, &R::Circle, 0},
    {30, M::Is, Word<kEntArc>(0), N::AtLeast, 8, &R::Arc, 0},
    {31, M::Is, Word<kEntText>(0), N::AtLeast, 6, &R::Text, 0},
    {31, M::Is, Word<kEntText>(1), N::AtLeast, 6, &R::Text, 1},
    {31, M::Is, Word<kEntText>(2), N::AtLeast, 6, &R::Text, 2},
    {31, M::Is, Word<kEntText>(3), N::AtLeast, 6, &R::Text, 3},
    {31, M::Is, Word<kEntText>(4), N::AtLeast, 6, &R::Text, 4},
    {31, M::Is, Word<kEntText>(5), N::AtLeast, 6, &R::Text, 5},
    {31, M::Is, Word<kEntText>(6), N::AtLeast, 6, &R::Text, 6},
    {31, M::Is, Word<kEntText>(7), N::AtLeast, 6, &R::Text, 7},
    {31, M::Is, Word<kEntText>(8), N::AtLeast, 6, &R::Text, 8},
    {31, M::Is, Word<kEntText>(9), N::AtLeast, 6, &R::Text, 9},
    {32, M::Is, Word<kEntPnt>(0), N::Exactly, 3, &R::Point, 0},
    {33, M::Is, Word<kEntMark>(0), N::AtLeast, 6, &R::Mark, 0},
    {34, M::Is, Word<kEntBlk>(0), N::AtLeast, 4, &R::Block, 0},
    {35, M::Is, Word<kEntSld2>(0), N::Exactly, 5, &R::Solid2, 0},
    {36, M::Is, Word<kEntSld3>(0), N::Exactly, 7, &R::Solid3, 0},
    {37, M::Is, Word<kEntSld4>(0), N::AtLeast, 9, &R::Solid4, 0},
    {38, M::Is, Word<kEntSldC>(0), N::AtLeast, 9, &R::SolidC, kEntSldC},
    {39, M::Is, Word<kEntSldE>(0), N::AtLeast, 9, &R::SolidC, kEntSldE},
    {40, M::Is, Word<kEntSldO>(0), N::AtLeast, 9, &R::SolidD, kEntSldO},
    {41, M::Is, Word<kEntSldG>(0), N::AtLeast, 9, &R::SolidD, kEntSldG},
    {kJwwRowCoordinateLine, M::Any, u"", N::Exactly, 4, &R::CoordLine, 0},
};

// A kind added to the table does not build until its words have their rows.
constexpr bool EveryKindWordHasARow() {
  bool all = true;
  jwwgaibu::ForEachKind([&](auto k) {
    for (const std::u16string_view w : decltype(k)::words) {
      // Only an entry that demands the exact word counts, as a "begins with" entry would also take
      // longer tokens.
      bool found = false;
      for (const Row& r : kRows) found = found || (r.match == Match::Is && r.word == w);
      all = all && found;
    }
  });
  return all;
}
static_assert(EveryKindWordHasARow());

constexpr size_t kRowN = sizeof kRows / sizeof kRows[0];
constexpr uint8_t kEnd = 0xFF;
// Entry numbers are stored in a byte and kEnd ends each list, so no entry may have the number
// 0xFF; a table that grows that far stops the build here.
static_assert(kRowN < kEnd);

// For each ASCII first character, the entries that can fit it, in table
// order; slot 0 serves every other first character (a first token never
// begins with a control character).
struct RowIndex {
  // The extra element leaves room for kEnd even if every entry of the table fitted one character.
  std::array<std::array<uint8_t, kRowN + 1>, 128> rows{};
};

// Built at compile time, so a lookup only walks a short list. Entries are added in ascending
// order, which preserves the rule that the first fitting entry wins.
constexpr RowIndex MakeIndex() {
  RowIndex ix{};
  for (size_t c = 0; c < 128; ++c) {
    size_t n = 0;
    for (size_t r = 0; r < kRowN; ++r) {
      const Row& row = kRows[r];
      // A "contains" word may start anywhere in the token and the coordinate line has no word, so
      // both belong in every list. The order of the tests matters too: the coordinate line's word
      // is empty, and reading its first character would be undefined.
      if (row.match == Match::Contains || row.match == Match::Any || row.word[0] == c) {
        ix.rows[c][n++] = static_cast<uint8_t>(r);
      }
    }
    ix.rows[c][n] = kEnd;
  }
  return ix;
}

constexpr RowIndex kIndex = MakeIndex();

using platform::utf16::Unit;

// Whether `t` at `at` holds `word`.
template <class Char>
bool WordAt(std::basic_string_view<Char> t, size_t at, std::u16string_view word) {
  // Checked before any character is read, so callers may pass a token shorter than the word.
  if (t.size() < at + word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    if (Unit(t[at + i]) != word[i]) return false;
  }
  return true;
}

template <class Char>
bool WordFits(const Row& r, std::basic_string_view<Char> t0) {
  switch (r.match) {
    case Match::Contains:
      // Written as a sum because `t0.size() - r.word.size()` would wrap round to a huge value for
      // a token shorter than the word.
      for (size_t at = 0; at + r.word.size() <= t0.size(); ++at) {
        if (WordAt(t0, at, r.word)) return true;
      }
      return false;
    case Match::Is:
      return t0.size() == r.word.size() && WordAt(t0, 0, r.word);
    // This also accepts longer words, so in the table "lgn" must stand before "lg", "lyn" before
    // "ly" and "cn$" before "cn"; otherwise a group name, for instance, would be read as a group
    // change.
    case Match::Begins:
      return WordAt(t0, 0, r.word);
    case Match::Any:
      break;
  }
  return true;
}

bool CountFits(const Row& r, int32_t count) {
  switch (r.need) {
    case Need::Exactly:
      return count == r.n;
    case Need::AtLeast:
      return count >= r.n;
    case Need::Any:
      break;
  }
  return true;
}

// One hexadecimal digit, 0 for anything else.
int32_t HexDigit(std::u16string_view t, size_t at) {
  // A missing digit counts as 0, so "lg" alone selects group 0 just as "lg0" does. The result is
  // within 0 to 15 for every input.
  if (at >= t.size()) return 0;
  const char16_t c = t[at];
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return 0;
}

// A number with a fraction or an exponent, which no integer field takes:
// digits with a point or an "e" among them, hexadecimal forms aside.
template <class Char>
bool WrittenWithFraction(std::basic_string_view<Char> t) {
  size_t i = 0;
  while (i < t.size() && t[i] == ' ') ++i;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  const std::basic_string_view<Char> rest = t.substr(i);
  // In hexadecimal forms an "e" is a digit and not an exponent: "0x1e" must not be reported as a
  // fraction.
  if (rest.empty() || rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X' ||
      (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X'))) {
    return false;
  }
  bool digit = false, mark = false;
  for (const Char c : rest) {
    if (c >= u'0' && c <= u'9') {
      digit = true;
    } else if (c == u'.' || c == u'e' || c == u'E') {
      // From here on a sign is accepted, so "1e-5" passes, while "1-2" has its sign before any
      // mark and is rejected.
      mark = true;
    } else if (!((c == u'+' || c == u'-') && mark)) {
      return false;
    }
  }
  // Both are needed: "12" has no mark and "." has no digit. "2.0" does count, as the test looks at
  // the way the number is written and not at its value.
  return digit && mark;
}

// The one matcher of the reader: the first entry, in table order, whose word
// and token count fit the line, or null. Entries whose word fitted but whose
// count did not are added to `missed` by row, unless that is null.
template <class Char>
const Row* FindRow(std::basic_string_view<Char> t0, int32_t count, std::vector<int32_t>* missed) {
  // An empty token and one starting outside ASCII share slot 0, which keeps the subscript below
  // 128.
  const char16_t first = t0.empty() || Unit(t0[0]) >= 128 ? 0 : Unit(t0[0]);
  for (const uint8_t* k = kIndex.rows[first].data(); *k != kEnd; ++k) {
    const Row& r = kRows[*k];
    // Without `missed` only the winner matters, so the cheap count test goes first and spares most
    // word comparisons. Both tests must hold either way, so the order does not change which entry
    // wins.
    if (missed == nullptr) {
      if (CountFits(r, count) && WordFits(r, t0)) return &r;
      continue;
    }
    if (!WordFits(r, t0)) continue;
    if (CountFits(r, count)) return &r;
    // The coordinate line fits every word, so listing it would report a near miss for nearly every
    // unmatched line. The search goes on after a miss: a line with a known word but the wrong
    // count can still be taken by a later entry, such as the coordinate line if it has four
    // tokens.
    if (r.match != Match::Any) missed->push_back(r.row);
  }
  return nullptr;
}

}  // namespace

int32_t JwwReader::IntOf(std::u16string_view t) const {
  // Counted before the conversion, since the resulting integer no longer shows how the number was
  // written. A null `fractional` turns the counting off.
  if (fractional != nullptr && WrittenWithFraction(t)) fractional->Add(lineNumber, 1);
  return StrToIntSafe(t);
}

int32_t JwwReader::IntOf(std::string_view t) const {
  if (fractional != nullptr && WrittenWithFraction(t)) fractional->Add(lineNumber, 1);
  return BytesToInt(t);
}

// The handler reads its numbers from `tok`, so the line must have been split just before. The row
// is returned even when the handler ignores the contents, as Hp does with a point number out of
// range; kJwwRowNone means that no entry fitted.
template <class Char>
int32_t JwwReader::Apply(std::basic_string_view<Char> first, int32_t count) {
  const Row* r = FindRow(first, count, nullptr);
  if (r == nullptr) return kJwwRowNone;
  (this->*r->fn)(r->arg);
  return r->row;
}

// A line without tokens runs no handler and returns 0, so that blank lines are not taken for
// unknown commands.
int32_t JwwReader::Line(std::u16string_view line) {
  const int32_t count = tok.Split(line);
  return count == 0 ? 0 : Apply(tok[0], count);
}

// Splits the bytes directly and falls back to Line when SplitBytes answers with a negative count.
// Both ways end in Apply and so in the same table.
int32_t JwwReader::LineOfBytes(std::string_view line) {
  const int32_t count = tok.SplitBytes(line);
  if (count < 0) {
    // Control characters, quotes or "=": the full rules, on the line widened.
    wide_.resize(line.size());
    // Going through unsigned char keeps a byte above 127 from being sign-extended where char is
    // signed.
    for (size_t i = 0; i < line.size(); ++i) wide_[i] = static_cast<unsigned char>(line[i]);
    return Line(wide_);
  }
  return count == 0 ? 0 : Apply(tok.Byte(0), count);
}

// Entries that share a row number also share their count rule, so the first one found answers for
// the row. A row without a count rule gives 0, and an unknown row gives the default value.
JwwRowCount JwwRowTokens(int32_t row) {
  for (const Row& r : kRows) {
    if (r.row == row) return JwwRowCount{r.need == Need::Exactly, r.need == Need::Any ? 0 : r.n};
  }
  return {};
}

// Shows how a line would be dispatched. The search alone runs no handler; only with `apply` is the
// line carried out, by a second pass through a reader on that model.
JwwDispatch JwwDispatchLine(std::u16string_view line, TJGdata* apply) {
  JwwDispatch out;
  JwwTokenizer tok;
  out.count = tok.Split(line);
  for (int32_t k = 0; k < out.count; ++k) out.tokens.emplace_back(tok[k]);
  if (out.count > 0) {
    const Row* r = FindRow(tok[0], out.count, &out.missed);
    out.row = r != nullptr ? r->row : kJwwRowNone;
  }
  if (apply != nullptr) {
    JwwReader reader(*apply);
    platform::CodecLosses fractional;
    reader.fractional = &fractional;
    reader.Line(line);
    out.fractionalIntegers = static_cast<int32_t>(fractional.count);
  }
  return out;
}

// A new reader for each call loses nothing between lines: the current layer, colour, text settings
// and flags that later lines build on are kept in the TJGdata.
int32_t TJGdata::ParseLine(const std::u16string& line) {
  JwwReader reader(*this);
  return reader.Line(line);
}

bool TJGdata::OpenTempFile(const std::u16string& fn) {
  return exchangefile::Load(*this, fn, nullptr, nullptr, nullptr);
}

namespace {

// Numbers the lines of a load and counts those that fit no command.
class LoadSink final : public platform::LineSink {
 public:
  LoadSink(JwwReader& reader, platform::CodecLosses* unknown)
      : reader_(reader), unknown_(unknown) {}

  // Both forms of a line go through Next, so the numbers run on without a gap when a file mixes
  // ASCII and other lines.
  void Ascii(std::string_view line) override { Took(Next().LineOfBytes(line)); }
  void Text(std::u16string_view line) override { Took(Next().Line(line)); }

 private:
  JwwReader& Next() {
    // Set before the line is read, because IntOf reports fractional integers under this number.
    // The first line is 1.
    reader_.lineNumber = ++number_;
    return reader_;
  }
  void Took(int32_t row) {
    if (row == kJwwRowNone && unknown_ != nullptr) unknown_->Add(number_, 1);
  }

  JwwReader& reader_;
  platform::CodecLosses* unknown_;
  size_t number_ = 0;
};

}  // namespace

// Carries out the lines on `d` as they are decoded and does not clear `d` first. When a read fails
// midway the result is false, but the lines already carried out keep their effect. Each of the
// three counters may be null.
bool exchangefile::Load(TJGdata& d, const std::u16string& fn, platform::CodecLosses* unknown,
                        platform::CodecLosses* undecoded, platform::CodecLosses* fractional) {
  d.MojiCode = false;
  if (fn.empty() || !FileExistsSafe(fn)) return false;
  platform::FileReader file;
  if (!file.Open(fn)) return false;
  // One reader for the whole file keeps the token buffer from line to line;
  // the lines come decoded a block at a time, never the whole file at once,
  // and lines of ASCII are read as bytes.
  JwwReader reader(d);
  reader.fractional = fractional;
  reader.fileBytes = file.Size();
  LoadSink sink(reader, unknown);
  platform::LineDecoder decoder(sink);
  decoder.TrackLosses(undecoded);
  // The block is left uninitialised on purpose; only the `got` bytes filled by each read are
  // passed on.
  const auto block = std::make_unique_for_overwrite<char[]>(platform::kTextBlockBytes);
  for (;;) {
    const std::ptrdiff_t got = file.Read(block.get(), platform::kTextBlockBytes);
    if (got < 0) return false;
    if (got == 0) break;
    // Raised before Feed, so a handler that runs during Feed sees a count that includes the block
    // being decoded.
    reader.readBytes += static_cast<size_t>(got);
    decoder.Feed(std::string_view(block.get(), static_cast<size_t>(got)));
  }
  decoder.Finish();
  // Known only once the whole input has gone through the decoder. Save hands this flag to
  // SaveText, so the answer follows the encoding found here.
  d.MojiCode = decoder.Encoding() == platform::TextEncoding::Utf8;
  return true;
}

// --- header commands ---------------------------------------------------------

void JwwReader::File(int32_t) {
  d.ZumenFile = std::u16string(From(5));
}

void JwwReader::Hk(int32_t) {
  d.Jikukaku = Num(1);
}

void JwwReader::Hs(int32_t) {
  // The row guarantees 17 tokens, the word and 16 numbers; group `g` takes token `g` + 1.
  for (size_t g = 0; g < d.LGrpScale.size(); ++g) {
    d.LGrpScale[g] = Num(static_cast<int32_t>(g) + 1);
  }
}

void JwwReader::Hzs(int32_t) {
  d.ZumenXsize = Num(1);
  d.ZumenYsize = Num(2);
}

void JwwReader::Hcw(int32_t) {
  // The ten text kinds use slots 1 to 10, the same range in which FillText looks up `w_Mjs`. Slot
  // 0 is not written. Hch, Hcd and Hcc fill the other fields of the same slots.
  for (int32_t k = 1; k <= 10; ++k) d.Mojisyu[static_cast<size_t>(k)].W = Num(k);
}

void JwwReader::Hch(int32_t) {
  for (int32_t k = 1; k <= 10; ++k) d.Mojisyu[static_cast<size_t>(k)].H = Num(k);
}

void JwwReader::Hcd(int32_t) {
  for (int32_t k = 1; k <= 10; ++k) d.Mojisyu[static_cast<size_t>(k)].D = Num(k);
}

void JwwReader::Hcc(int32_t) {
  for (int32_t k = 1; k <= 10; ++k) d.Mojisyu[static_cast<size_t>(k)].C = Int(k);
}

void JwwReader::Bz(int32_t) {
  d.Zusun = true;
}

void JwwReader::Hn(int32_t) {
  d.AreaX1 = Num(1);
  d.AreaY1 = Num(2);
  d.AreaX2 = Num(3);
  d.AreaY2 = Num(4);
}

void JwwReader::Hrgb(int32_t) {
  // Numbers beyond the last slot are ignored.
  const int32_t last = static_cast<int32_t>(d.RGB.size()) - 1;
  // Token `k` goes to slot `k`, so slot 0 keeps its value, and a line with fewer numbers than
  // slots leaves the remaining slots as they were.
  for (int32_t k = 1; k < tok.Count() && k <= last; ++k) d.RGB[static_cast<size_t>(k)] = Int(k);
}

// --- layers ------------------------------------------------------------------

namespace {

// A name containing blanks arrives as several tokens and is joined again with one blank between
// them: "lgnFirst" and "floor" give "First floor". The 3 is the length of "lgn" and of "lyn".
std::u16string LayerName(const JwwReader& r) {
  std::u16string name(r.From(3));
  for (int32_t k = 1; k < r.tok.Count(); ++k) {
    name.push_back(u' ');
    name.append(r.T(k));
  }
  return name;
}

// The reader only ever sets group and layer to 0..15, but the appending
// setters take any number; a table slot outside the tables is not written.
template <class T>
T* GroupSlot(std::vector<T>& table, int32_t g) {
  // The size is checked as well because DataFree leaves the tables empty.
  if (g < 0 || g > 15 || static_cast<size_t>(g) >= table.size()) return nullptr;
  return &table[static_cast<size_t>(g)];
}

template <class T>
T* LaySlot(std::vector<T>& table, int32_t g, int32_t l) {
  // The layer needs its own check: group 2 with layer 16 would give slot 48, which belongs to
  // layer 0 of group 3. A valid pair such as group 2, layer 10 gives slot 42.
  if (g < 0 || g > 15 || l < 0 || l > 15) return nullptr;
  const size_t k = static_cast<size_t>(g) * 16 + static_cast<size_t>(l);
  return k < table.size() ? &table[k] : nullptr;
}

// The first value of its kind in the file is also the drawing's current one.
void TakeFirst(bool& first, int32_t& current, int32_t value) {
  // S_Init raises these flags, one for each attribute, and the first command of a kind lowers its
  // own. Later commands change only the writing state, not the `Cur` value.
  if (first) {
    current = value;
    first = false;
  }
}

}  // namespace

void JwwReader::Lgn(int32_t) {
  // The command carries no group number; the name goes to the group chosen by the last "lg".
  if (auto* name = GroupSlot(d.LGrpName, d.w_LGrp)) *name = LayerName(*this);
}

void JwwReader::Lyn(int32_t) {
  if (auto* name = LaySlot(d.LayName, d.w_LGrp, d.w_Lay)) *name = LayerName(*this);
}

void JwwReader::Lg(int32_t) {
  // The group is the single digit after the word: "lgA" gives 10, and characters after that digit
  // are not looked at.
  const int32_t g = HexDigit(T(0), 2);
  TakeFirst(d.w_FlgLGrp, d.CurLGrp, g);
  d.w_LGrp = g;
  if (tok.Count() >= 2) {
    if (auto* stat = GroupSlot(d.LGrpStat, g)) *stat = Int(1);
  }
  // Ends the polyline begun by "pl", as do the layer, line and text attribute commands below.
  d.w_CrvFl = false;
}

void JwwReader::Ly(int32_t) {
  const int32_t l = HexDigit(T(0), 2);
  TakeFirst(d.w_FlgLay, d.CurLay, l);
  d.w_Lay = l;
  if (tok.Count() >= 2) {
    // The slot depends on `w_LGrp`, so the "lg" line has to come before the "ly" lines of its
    // group.
    if (auto* stat = LaySlot(d.LayStat, d.w_LGrp, l)) *stat = Int(1);
  }
  d.w_CrvFl = false;
}

// --- attributes --------------------------------------------------------------

void JwwReader::Lc(int32_t) {
  const int32_t c = IntOf(From(2));
  TakeFirst(d.w_FlgCol, d.CurCol, c);
  d.w_Col = c;
  // Only colour 10 takes a second number; every other colour leaves `w_SlCol` as it was.
  if (c == 10 && tok.Count() >= 2) d.w_SlCol = Int(1);
  d.w_CrvFl = false;
}

void JwwReader::Lt(int32_t) {
  const int32_t t = IntOf(From(2));
  TakeFirst(d.w_FlgLtp, d.CurLtp, t);
  d.w_Ltp = t;
  d.w_CrvFl = false;
}

void JwwReader::Lw(int32_t) {
  const int32_t w = IntOf(From(2));
  TakeFirst(d.w_FlgWid, d.CurWid, w);
  d.w_Wid = w;
  d.w_CrvFl = false;
  // Records that the input contained a width command at all, whatever its value.
  d.WidF = true;
}

void JwwReader::Font(int32_t) {
  std::u16string f(From(3));
  // An empty CurFont serves as the "first" mark here instead of a flag. The copy has to be made
  // before `f` is moved from.
  if (d.CurFont.empty()) d.CurFont = f;
  d.w_Font = std::move(f);
  d.w_CrvFl = false;
}

void JwwReader::Cn(int32_t) {
  const int32_t k = IntOf(From(2));
  // Sizes are read only for kind 0 with all four values present: "cn0 3 4 0.5 2" gives width 3,
  // height 4, gap 0.5 and colour 2. Kinds 1 to 10 get theirs from Mojisyu in FillText.
  const bool sizes = k == 0 && tok.Count() >= 5;
  const auto takeSizes = [&](double& w, double& h, double& gap, int32_t& col) {
    if (!sizes) return;
    w = Num(1);
    h = Num(2);
    gap = Num(3);
    col = Int(4);
  };
  // Must come before TakeFirst, which lowers `w_FlgMjs`; the other way round the first sizes would
  // never reach the `Cur` fields.
  if (d.w_FlgMjs) takeSizes(d.CurMjsW, d.CurMjsH, d.CurMjsD, d.CurMjsC);
  TakeFirst(d.w_FlgMjs, d.CurMjs, k);
  d.w_Mjs = k;
  takeSizes(d.w_MjsW, d.w_MjsH, d.w_MjsD, d.w_MjsC);
  d.w_CrvFl = false;
}

void JwwReader::Cc(int32_t) {
  const std::u16string_view t0 = T(0);
  int32_t b = 0;
  // Takes one digit from 0 to 8 and gives 0 for anything else: "cc5" gives 5, "cc9" and plain "cc"
  // give 0.
  if (t0.size() > 2 && t0[2] >= u'0' && t0[2] <= u'8') b = t0[2] - u'0';
  d.w_Mbs = b;
  d.w_CrvFl = false;
}

void JwwReader::Z(int32_t bit) {
  // The bits add up over several commands: "z1" and then "z3" give 1 | 4 = 5. Unlike the other
  // attribute commands this one leaves the polyline flag alone.
  d.w_Attr |= bit;
}

void JwwReader::Pn(int32_t) {
  d.w_PtCol = IntOf(From(2));
  d.w_CrvFl = false;
}

// --- polylines, dimensions, indicated points ---------------------------------

void JwwReader::Pl(int32_t) {
  // Every "pl" gets a new number, so two polylines directly after each other stay distinct.
  ++d.w_CrvNo;
  d.w_CrvFl = true;
  d.w_DimFl = false;
}

void JwwReader::Msg(int32_t) {
  // Polyline and dimension exclude each other: Pl and Msg each set their own flag and clear the
  // other's.
  d.w_DimFl = true;
  d.w_CrvFl = false;
}

void JwwReader::Hash(int32_t) {
  // Ends both kinds of group but keeps `w_CrvNo`, so a later polyline does not reuse an earlier
  // number.
  d.w_CrvFl = false;
  d.w_DimFl = false;
}

// Reads the point number from between "hp" and an optional suffix, and the suffix decides `sta`:
// "hp5-" is point 5 with 1, "hp3ci" is point 3 with 3, and "hp7" is point 7 with 0.
void JwwReader::Hp(int32_t) {
  const std::u16string_view t0 = T(0);
  std::u16string_view number = From(2);
  int32_t sta = 0;
  static constexpr std::u16string_view kSuffix[] = {u"-", u"ln", u"ci", u"ch"};
  for (int32_t s = 0; s < 4; ++s) {
    const size_t p = t0.find(kSuffix[s]);
    if (p == std::u16string_view::npos) continue;
    // The first token begins with "hp", so p >= 2.
    number = p > 2 ? t0.substr(2, p - 2) : std::u16string_view{};
    // The position in kSuffix plus one, so reordering that list would change the stored values. If
    // several suffixes occur, the last one in the list decides.
    sta = s + 1;
  }
  const int32_t n = IntOf(number);
  // Slot 0 is not used; with the 100 slots made by DataInit the valid numbers are 1 to 99. Other
  // numbers are dropped without a report.
  if (n < 1 || n >= static_cast<int32_t>(d.IPoints.size())) return;
  TJwwIndPoint& pt = d.IPoints[static_cast<size_t>(n)];
  pt.flg = true;
  pt.x = Num(1);
  pt.y = Num(2);
  pt.sta = sta;
  ++d.IPointN;
}

void JwwReader::Hhp(int32_t) {
  const std::u16string_view t0 = T(0);
  // Longer than the number itself when there is no suffix, which does no harm because substr stops
  // at the end of the text.
  size_t length = t0.size();
  for (const std::u16string_view s : {u"ln", u"ci", u"ch"}) {
    const size_t p = t0.find(s);
    // Position 3 is the first one after "hhp", so the subtraction cannot wrap. "hhp12ci" has its
    // suffix at 5, which leaves the 2 characters "12".
    if (p != std::u16string_view::npos && p >= 3) length = p - 3;
  }
  // GetCurAttr copies this number into the attributes of the entities registered afterwards.
  d.w_IPNo = IntOf(From(3).substr(0, length));
}
