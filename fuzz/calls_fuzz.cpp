// libFuzzer entry for call sequences: the input is a program of output
// (S_*), appending (A_*) and re-emission calls with their arguments, run on
// one TJGdata, and the answer it builds is saved and read back.
//
// Input: lines split at LF. Everything before a line "---" is an exchange
// file, loaded first (none without that line). After it, one call a line:
// its name, then its arguments separated by blanks, numbers as from_chars
// reads them ("inf", "nan", "-1e308" too; a missing or unreadable one is 0).
// A text argument is the rest of the line after a double quote, with \r, \n,
// \\ and \uXXXX (any code unit, lone surrogates too) for what a line cannot
// hold, and \xHH for a byte of "decode". Besides the library's calls:
// "utf8 B" sets MojiCode, "esc N" holds the Esc key down from the N-th look
// on, "save" saves and checks midway; "move", "rotate", "scale" and "mirror"
// transform every held entity ("...-each": entity by entity); "number",
// "text", "decode", "encode" and "file" put their text through the common
// helpers and the text codecs and check them against each other.
//
// Afterwards the model must be consistent (every order entry names a record
// of its kind, in array order, the counts match the views), and the saved
// answer must be CR LF throughout, in the model's encoding, and load again;
// so must the answer of re-emitting what it loads.
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/MyFunc.h"
#include "exchange/Diagnostics.h"
#include "exchange/EntityKinds.h"
#include "exchange/JwwGaibu.h"
#include "exchange/JwwTool.h"
#include "exchange/Transform.h"
#include "fuzz/ScratchDir.h"
#include "platform/FileSystem.h"
#include "platform/Seams.h"
#include "platform/TextFile.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// One directory for the files of every input, made once per process.
class Place {
 public:
  std::u16string Input() const { return dir_.Dir() + u"input.txt"; }
  std::u16string Answer() const { return dir_.Dir() + u"JWC_TEMP.TXT"; }

 private:
  fuzzsupport::ScratchDir dir_{"k274_calls_fuzz"};
};

// The arguments of one call.
class Args {
 public:
  explicit Args(std::string_view rest) {
    const std::size_t quote = rest.find('"');
    if (quote != std::string_view::npos) {
      text_ = Unescape(rest.substr(quote + 1));
      bytes_ = UnescapeBytes(rest.substr(quote + 1));
      rest = rest.substr(0, quote);
    }
    while (!rest.empty()) {
      const std::size_t start = rest.find_first_not_of(' ');
      if (start == std::string_view::npos) break;
      rest.remove_prefix(start);
      const std::size_t end = std::min(rest.find(' '), rest.size());
      tokens_.push_back(rest.substr(0, end));
      rest.remove_prefix(end);
    }
  }

  double D(std::size_t k) const {
    double v = 0.0;
    if (k < tokens_.size()) Parse(tokens_[k], v);
    return v;
  }
  int32_t I(std::size_t k) const {
    int32_t v = 0;
    if (k < tokens_.size() && !Parse(tokens_[k], v)) {
      // "1e3", "-0.5", "nan": the double's value, held to the range.
      const double d = D(k);
      v = std::isnan(d)        ? 0
          : d >= 2147483647.0  ? 2147483647
          : d <= -2147483648.0 ? INT32_MIN
                               : static_cast<int32_t>(d);
    }
    return v;
  }
  bool B(std::size_t k) const { return I(k) != 0; }
  const std::u16string& T() const { return text_; }
  const std::string& Bytes() const { return bytes_; }

 private:
  template <class V>
  static bool Parse(std::string_view s, V& v) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
  }

  static std::u16string Unescape(std::string_view s) {
    std::string utf8;
    std::u16string out;
    auto flush = [&] {
      out += jwwgaibu::FromUtf8(utf8);
      utf8.clear();
    };
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (s[i] != '\\' || i + 1 == s.size()) {
        utf8.push_back(s[i]);
        continue;
      }
      const char e = s[++i];
      flush();
      if (e == 'r') {
        out.push_back(u'\r');
      } else if (e == 'n') {
        out.push_back(u'\n');
      } else if (e == 'u' && i + 4 < s.size()) {
        unsigned unit = 0;
        const auto r = std::from_chars(s.data() + i + 1, s.data() + i + 5, unit, 16);
        if (r.ec == std::errc() && r.ptr == s.data() + i + 5) {
          out.push_back(static_cast<char16_t>(unit));
          i += 4;
        } else {
          out.push_back(u'u');
        }
      } else {
        out.push_back(static_cast<unsigned char>(e));
      }
    }
    flush();
    return out;
  }

  // Bytes as they stand, \r, \n, \\ and \xHH for any byte.
  static std::string UnescapeBytes(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (s[i] != '\\' || i + 1 == s.size()) {
        out.push_back(s[i]);
        continue;
      }
      const char e = s[++i];
      unsigned byte = 0;
      if (e == 'r') {
        out.push_back('\r');
      } else if (e == 'n') {
        out.push_back('\n');
      } else if (e == 'x' && i + 2 < s.size() &&
                 std::from_chars(s.data() + i + 1, s.data() + i + 3, byte, 16).ptr ==
                     s.data() + i + 3) {
        out.push_back(static_cast<char>(byte));
        i += 2;
      } else {
        out.push_back(e);
      }
    }
    return out;
  }

  std::vector<std::string_view> tokens_;
  std::u16string text_;
  std::string bytes_;
};

bool HasLoneSurrogate(std::u16string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (SurrogateKind(s[i]) == 1 && i + 1 < s.size() && SurrogateKind(s[i + 1]) == 2) {
      ++i;
    } else if (SurrogateKind(s[i]) != 0) {
      return true;
    }
  }
  return false;
}

// The number helpers: what a conversion gives, its text form gives again.
void Numbers(const Args& a) {
  const std::u16string& t = a.T();
  const int32_t i = StrToIntSafe(t);
  Check(StrToIntSafe(IntToText(i)) == i);
  const double f = StrToFloatSafe(t);
  const std::u16string ft = FloatToText(f);
  Check(!ft.empty());
  // 15 digits read back and written again are the same 15 digits (but the
  // largest doubles round to a text beyond the range, which reads as 0).
  if (std::abs(f) < 1.797693134862e308) Check(FloatToText(StrToFloatSafe(ft)) == ft);
  const double x = a.D(0), y = a.D(1);
  const double dist = PointDist(x, y, a.D(2), a.D(3));
  Check(!(dist < 0));
  const int32_t r = a.I(0) & 255, g = a.I(1) & 255, b = a.I(2) & 255;
  const int32_t rgb = MakeRGB(r, g, b);
  Check((rgb & 255) == r && ((rgb >> 8) & 255) == g && (rgb >> 16) == b);
}

// The text helpers, against each other.
void Texts(const Args& a) {
  const std::u16string& t = a.T();
  const int32_t n = TextLen(t);
  Check(n == static_cast<int32_t>(t.size()));
  const int32_t start = a.I(0), count = a.I(1);
  const std::u16string from = SubTextFrom(t, start);
  const std::u16string part = SubText(t, start, count);
  Check(from.size() <= t.size() && part.size() <= from.size());
  Check(from.compare(0, part.size(), part) == 0);
  if (n > 0) {
    const int32_t at =
        static_cast<int32_t>(static_cast<uint32_t>(start) % static_cast<uint32_t>(n));
    const std::u16string c = CharAt(t, at);
    Check(c.size() == 1 && c[0] == t[static_cast<std::size_t>(at)]);
    Check(IsHalfWidth(c[0]) ==
          ((c[0] >= 0x20 && c[0] <= 0x7E) || (c[0] >= 0xFF61 && c[0] <= 0xFF9F)));
  }
  if (!part.empty()) {
    const int32_t pos = TextPos(part, t);
    Check(pos >= 0 && pos <= std::max(start, 0));
    Check(t.compare(static_cast<std::size_t>(pos), part.size(), part) == 0);
  }
  const std::u16string bare = StripBlanks(t);
  for (const char16_t c : bare) Check(c >= 0x20 && c != u' ' && c != u'\u3000');
  Check(TextPos(u"", t) == -1);
}

// The decoders: line by line in blocks of any size, the same lines as the
// whole text decoded and split.
void Decode(const Args& a) {
  const std::string& bytes = a.Bytes();
  platform::TextEncoding whole{};
  const std::vector<std::u16string> lines =
      platform::SplitLines(platform::DecodeText(bytes, whole));
  for (const std::size_t block :
       {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, std::size_t{64}}) {
    platform::TextEncoding enc{};
    std::vector<std::u16string> got;
    platform::DecodeLines(
        bytes, enc, [&](std::u16string_view l) { got.emplace_back(l); }, block);
    Check(enc == whole && got == lines);
  }
  Check(platform::DecodeUtf8(platform::EncodeUtf8(platform::DecodeUtf8(bytes))) ==
        platform::DecodeUtf8(bytes));
}

// The encoders: UTF-8 gives the text back (lone surrogates as U+FFFD), and
// a text in pieces, cut anywhere, encodes to the bytes of the whole.
void Encode(const Args& a) {
  const std::u16string& t = a.T();
  const std::u16string back = platform::DecodeUtf8(platform::EncodeUtf8(t));
  Check(HasLoneSurrogate(t) ? back.size() <= t.size() : back == t);
  Check(jwwgaibu::FromUtf8(jwwgaibu::ToUtf8(t)) == back);
  for (const bool utf8 : {true, false}) {
    platform::TextEncoder whole(utf8);
    whole.Append(t);
    const std::size_t cut = t.empty() ? 0 : static_cast<uint32_t>(a.I(0)) % (t.size() + 1);
    platform::TextEncoder pieces(utf8);
    pieces.Append(std::u16string_view(t).substr(0, cut));
    pieces.Append(std::u16string_view(t).substr(cut));
    Check(pieces.Bytes() == whole.Bytes());
    if (!utf8) Check(platform::EncodeAnsi(t) == whole.Bytes());
  }
}

// The file helpers on a file of the text's bytes; the temporary file of a
// write that never ended, left beside it, goes with the next write.
void Files(const Args& a, const std::u16string& path) {
  const std::u16string left = platform::DirectoryOf(path) + u"~k274-0123456789abcdef.tmp";
  Check(platform::ReplaceFileBytes(left, "left"));
  Check(platform::WriteFileBytes(path, a.Bytes()) == platform::WriteResult::Written);
  Check(!FileExistsSafe(left));
  Check(FileExistsSafe(path));
  std::vector<std::u16string> lines;
  platform::TextEncoding enc{};
  Check(platform::LoadTextLines(path, lines, enc));
  Check(platform::SaveTextLines(path, lines, a.B(0)));
  Check(DeleteFileSafe(path) && !FileExistsSafe(path) && !DeleteFileSafe(path));
  Check(!FileExistsSafe(u"") && !DeleteFileSafe(u""));
}

using Call = std::function<void(TJGdata&, const Args&)>;

struct NamedCall {
  std::string_view name;
  Call call;
};

jwwgaibu::Overrides OverridesOf(const Args& a) {
  jwwgaibu::Overrides o;
  o.group = a.I(0);
  o.layer = a.I(1);
  o.colour = a.I(2);
  o.lineType = a.I(3);
  o.width = a.I(4);
  o.textColour = a.I(5);
  o.textOption = a.I(6);
  o.solidRgb = a.I(7);
  return o;
}

const std::vector<NamedCall>& Calls() {
  using A = const Args&;
  static const std::vector<NamedCall> calls = {
      // lifecycle and buffer
      {"S_Init", [](TJGdata& d, A) { d.S_Init(); }},
      {"DataInit", [](TJGdata& d, A) { d.DataInit(); }},
      {"StopJwwGaibu", [](TJGdata& d, A) { d.StopJwwGaibu(); }},
      // A raw line: a break in it is the caller's, and would break the
      // answer's lines, so none is passed.
      {"SendMem",
       [](TJGdata& d, A a) {
         std::u16string line = a.T();
         std::erase_if(line, [](char16_t c) { return c == u'\r' || c == u'\n'; });
         d.SendMem(line);
       }},
      // attribute output
      {"S_Comment", [](TJGdata& d, A a) { d.S_Comment(a.T()); }},
      {"S_Area", [](TJGdata& d, A) { d.S_Area(); }},
      {"S_LGrp", [](TJGdata& d, A a) { d.S_LGrp(a.I(0)); }},
      {"S_Lay", [](TJGdata& d, A a) { d.S_Lay(a.I(0)); }},
      {"S_Col", [](TJGdata& d, A a) { d.S_Col(a.I(0), a.I(1)); }},
      {"S_Ltp", [](TJGdata& d, A a) { d.S_Ltp(a.I(0), a.I(1)); }},
      {"S_Wid", [](TJGdata& d, A a) { d.S_Wid(a.I(0)); }},
      {"S_Mjs",
       [](TJGdata& d, A a) { d.S_Mjs(a.I(0), a.D(1), a.D(2), a.D(3), a.I(4), a.I(5)); }},
      {"S_Mbs", [](TJGdata& d, A a) { d.S_Mbs(a.I(0)); }},
      {"S_Font", [](TJGdata& d, A a) { d.S_Font(a.T()); }},
      {"S_PCol", [](TJGdata& d, A a) { d.S_PCol(a.I(0), a.I(1)); }},
      {"S_SCol", [](TJGdata& d, A a) { d.S_SCol(a.I(0)); }},
      {"S_SColRGB", [](TJGdata& d, A a) { d.S_SColRGB(a.I(0), a.I(1), a.I(2)); }},
      {"S_Attr", [](TJGdata& d, A a) { d.S_Attr(a.I(0)); }},
      {"S_Attr5", [](TJGdata& d, A a) { d.S_Attr(a.I(0), a.I(1), a.I(2), a.I(3), a.I(4)); }},
      {"S_Attr5b", [](TJGdata& d, A a) { d.S_Attr(a.B(0), a.B(1), a.B(2), a.B(3), a.B(4)); }},
      // line, polyline, point and mark output
      {"S_Line", [](TJGdata& d, A a) { d.S_Line(a.D(0), a.D(1), a.D(2), a.D(3)); }},
      {"S_PLineStart", [](TJGdata& d, A) { d.S_PLineStart(); }},
      {"S_PLineEnd", [](TJGdata& d, A) { d.S_PLineEnd(); }},
      {"S_PLineSet", [](TJGdata& d, A a) { d.S_PLineSet(a.D(0), a.D(1), a.D(2), a.D(3)); }},
      {"S_PLine", [](TJGdata& d, A) { d.S_PLine(); }},
      {"S_PLineReset", [](TJGdata& d, A) { d.S_PLineReset(); }},
      {"S_Ten", [](TJGdata& d, A a) { d.S_Ten(a.D(0), a.D(1)); }},
      {"S_Mark", [](TJGdata& d, A a) { d.S_Mark(a.D(0), a.D(1), a.D(2), a.D(3), a.I(4)); }},
      // circle, arc, text, dimension and solid output
      {"S_Circle", [](TJGdata& d, A a) { d.S_Circle(a.D(0), a.D(1), a.D(2)); }},
      {"S_Arc",
       [](TJGdata& d, A a) { d.S_Arc(a.D(0), a.D(1), a.D(2), a.D(3), a.D(4), a.D(5), a.D(6)); }},
      {"S_Text",
       [](TJGdata& d, A a) { d.S_Text(a.I(0), a.D(1), a.D(2), a.D(3), a.D(4), a.T()); }},
      {"S_Dim",
       [](TJGdata& d, A a) {
         d.S_Dim(a.D(0), a.D(1), a.D(2), a.D(3), a.D(4), a.D(5), a.D(6), a.D(7), a.T());
       }},
      {"S_Solid2", [](TJGdata& d, A a) { d.S_Solid2(a.D(0), a.D(1), a.D(2), a.D(3)); }},
      {"S_Solid3",
       [](TJGdata& d, A a) { d.S_Solid3(a.D(0), a.D(1), a.D(2), a.D(3), a.D(4), a.D(5)); }},
      {"S_Solid4",
       [](TJGdata& d, A a) {
         d.S_Solid4(a.D(0), a.D(1), a.D(2), a.D(3), a.D(4), a.D(5), a.D(6), a.D(7));
       }},
      {"S_SolidC",
       [](TJGdata& d, A a) {
         d.S_SolidC(a.D(0), a.D(1), a.D(2), a.D(3), a.D(4), a.D(5), a.D(6), a.I(7));
       }},
      {"S_SolidD",
       [](TJGdata& d, A a) {
         d.S_SolidD(a.D(0), a.D(1), a.D(2), a.D(3), a.D(4), a.D(5), a.D(6), a.I(7));
       }},
      {"S_SolidO",
       [](TJGdata& d, A a) {
         d.S_SolidO(a.D(0), a.D(1), a.D(2), a.D(3), a.D(4), a.D(5), a.D(6), a.D(7));
       }},
      {"S_SolidG",
       [](TJGdata& d, A a) {
         d.S_SolidG(a.D(0), a.D(1), a.D(2), a.D(3), a.D(4), a.D(5), a.D(6), a.D(7));
       }},
      // attributes of appended entities
      {"A_LGrp", [](TJGdata& d, A a) { d.A_LGrp(a.I(0)); }},
      {"A_Lay", [](TJGdata& d, A a) { d.A_Lay(a.I(0)); }},
      {"A_Col", [](TJGdata& d, A a) { d.A_Col(a.I(0), a.I(1)); }},
      {"A_Ltp", [](TJGdata& d, A a) { d.A_Ltp(a.I(0), a.I(1)); }},
      {"A_Wid", [](TJGdata& d, A a) { d.A_Wid(a.I(0)); }},
      {"A_Mjs",
       [](TJGdata& d, A a) { d.A_Mjs(a.I(0), a.D(1), a.D(2), a.D(3), a.I(4), a.I(5)); }},
      {"A_Mbs", [](TJGdata& d, A a) { d.A_Mbs(a.I(0)); }},
      {"A_Font", [](TJGdata& d, A a) { d.A_Font(a.T()); }},
      {"A_PCol", [](TJGdata& d, A a) { d.A_PCol(a.I(0), a.I(1)); }},
      {"A_SCol", [](TJGdata& d, A a) { d.A_SCol(a.I(0)); }},
      {"A_SColRGB", [](TJGdata& d, A a) { d.A_SColRGB(a.I(0), a.I(1), a.I(2)); }},
      {"A_Attr", [](TJGdata& d, A a) { d.A_Attr(a.I(0)); }},
      // appending entities
      {"A_Line", [](TJGdata& d, A a) { d.A_Line(a.D(0), a.D(1), a.D(2), a.D(3)); }},
      {"A_Ten", [](TJGdata& d, A a) { d.A_Ten(a.D(0), a.D(1)); }},
      {"A_Mark", [](TJGdata& d, A a) { d.A_Mark(a.D(0), a.D(1), a.D(2), a.D(3), a.I(4)); }},
      {"A_Circle", [](TJGdata& d, A a) { d.A_Circle(a.D(0), a.D(1), a.D(2)); }},
      {"A_Arc",
       [](TJGdata& d, A a) { d.A_Arc(a.D(0), a.D(1), a.D(2), a.D(3), a.D(4), a.D(5), a.D(6)); }},
      {"A_Text",
       [](TJGdata& d, A a) { d.A_Text(a.I(0), a.D(1), a.D(2), a.D(3), a.D(4), a.T()); }},
      {"A_Dim",
       [](TJGdata& d, A a) {
         d.A_Dim(a.D(0), a.D(1), a.D(2), a.D(3), a.D(4), a.D(5), a.D(6), a.D(7), a.T());
       }},
      {"A_Solid2", [](TJGdata& d, A a) { d.A_Solid2(a.D(0), a.D(1), a.D(2), a.D(3)); }},
      {"A_Solid3",
       [](TJGdata& d, A a) { d.A_Solid3(a.D(0), a.D(1), a.D(2), a.D(3), a.D(4), a.D(5)); }},
      {"A_Solid4",
       [](TJGdata& d, A a) {
         d.A_Solid4(a.D(0), a.D(1), a.D(2), a.D(3), a.D(4), a.D(5), a.D(6), a.D(7));
       }},
      {"A_SolidC",
       [](TJGdata& d, A a) {
         d.A_SolidC(a.D(0), a.D(1), a.D(2), a.D(3), a.D(4), a.D(5), a.D(6), a.I(7));
       }},
      {"A_SolidD",
       [](TJGdata& d, A a) {
         d.A_SolidD(a.D(0), a.D(1), a.D(2), a.D(3), a.D(4), a.D(5), a.D(6), a.I(7));
       }},
      {"A_SolidO",
       [](TJGdata& d, A a) {
         d.A_SolidO(a.D(0), a.D(1), a.D(2), a.D(3), a.D(4), a.D(5), a.D(6), a.D(7));
       }},
      {"A_SolidG",
       [](TJGdata& d, A a) {
         d.A_SolidG(a.D(0), a.D(1), a.D(2), a.D(3), a.D(4), a.D(5), a.D(6), a.D(7));
       }},
      // re-emission
      {"S_EntAll",
       [](TJGdata& d, A a) {
         d.S_EntAll(a.I(0), a.I(1), a.I(2), a.I(3), a.I(4), a.I(5), a.I(6), a.I(7));
       }},
      {"S_EntAllp",
       [](TJGdata& d, A a) {
         d.S_EntAllp(a.I(0), a.I(1), a.I(2), a.I(3), a.I(4), a.I(5), a.I(6), a.I(7));
       }},
      {"S_EntAllNamed", [](TJGdata& d, A a) { d.S_EntAll(OverridesOf(a)); }},
      {"S_EntAllpNamed", [](TJGdata& d, A a) { d.S_EntAllp(OverridesOf(a)); }},
      {"CopyEntAttr",
       [](TJGdata& d, A a) {
         // Between the attributes of two held lines, when there are two.
         if (d.EntLineN < 2) return;
         const auto n = static_cast<std::size_t>(d.EntLineN);
         const auto i = static_cast<std::size_t>(static_cast<uint32_t>(a.I(0)) % n);
         const auto j = static_cast<std::size_t>(static_cast<uint32_t>(a.I(1)) % n);
         d.CopyEntAttr(d.EntLine[i].att, d.EntLine[j].att);
       }},
      {"utf8", [](TJGdata& d, A a) { d.MojiCode = a.B(0); }},
  };
  return calls;
}

// Every order entry names a record of its kind, the entries of one kind come
// in array order, and the views show exactly the counted records.
void CheckModel(const TJGdata& d) {
  Check(d.EntN >= 0 && static_cast<std::size_t>(d.EntN) <= d.EntNo.size());
  Check(d.Order().size() == static_cast<std::size_t>(d.EntN));
  int32_t seen[jwwgaibu::kEntKindCount] = {};
  for (const TJwwEntNo& e : d.Order()) {
    Check(jwwgaibu::VisitEnt(d, e, [&](auto k, const auto&) {
      Check(e.no == seen[k.kind - jwwgaibu::kEntKindFirst]++);
    }));
  }
  jwwgaibu::ForEachKind([&](auto k) {
    using K = decltype(k);
    Check(seen[K::kind - jwwgaibu::kEntKindFirst] == d.*K::count);
  });
  const std::size_t views[] = {
      d.Lines().size(),   d.Circles().size(), d.Arcs().size(),    d.Texts().size(),
      d.Points().size(),  d.Marks().size(),   d.Dims().size(),    d.Blocks().size(),
      d.Solids2().size(), d.Solids3().size(), d.Solids4().size(), d.SolidsC().size(),
      d.SolidsE().size(), d.SolidsO().size(), d.SolidsG().size(),
  };
  jwwgaibu::ForEachKind([&](auto k) {
    using K = decltype(k);
    Check(views[K::kind - jwwgaibu::kEntKindFirst] == static_cast<std::size_t>(d.*K::count));
  });
  Check(d.t_MemN >= 0 && static_cast<std::size_t>(d.t_MemN) <= d.t_Mem.size());
}

bool CrLfThroughout(std::string_view s) {
  if (s.size() < 2 || s.substr(s.size() - 2) != "\r\n") return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r' && (i + 1 == s.size() || s[i + 1] != '\n')) return false;
    if (s[i] == '\n' && (i == 0 || s[i - 1] != '\r')) return false;
  }
  return true;
}

// Lines, each once, of at least one loss each.
void CheckLosses(const jwwgaibu::Losses& l) {
  Check(l.firstLines.size() <= std::min(l.count, jwwgaibu::Losses::kFirstLines));
  Check((l.count == 0) == l.firstLines.empty());
  for (std::size_t k = 0; k < l.firstLines.size(); ++k) {
    Check(l.firstLines[k] >= 1 && (k == 0 || l.firstLines[k] > l.firstLines[k - 1]));
  }
}

// Saves the answer, checks its bytes and loads it into `again`, with the
// reports of what did not come through.
void SaveAndLoad(TJGdata& d, const Place& at, TJGdata& again) {
  const std::vector<std::u16string> before(d.t_Mem.begin(), d.t_Mem.begin() + d.t_MemN);
  const jwwgaibu::SaveReport saved = jwwgaibu::SaveTempFileReporting(d, at.Answer());
  Check(saved.saved);
  CheckLosses(saved.unwritable);
  // Block references read without a line of a file (ParseLine) have none.
  Check(saved.blocksLeftOut.firstLines.size() <=
        std::min(saved.blocksLeftOut.count, jwwgaibu::Losses::kFirstLines));
  Check(jwwgaibu::ReportText(saved).empty() ==
        (saved.unwritable.count == 0 && saved.blocksLeftOut.count == 0));
  // Saving leaves the buffer as it was.
  Check(std::vector<std::u16string>(d.t_Mem.begin(), d.t_Mem.begin() + d.t_MemN) == before);
  std::string bytes;
  Check(platform::ReadFileBytes(at.Answer(), bytes));
  const std::string_view mark = "\xEF\xBB\xBF";
  const bool utf8 = std::string_view(bytes).substr(0, 3) == mark;
  Check(utf8 == d.MojiCode);
  Check(CrLfThroughout(std::string_view(bytes).substr(utf8 ? 3 : 0)));
  if (d.t_MemN == 0) Check(bytes == std::string(utf8 ? mark : "") + "hq\r\n");
  const jwwgaibu::LoadReport loaded = jwwgaibu::OpenTempFileReporting(again, at.Answer());
  Check(loaded.found);
  CheckLosses(loaded.unknownLines);
  // What the library wrote, it reads back without a byte it cannot decode.
  Check(loaded.undecodedBytes.count == 0);
  CheckLosses(loaded.fractionalIntegers);
  Check(jwwgaibu::ReportText(loaded).empty() ==
        (loaded.unknownLines.count == 0 && loaded.fractionalIntegers.count == 0));
  Check(again.MojiCode == d.MojiCode);
  CheckModel(again);
}

// A similarity and its inverse, one after the other, leave a point where it
// was, for values in a range where rounding stays small.
void CheckInverse(const jwwgaibu::Similarity& t, const Args& a) {
  for (std::size_t k = 0; k < 8; ++k) {
    if (!(std::abs(a.D(k)) < 1e6)) return;
  }
  if (!(t.Factor() > 1e-3 && t.Factor() < 1e3)) return;
  const jwwgaibu::Similarity back = t.Then(t.Inverse());
  double x = 12.5, y = -7.25;
  back.Point(x, y);
  Check(std::abs(x - 12.5) < 1e-6 && std::abs(y + 7.25) < 1e-6 && !back.Mirrors());
}

// A transform of every held entity, at once or entity by entity.
void Transform(TJGdata& d, const jwwgaibu::Similarity& t, bool each, const Args& a) {
  CheckInverse(t, a);
  if (!each) {
    jwwgaibu::Transform(t, d);
    return;
  }
  for (const TJwwEntNo& e : d.Order()) Check(jwwgaibu::Transform(t, d, e));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Place at;
  std::string_view program(reinterpret_cast<const char*>(data), size);

  TJGdata d;
  const std::size_t split = program.starts_with("---\n") ? 0 : program.find("\n---\n");
  if (split != std::string_view::npos) {
    const std::size_t body = split == 0 ? 4 : split + 5;
    const std::string_view exchange = program.substr(0, split);
    program.remove_prefix(body);
    Check(platform::ReplaceFileBytes(at.Input(), exchange));
    Check(d.OpenTempFile(at.Input()));
    CheckModel(d);
    d.S_Init();
  }

  // The Esc key, held down from the N-th look on (never without "esc").
  std::optional<int64_t> escAfter;
  int64_t looks = 0;
  platform::seams::SetEscKeyProbe([&] { return escAfter && looks++ >= *escAfter; });

  while (!program.empty()) {
    const std::size_t end = std::min(program.find('\n'), program.size());
    std::string_view line = program.substr(0, end);
    program.remove_prefix(std::min(end + 1, program.size()));
    const std::size_t gap = std::min(line.find(' '), line.size());
    const std::string_view name = line.substr(0, gap);
    const Args args(line.substr(gap));
    if (name == "esc") {
      escAfter = args.I(0);
      looks = 0;
    } else if (name == "save") {
      TJGdata again;
      SaveAndLoad(d, at, again);
    } else if (name == "move" || name == "move-each") {
      Transform(d, jwwgaibu::Similarity::Translation(args.D(0), args.D(1)), name.ends_with("each"),
                args);
    } else if (name == "rotate" || name == "rotate-each") {
      Transform(d, jwwgaibu::Similarity::Rotation(args.D(0), args.D(1), args.D(2)),
                name.ends_with("each"), args);
    } else if (name == "scale" || name == "scale-each") {
      Transform(d, jwwgaibu::Similarity::Scaling(args.D(0), args.D(1), args.D(2)),
                name.ends_with("each"), args);
    } else if (name == "mirror" || name == "mirror-each") {
      // Then a turn and a move, so that a composition is transformed too.
      const auto t = jwwgaibu::Similarity::Mirror(args.D(0), args.D(1), args.D(2), args.D(3))
                         .Then(jwwgaibu::Similarity::Rotation(args.D(4)))
                         .Then(jwwgaibu::Similarity::Translation(args.D(5), args.D(6)));
      Transform(d, t, name.ends_with("each"), args);
    } else if (name == "number") {
      Numbers(args);
    } else if (name == "text") {
      Texts(args);
    } else if (name == "decode") {
      Decode(args);
    } else if (name == "encode") {
      Encode(args);
    } else if (name == "file") {
      Files(args, at.Input());
    } else if (name == "EscPressed") {
      const bool down = escAfter && looks >= *escAfter;
      Check(EscPressed() == down);
    } else {
      for (const NamedCall& c : Calls()) {
        if (c.name == name) {
          c.call(d, args);
          break;
        }
      }
    }
  }
  escAfter.reset();
  CheckModel(d);

  // The answer loads, and what it loads re-emits into an answer that loads.
  TJGdata again;
  SaveAndLoad(d, at, again);
  again.S_Init();
  again.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  TJGdata third;
  SaveAndLoad(again, at, third);
  platform::seams::SetEscKeyProbe({});
  // Blocks are never written; everything else written comes back, at most.
  Check(third.EntN <= again.EntN - again.EntBlkN);

  // Texts read from a file hold no lone surrogate, so the kit's conversions
  // give them back unchanged.
  for (const TJwwEntText& t : third.Texts()) {
    Check(jwwgaibu::FromUtf8(jwwgaibu::ToUtf8(t.st)) == t.st);
    Check(jwwgaibu::FromUtf8(jwwgaibu::ToUtf8(t.fo)) == t.fo);
  }
  Check(!jwwgaibu::ExchangeFilePath().empty());
  return 0;
}
