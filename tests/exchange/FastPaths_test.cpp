// The short cuts of loading and saving against the simplest references that
// show them right: number texts both ways, decoding a piece at a time, tokens
// as views, and entries encoded one by one must give the same model and the
// same bytes as the straightforward routes on inputs of every encoding.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "common/MyFunc.h"
#include "exchange/Dispatch.h"
#include "exchange/EntityKinds.h"
#include "exchange/JwwGaibu.h"
#include "exchange/Tokenizer.h"
#include "platform/TextFile.h"
#include "tests/support/CaseNames.h"
#include "tests/support/ExactDigits.h"
#include "tests/support/TestFiles.h"

using platform::TextEncoding;
using testfiles::U16;
using testfiles::U8;

namespace {

// --- plain references -----------------------------------------------------------

// ASCII as it is; any other character fails every number syntax below.
std::string Narrow(std::u16string_view s) {
  std::string out;
  // One character out for each UTF-16 unit in, so a surrogate pair becomes two 0x7F and the length
  // stays the same.
  for (const char16_t c : s) out += c < 0x80 ? static_cast<char>(c) : '\x7F';
  return out;
}

// The number syntax by a regular expression, the value by from_chars; a value
// out of range is 0, or a zero of its sign when it is too small.
double PlainStrToFloat(std::u16string_view s) {
  // Group 1 is the sign, 2 the digits with an optional point, 3 the exponent. The whole text must
  // match, so leading spaces pass but "12 ", "1e" and "1e5." read as 0. Static, because building a
  // regex for each of the many calls would be slow.
  static const std::regex syntax(R"( *([+-]?)(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)");
  const std::string t = Narrow(s);
  std::smatch m;
  if (!std::regex_match(t, m, syntax)) return 0;
  const bool negative = m[1] == "-";
  // from_chars takes a leading minus but no leading plus, so the sign is put back only when
  // negative: " +2.5e+3" becomes "2.5e+3".
  const std::string text = (negative ? "-" : "") + m[2].str() + m[3].str();
  double v = 0;
  if (std::from_chars(text.data(), text.data() + text.size(), v).ec == std::errc{}) return v;
  // from_chars reports too large and too small with the same error and leaves v alone; strtod
  // tells them apart. "-1e400" gives infinity and so 0.0, "-1e-400" gives a zero and so -0.0.
  return std::isinf(std::strtod(text.c_str(), nullptr)) ? 0.0 : (negative ? -0.0 : 0.0);
}

// Decimal digits by from_chars; hexadecimal has no short cut to compare with.
int32_t PlainStrToInt(std::u16string_view s) {
  // Matches a $, 0x or x prefix after spaces and a sign. Such a text is handed to StrToIntSafe
  // itself, so comparing the two proves nothing for it.
  static const std::regex hex(R"( *[+-]?(\$|0[xX]|[xX]).*)");
  static const std::regex decimal(R"( *([+-]?)(\d+))");
  const std::string t = Narrow(s);
  if (std::regex_match(t, hex)) return StrToIntSafe(s);
  std::smatch m;
  if (!std::regex_match(t, m, decimal)) return 0;
  const std::string text = (m[1] == "-" ? "-" : "") + m[2].str();
  int32_t v = 0;
  // Out of range gives 0 and not the nearest limit: "2147483648" reads as 0, "-2147483648" still
  // fits. Leading zeros do not count, so "0000000000002147483647" is in range.
  return std::from_chars(text.data(), text.data() + text.size(), v).ec == std::errc{} ? v : 0;
}

// The 15-digit rounding always by the exact route.
std::u16string PlainFloatToText(double v) {
  if (std::isnan(v)) return u"NAN";
  if (std::isinf(v)) return v < 0 ? u"-INF" : u"INF";
  // True for -0.0 as well, so a negative zero is written without its sign.
  if (v == 0) return u"0";
  // x is the decimal exponent of the first digit: 1234.5 has digits starting 12345 and x = 3.
  // Trailing zeros are then dropped, down to one digit at least.
  auto [digits, x] = testnumbers::ExactDigits15(v);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int n = static_cast<int>(digits.size());
  // E counts the digits before the point; zero or less means zeros follow the point first. With E
  // from -3 to 15 the number is written out: 0.00012 has x = -4 and E = -3, giving "0." then "000"
  // then "12". 0.000012 has E = -4 and becomes "1.2E-5", and 1e15 has E = 16 and becomes "1E15".
  const int E = x + 1;
  std::string out = std::signbit(v) ? "-" : "";
  if (E >= -3 && E <= 15) {
    if (E <= 0) {
      out += "0." + std::string(static_cast<size_t>(-E), '0') + digits;
    } else {
      // Digits lost with the trailing zeros are filled in again up to the point: 1200 has digits
      // "12" and E = 4. The point itself is written only if digits remain after it.
      for (int k = 0; k < E; ++k) out += k < n ? digits[static_cast<size_t>(k)] : '0';
      if (n > E) out += "." + digits.substr(static_cast<size_t>(E));
    }
  } else {
    out += digits.substr(0, 1);
    if (n > 1) out += "." + digits.substr(1);
    out += "E" + std::to_string(x);
  }
  return std::u16string(out.begin(), out.end());
}

// A byte at a time by the table of well-formed sequences: one U+FFFD for a
// byte that starts none, or for the part of one that breaks off.
std::u16string PlainDecodeUtf8(std::string_view b) {
  std::u16string out;
  for (size_t i = 0; i < b.size();) {
    const auto c = static_cast<unsigned char>(b[i]);
    // How many continuation bytes the lead byte asks for. 9 marks a byte that can start no
    // sequence: 0x80 to 0xC1 and 0xF5 upwards.
    const size_t need = c < 0x80   ? 0
                        : c < 0xC2 ? 9
                        : c < 0xE0 ? 1
                        : c < 0xF0 ? 2
                        : c < 0xF5 ? 3
                                   : 9;
    // The shift leaves just the payload bits of the lead byte: 0x1F for one continuation byte,
    // 0x0F for two, 0x07 for three.
    char32_t cp = need == 0 ? c : c & (0x3F >> need);
    size_t k = 1;
    for (; k <= need && need < 9 && i + k < b.size(); ++k) {
      const auto t = static_cast<unsigned char>(b[i + k]);
      // Only the second byte has a narrower range. After E0 and F0 it shuts out overlong forms,
      // after ED the surrogates, and after F4 everything above U+10FFFF.
      const unsigned lo = k > 1 ? 0x80 : c == 0xE0 ? 0xA0 : c == 0xF0 ? 0x90 : 0x80;
      const unsigned hi = k > 1 ? 0xBF : c == 0xED ? 0x9F : c == 0xF4 ? 0x8F : 0xBF;
      if (t < lo || t > hi) break;
      cp = cp << 6 | (t & 0x3F);
    }
    // k is the number of bytes accepted, and the byte that broke the sequence is not among them;
    // it is read again as a possible start. E3 81 0D gives one U+FFFD and then the carriage
    // return, so a broken character never swallows a line break. ED A0 80 fails at its second byte
    // and gives three U+FFFD.
    i += k;
    if (k <= need) {
      out += u'\uFFFD';
    } else if (cp < 0x10000) {
      out += static_cast<char16_t>(cp);
    } else {
      // 0xD7C0 is 0xD800 less 0x40, which takes off the 0x10000 offset in the same addition.
      // U+1F600 shifted right by 10 is 0x7D, giving D83D, and its low ten bits 0x200 give DE00.
      out += static_cast<char16_t>(0xD7C0 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 | (cp & 0x3FF));
    }
  }
  return out;
}

bool IsHigh(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLow(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

std::u16string PlainDecodeUtf16(std::string_view b, bool be) {
  std::u16string u;
  for (size_t i = 0; i + 1 < b.size(); i += 2) {
    const auto first = static_cast<unsigned char>(b[i]),
               second = static_cast<unsigned char>(b[i + 1]);
    u += static_cast<char16_t>(be ? first << 8 | second : second << 8 | first);
  }
  // A last byte without a partner becomes one U+FFFD. It is added before the pairing pass, so a
  // high surrogate just before it is also found to be alone.
  if (b.size() % 2) u += u'\uFFFD';
  // Runs over the finished units, so byte order no longer matters. A proper pair is stepped over
  // as a whole; otherwise its low half would be taken for a lone one on the next turn.
  for (size_t k = 0; k < u.size(); ++k) {
    if (IsHigh(u[k]) && k + 1 < u.size() && IsLow(u[k + 1])) {
      ++k;
    } else if (IsHigh(u[k]) || IsLow(u[k])) {
      u[k] = u'\uFFFD';
    }
  }
  return u;
}

std::string PlainEncodeUtf8(std::u16string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t cp = s[i];
    if (IsHigh(s[i]) && i + 1 < s.size() && IsLow(s[i + 1])) {
      // The increment inside the expression consumes the low half. D842 DFB7 gives 0x10000 + (0x42
      // << 10) + 0x3B7 = U+20BB7.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[++i] - 0xDC00u);
    } else if (IsHigh(s[i]) || IsLow(s[i])) {
      // A lone half has no UTF-8 form and is written as U+FFFD, the bytes EF BF BD.
      cp = 0xFFFD;
    }
    const size_t n = cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
    static constexpr char32_t kLead[] = {0, 0, 0xC0, 0xE0, 0xF0};
    char bytes[4];
    // Filled from the back, six bits at a time, so that what is left in cp at the end are the bits
    // of the lead byte. kLead is indexed by the length n; for n = 1 the loop does not run and the
    // byte is the character itself.
    for (size_t k = n - 1; k > 0; --k, cp >>= 6) bytes[k] = static_cast<char>(0x80 | (cp & 0x3F));
    bytes[0] = static_cast<char>(kLead[n] | cp);
    out.append(bytes, n);
  }
  return out;
}

// The whole file decoded at once, then split.
std::vector<std::u16string> PlainLines(std::string_view bytes) {
  std::u16string text;
  // Taking substr first keeps the comparison valid for input shorter than the mark. The mark is
  // cut off and does not appear in the first line.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    text = PlainDecodeUtf8(bytes.substr(3));
  } else if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") {
    text = PlainDecodeUtf16(bytes.substr(2), bytes[0] == '\xFE');
  } else {
    // Without a mark the reference is DecodeText itself, so for the code page the tests compare
    // decoding in pieces with decoding at once, not with an independent table. The detected
    // encoding is not used here.
    TextEncoding enc;
    text = platform::DecodeText(bytes, enc);  // the code page in one piece
  }
  std::vector<std::u16string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') continue;
    lines.push_back(text.substr(start, i - start));
    // CR LF is one break, while a CR or LF alone is a break of its own. Without this step each CR
    // LF would add an empty line.
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  // Only a rest that is not empty makes a last line: text ending in a break gets no extra empty
  // one, while empty lines in between are kept.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// Every token copied character by character.
std::vector<std::u16string> PlainTokens(std::u16string_view line) {
  std::vector<std::u16string> t(1);
  // Open until the first quote or equals sign; from then on the rest of the line, spaces and
  // further quotes included, belongs to the current token.
  bool open = true;
  for (const char16_t c : line) {
    // Control characters vanish without splitting a token. A TAB separates while the line is open
    // and is dropped like the others afterwards.
    if (c < 0x20 && (c != u'\t' || !open)) continue;
    // The quote that closes the splitting is not kept, the equals sign is: a "b c gives the tokens
    // a and b c, but file=C:\a b stays one token.
    if (open && c == u'"') {
      open = false;
    } else if (open && c == u'=') {
      t.back() += c;
      open = false;
    } else if (open && (c == u' ' || c == u'\t')) {
      // Leading and repeated separators make no empty tokens. One separator at the end does leave
      // an empty last token: "1 " counts as two.
      if (t.back().empty()) continue;
      // A separator after the 400th token ends the reading, and the rest of the line is dropped.
      if (t.size() == 400) return t;
      t.emplace_back();
    } else {
      t.back() += c;
    }
  }
  if (t.size() == 1 && t[0].empty()) t.clear();
  return t;
}

// --- inputs -------------------------------------------------------------------

// Number texts at the edges of the short cuts: 15 and 16 digits, exponents,
// half-way ties, signed zeros, subnormals, overflow, 400 digits, bad syntax.
std::vector<std::u16string> EdgeNumbers() {
  std::vector<std::string> t = {"0",
                                "-0",
                                "+0",
                                "-0.0",
                                "0.",
                                ".0",
                                "-.5",
                                "5.",
                                ".",
                                "-",
                                "+",
                                "",
                                " 12",
                                "12 ",
                                "123456789012345",
                                "-123456789012345",
                                "1234567890123456",
                                "999999999999999",
                                "9999999999999999",
                                "9007199254740992",
                                "9007199254740993",
                                "9007199254740995",
                                "12345678901234.5",
                                "1234567890123.45",
                                "0.123456789012345",
                                "0.1234567890123456",
                                "000000000000000000001",
                                "1.000000000000000000000",
                                "0.000000000000001",
                                "0.0000000000000000000001",
                                "1e22",
                                "1e23",
                                "1E-22",
                                "1e-23",
                                "2.5e+3",
                                "-1.5E-5",
                                "1e",
                                "1e+",
                                "e5",
                                "1e5.",
                                "4.9406564584124654e-324",
                                "5e-324",
                                "2e-324",
                                "3e-324",
                                "2.2250738585072011e-308",
                                "2.2250738585072014e-308",
                                "1.7976931348623157e308",
                                "1.7976931348623159e308",
                                "1e309",
                                "-1e400",
                                "1e-400",
                                "-1e-400",
                                "0.1",
                                "0.3",
                                "2.675",
                                "1.005",
                                "100000000000000.5",
                                "0x10",
                                "1,5",
                                "12a",
                                "--1",
                                "2147483647",
                                "-2147483648",
                                "2147483648",
                                "-2147483649",
                                "0000000000002147483647",
                                "99999999999"};
  // 400 digits are beyond the range of a double, so this text must read as 0.
  t.push_back(std::string(400, '7'));
  t.push_back("0." + std::string(399, '3'));
  t.push_back("-" + std::string(200, '9') + "." + std::string(199, '9'));
  // The digits alone would overflow, yet with the exponent the value is exactly 1. A route that
  // converts the digits first and scales later would fail here.
  t.push_back("1" + std::string(399, '0') + "e-399");
  std::vector<std::u16string> out;
  for (const auto& s : t) out.push_back(std::u16string(s.begin(), s.end()));
  return out;
}

// Doubles for FloatToText: coordinates with a few decimals (the short cut),
// random bit patterns, powers of ten and their neighbours, subnormals, exact
// half-way values of the 16th digit.
std::vector<double> EdgeDoubles() {
  std::vector<double> v = {0.0,
                           -0.0,
                           1.0,
                           -1.0,
                           0.1,
                           1.0 / 3,
                           2.0 / 3,
                           1e15,
                           1e16,
                           999999999999999.0,
                           999999999999999.5,
                           1234567890123456.0,
                           100000000000000.5,
                           10000000000000.25,
                           1000000000000.125,
                           std::numeric_limits<double>::min(),
                           std::numeric_limits<double>::denorm_min(),
                           std::numeric_limits<double>::max(),
                           std::nextafter(std::numeric_limits<double>::min(), 0.0),
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()};
  // The range runs past both ends of double: pow gives 0 at -330 and infinity at 310. Each power
  // comes with its neighbours towards zero and towards 1e308, where the count of digits before the
  // point changes, and with its negative.
  for (int p = -330; p <= 310; ++p) {
    const double d = std::pow(10.0, p);
    v.insert(v.end(), {d, std::nextafter(d, 0.0), std::nextafter(d, 1e308), -d});
  }
  // A fixed seed, so that a failure comes back on the next run.
  std::mt19937_64 rng(27401);
  for (int i = 0; i < 20000; ++i) {
    // Any 64 bits make a double, so this covers all exponents about evenly. NaNs are left out.
    const double d = std::bit_cast<double>(rng());
    if (!std::isnan(d)) v.push_back(d);
  }
  std::uniform_int_distribution<int64_t> coord(-100'000'000, 100'000'000);
  // Whole numbers up to 100,000,000 in size divided by 1 to 1,000,000: at most nine significant
  // digits, well inside the fifteen that are written.
  for (int decimals = 0; decimals <= 6; ++decimals) {
    for (int i = 0; i < 3000; ++i)
      v.push_back(static_cast<double>(coord(rng)) / std::pow(10.0, decimals));
  }
  // The shift leaves 53 bits, which a double holds exactly, and ldexp scales by a power of two
  // without rounding. The values thus have long exact binary fractions.
  for (int i = 0; i < 3000; ++i)
    v.push_back(std::ldexp(static_cast<double>(rng() >> 11), -(i % 60)));
  return v;
}

// Comparing bits tells -0.0 from 0.0, which == does not, and lets a NaN equal itself.
std::string Bits(double d) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%016llx",
                static_cast<unsigned long long>(std::bit_cast<uint64_t>(d)));
  return buf;
}

// Lines of every command the reader knows, the edge numbers in their number
// slots, texts in Japanese, surrogate pairs, half-width kana, quotes, equals
// signs, TABs, control characters, long lines and every kind of line break.
std::u16string GeneratedText() {
  const std::vector<std::u16string> nums = EdgeNumbers();
  const std::vector<std::u16string> words = {
      u"lg1", u"ly2", u"lc3", u"lc10 255", u"lt4", u"lw5",  u"cn1", u"cn0 2 3 1 4", u"cc2",
      u"z3",  u"pn2", u"pl",  u"#",        u"msg", u"hhp3", u"hk",  u"hzs",         u"hn",
      u"ci",  u"pt",  u"sl",  u"sc",       u"se",  u"so",   u"sg",  u"BL",          u"ch",
      u"cs",  u"hcw", u"hs",  u"hrgb",     u"hp4", u"hp5-", u"lgn", u"lyn3",        u"cn$"};
  const std::vector<std::u16string> texts = {U16("寸法 文字"),
                                             U16("𠮷野家 😀"),
                                             U16("ｶﾀｶﾅ　全角"),
                                             u"a \"b\" c=d",
                                             u"tab\there",
                                             u"ctl\x01\x1f"
                                             u"end"};
  const std::u16string breaks[] = {u"\r\n", u"\n", u"\r", u"\r\n", u"\r\n"};
  // The seed is fixed, so every run and every encoding gets the same text.
  std::mt19937 rng(274);
  std::u16string text = u"file=C:\\jww\\図面 1.jww\r\n";
  for (int line = 0; line < 6000; ++line) {
    const std::u16string& w = words[rng() % words.size()];
    // Every third line has no command word and holds numbers only, the form in which coordinates
    // come; with a count of 0 it may be empty.
    std::u16string l = line % 3 == 0 ? std::u16string() : w;
    const int count = static_cast<int>(rng() % 10);
    for (int k = 0; k < count; ++k) {
      if (!l.empty()) l += rng() % 5 == 0 ? u"\t" : u" ";
      l += nums[rng() % nums.size()];
    }
    // The quote is left open on purpose: a text runs to the end of its line, whatever quotes,
    // equals signs or TABs it holds.
    if (rng() % 6 == 0) l += u" \"" + texts[rng() % texts.size()];
    if (rng() % 50 == 0) l = std::u16string(rng() % 3000, u' ') + l;
    // A lone CR followed by an empty line that ends in LF merges into one CR LF. That does no
    // harm, as both routes read the same bytes.
    text += l + breaks[rng() % std::size(breaks)];
    if (rng() % 40 == 0) text += breaks[0];  // an empty line
  }
  // One line far longer than a block of the file reader.
  text += u"ch 1 2 3 4 \"";
  for (int k = 0; k < 40000; ++k)
    text += U16("長い文字列 ") + nums[static_cast<size_t>(k) % nums.size()];
  text += u"\r\n4 3 2 1";  // the last line without a break
  return text;
}

struct Input {
  const char* name;
  std::string bytes;
};

// Keeps googletest from printing the whole input when a case fails.
void PrintTo(const Input& in, std::ostream* os) {
  *os << in.name << " (" << in.bytes.size() << " bytes)";
}

std::vector<Input> Inputs() {
  const std::u16string text = GeneratedText();
  // Writes the mark and then each unit as it stands, so both halves of a surrogate pair go out in
  // the chosen byte order.
  auto utf16 = [&](bool be) {
    std::string out = be ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t u : text) {
      const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
      out += be ? std::string{hi, lo} : std::string{lo, hi};
    }
    return out;
  };
  // The order matters: the ill-formed inputs below extend entries 0, 1 and 3 by index.
  std::vector<Input> in = {
      {"utf8", "\xEF\xBB\xBF" + PlainEncodeUtf8(text)},
      {"utf16le", utf16(false)},
      {"utf16be", utf16(true)},
      {"cp932", platform::EncodeAnsi(text)},
  };
  // Ill-formed input, next to line breaks and at the very end.
  in.push_back(
      {"utf8_invalid", in[0].bytes + "x\x80\xE3\x81\r\n\xF0\x9F\n\xC3\r\xED\xA0\x80z\xE0\x80\xAF"
                                     "\xF0\x8F\xBF\xBF\xF4\x90\x80\x80\xC1\xBF\xE3"});
  // The explicit length 9 is needed because the literal holds zero bytes. It adds a lone high
  // surrogate before CR, a lone low one before LF, and an odd last byte.
  in.push_back(
      {"utf16le_invalid", in[1].bytes + std::string("\x00\xD8\r\x00\x00\xDC\n\x00\x41", 9)});
  // 0x81 and 0x82 are lead bytes in code page 932. Here they stand directly before a line break,
  // and 0x81 once more at the very end where no second byte follows.
  in.push_back({"cp932_invalid", in[3].bytes + "\x81\r\n\x82\nA\xFF\xA0\x85\x40\x81"});
  return in;
}

// --- the model ------------------------------------------------------------------

// Every field of the model that reading sets, doubles by their bits.
std::string Dump(TJGdata& d) {
  // Numbers are separated by spaces and strings quoted, so that neighbouring fields cannot run
  // together. A field added to the model must be added here too, or a difference in it goes
  // unnoticed.
  std::string o;
  auto I = [&](int64_t v) { o += std::to_string(v) + ' '; };
  auto F = [&](double v) { o += Bits(v) + ' '; };
  auto S = [&](const std::u16string& s) { o += '"' + U8(s) + "\" "; };
  auto A = [&](const TJwwEntAttr& a) {
    for (int32_t v : {a.IPNo, a.LGrp, a.Lay, a.Col, a.Ltp, a.Wid, a.Attr}) I(v);
  };
  auto L = [&](const TJwwEntLine& l) {
    A(l.att), I(l.CrvNo);
    for (double v : {l.x1, l.y1, l.x2, l.y2}) F(v);
  };
  auto T = [&](const TJwwEntText& t) {
    A(t.att), I(t.no), I(t.cc), I(t.cn);
    for (double v : {t.mw, t.mh, t.md, t.x1, t.y1, t.x2, t.y2}) F(v);
    S(t.fo), S(t.st);
  };
  I(d.MojiCode), F(d.Jikukaku), S(d.ZumenFile);
  for (double v : d.LGrpScale) F(v);
  F(d.ZumenXsize), F(d.ZumenYsize);
  for (const auto& m : d.Mojisyu) F(m.W), F(m.H), F(m.D), I(m.C);
  o += "\nrgb ";
  for (int32_t v : d.RGB) I(v);
  I(d.Zusun), F(d.AreaX1), F(d.AreaY1), F(d.AreaX2), F(d.AreaY2);
  for (int32_t v : {d.CurLGrp, d.CurLay, d.CurCol, d.CurLtp, d.CurWid, d.CurMjs, d.CurMjsC}) I(v);
  F(d.CurMjsW), F(d.CurMjsH), F(d.CurMjsD), S(d.CurFont);
  o += "\npoints ";
  // All the points are written, not just the first IPointN, so a stray write past the count shows
  // up as well.
  for (const auto& p : d.IPoints) I(p.flg), F(p.x), F(p.y), I(p.sta);
  I(d.IPointN), I(d.WidF);
  o += "\nlayers ";
  for (size_t k = 0; k < d.LGrpStat.size(); ++k) I(d.LGrpStat[k]), S(d.LGrpName[k]);
  for (size_t k = 0; k < d.LayStat.size(); ++k) I(d.LayStat[k]), S(d.LayName[k]);
  o += "\nsunline ";
  L(d.EntSunLine);
  // Entities in file order, one line each.
  for (int32_t i = 0; i < d.EntN; ++i) {
    const TJwwEntNo& e = d.EntNo[static_cast<size_t>(i)];
    o += "\n" + std::to_string(e.yn) + ": ";
    // The handlers choose by record type and ignore the kind, since the kind number is already in
    // the line. Kinds that share a record are still told apart that way.
    const bool known = jwwgaibu::VisitEnt(
        d, e,
        jwwgaibu::Overloaded{
            [&](auto, const TJwwEntLine& l) { L(l); },
            [&](auto, const TJwwEntCircle& c) { A(c.att), F(c.cx), F(c.cy), F(c.cr); },
            [&](auto, const TJwwEntArc& a) {
              A(a.att);
              for (double v : {a.cx, a.cy, a.cr, a.sa, a.ea, a.he, a.ka}) F(v);
            },
            [&](auto, const TJwwEntText& t) { T(t); },
            [&](auto, const TJwwEntPnt& p) { A(p.att), F(p.px), F(p.py); },
            [&](auto, const TJwwEntMark& m) {
              A(m.att), F(m.px), F(m.py), F(m.bai), F(m.ang), I(m.cod);
            },
            [&](auto, const TJwwEntDim& m) { A(m.att), L(m.lin), T(m.txt); },
            [&](auto, const TJwwEntBlk& b) { A(b.att), F(b.px), F(b.py), S(b.nam); },
            [&](auto, const TJwwEntSld2& s) {
              A(s.att), I(s.Color);
              for (double v : {s.x1, s.y1, s.x2, s.y2}) F(v);
            },
            [&](auto, const TJwwEntSld3& s) {
              A(s.att), I(s.Color);
              for (double v : {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3}) F(v);
            },
            [&](auto, const TJwwEntSld4& s) {
              A(s.att), I(s.Color);
              for (double v : {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4}) F(v);
            },
            [&](auto, const TJwwEntSldC& s) {
              A(s.att), I(s.Color), I(s.fl);
              for (double v : {s.cx, s.cy, s.cr, s.he, s.ka, s.sa, s.da}) F(v);
            },
            [&](auto, const TJwwEntSldD& s) {
              A(s.att), I(s.Color);
              for (double v : {s.cx, s.cy, s.cr, s.he, s.ka, s.sa, s.da, s.ri}) F(v);
            },
        });
    // VisitEnt returns false for an entry that leads to no stored record. The dump then says so,
    // and the comparison goes on.
    if (!known) o += "none";
  }
  // The count of every kind comes last, so records stored but not listed in EntNo also make a
  // difference.
  jwwgaibu::ForEachKind([&](auto k) { I(d.*decltype(k)::count); });
  return o;
}
// The first line where two dumps part, for a readable failure.
std::string FirstDifference(const std::string& a, const std::string& b) {
  size_t k = 0;
  while (k < a.size() && k < b.size() && a[k] == b[k]) ++k;
  const size_t from = a.rfind('\n', k) == std::string::npos ? 0 : a.rfind('\n', k) + 1;
  // Without a further newline, find gives npos, and npos less from is still more than the rest of
  // the string, so the last line is shown whole.
  return "fast:  " + a.substr(from, a.find('\n', k) - from) +
         "\nplain: " + b.substr(from, b.find('\n', k) - from);
}

// --- tests ----------------------------------------------------------------------

TEST(FastPaths, NumberTextsReadAsThePlainRoute) {
  std::vector<std::u16string> texts = EdgeNumbers();
  char buf[64];
  for (double v : EdgeDoubles()) {
    // The printf formats would write words for infinity and NaN, not numbers.
    if (!std::isfinite(v)) continue;
    for (const char* f : {"%.15g", "%.16g", "%.17g", "%.3f", "%.6e", "%.0f"}) {
      // Very large values need more than 63 characters with %.0f and %.3f. snprintf cuts them and
      // still ends the text with a null, so strlen is right and the shortened digits serve as one
      // more input.
      std::snprintf(buf, sizeof buf, f, v);
      texts.push_back(std::u16string(buf, buf + std::strlen(buf)));
    }
    // The shortest text that reads back as v. to_chars writes no final null, so r.ptr marks the
    // end.
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    texts.push_back(std::u16string(buf, r.ptr));
  }
  for (const std::u16string& t : texts) {
    // Each text goes through both readers, so the integer one also meets fractions and exponents,
    // which it must turn into 0.
    ASSERT_EQ(Bits(StrToFloatSafe(t)), Bits(PlainStrToFloat(t))) << "[" << U8(t) << "]";
    ASSERT_EQ(StrToIntSafe(t), PlainStrToInt(t)) << "[" << U8(t) << "]";
  }
}

TEST(FastPaths, FloatToTextWritesThePlainRoundingOfFifteenDigits) {
  for (double v : EdgeDoubles()) {
    // Compared as UTF-8 so that a failure prints readable text; the bits name the exact double.
    ASSERT_EQ(U8(FloatToText(v)), U8(PlainFloatToText(v))) << Bits(v);
  }
}

class LoadingTest : public testing::TestWithParam<Input> {};

// Pieces of any size, the file reader's blocks and the tokens as views make
// the lines, the tokens and the model of the plain route.
TEST_P(LoadingTest, GivesThePlainLinesTokensAndModel) {
  const Input& in = GetParam();
  const std::vector<std::u16string> plain = PlainLines(in.bytes);
  // Blocks of 1, 2, 3 and 7 bytes cut through multi-byte characters, surrogate pairs and CR LF, so
  // the decoder has to carry its state from one block to the next.
  for (size_t block : {size_t{1}, size_t{2}, size_t{3}, size_t{7}, size_t{4096}}) {
    std::vector<std::u16string> lines;
    TextEncoding enc;
    platform::DecodeLines(
        in.bytes, enc, [&](std::u16string_view l) { lines.emplace_back(l); }, block);
    ASSERT_EQ(lines, plain) << "blocks of " << block;
  }

  // One tokenizer serves all lines, so anything left over from an earlier, longer line would show
  // in the counts or tokens.
  JwwTokenizer tok;
  for (const std::u16string& line : plain) {
    const std::vector<std::u16string> want = PlainTokens(line);
    ASSERT_EQ(tok.Split(line), static_cast<int32_t>(want.size())) << U8(line);
    for (int32_t k = 0; k < tok.Count(); ++k) {
      ASSERT_EQ(tok[k], want[static_cast<size_t>(k)]) << U8(line);
      // A token is a view into its line with no null behind it, so the number readers must stop at
      // its end and not run on into the next token.
      ASSERT_EQ(Bits(StrToFloatSafe(tok[k])), Bits(PlainStrToFloat(want[static_cast<size_t>(k)])));
      ASSERT_EQ(StrToIntSafe(tok[k]), PlainStrToInt(want[static_cast<size_t>(k)]));
    }
  }

  const std::u16string fn = testfiles::FileOfBytes(u"JWC_TEMP.TXT", in.bytes);
  TJGdata fast;
  // The fast route is the real one, from the file on disk through the block reader to the model.
  fast.OpenTempFile(fn);
  TJGdata slow;
  for (const std::u16string& line : plain) JwwDispatchLine(line, &slow);  // the whole table
  // Set by hand because the dispatcher sees only decoded lines and not the mark. It is true for
  // UTF-8 with a mark only; UTF-16 input leaves it false.
  slow.MojiCode = in.bytes.substr(0, 3) == "\xEF\xBB\xBF";
  const std::string a = Dump(fast), b = Dump(slow);
  // A plain EXPECT_EQ would print both dumps in full, so only the first line that differs is
  // shown.
  EXPECT_TRUE(a == b) << FirstDifference(a, b);
  // Two empty models would also be equal; this makes sure that there was something to compare.
  EXPECT_GT(fast.EntN, 500);  // the input reaches the entity commands
}

INSTANTIATE_TEST_SUITE_P(Encodings, LoadingTest, testing::ValuesIn(Inputs()), testcases::OwnName());

// Pieces split anywhere, a surrogate pair too, encode as the whole text.
TEST(FastPaths, EncoderPiecesGiveTheBytesOfTheWhole) {
  // Holds proper pairs, a lone high and a lone low half, and a high half as the very last unit,
  // which the encoder can settle only when the bytes are asked for.
  const std::u16string text =
      U16("lc1 寸法 𠮷野 ｶﾅ ～① \\ x") + u"\xD800 lone \xDC00" + U16(" 😀 end") + u"\xD83D";
  for (const bool utf8 : {true, false}) {
    // The UTF-8 result starts with one mark, which the encoder has to write itself and must not
    // repeat for later pieces.
    const std::string whole =
        utf8 ? "\xEF\xBB\xBF" + PlainEncodeUtf8(text) : platform::EncodeAnsi(text);
    // The first cut falls at every position, the second at every third from there on. Equal cuts
    // make the middle piece empty, and a cut inside a pair means that the high half must wait for
    // the next piece.
    for (size_t cut = 0; cut <= text.size(); ++cut) {
      for (size_t cut2 = cut; cut2 <= text.size(); cut2 += 3) {
        platform::TextEncoder e(utf8);
        e.Append(std::u16string_view(text).substr(0, cut));
        e.Append(std::u16string_view(text).substr(cut, cut2 - cut));
        e.Append(std::u16string_view(text).substr(cut2));
        ASSERT_EQ(e.Bytes(), whole) << "utf8 " << utf8 << " cuts " << cut << " " << cut2;
      }
    }
  }
}

// The writer's entries hold the plain number texts, and the saved file the
// plain joining and encoding of them.
TEST(FastPaths, SavedBytesAreThePlainJoinAndEncoding) {
  const std::vector<double> v = EdgeDoubles();
  for (const bool utf8 : {true, false}) {
    TJGdata d;
    d.MojiCode = utf8;
    d.S_Init();
    std::vector<std::u16string> want;
    for (size_t k = 0; k + 3 < v.size(); k += 4) {
      // S_Line adds no entry for a line whose ends coincide, so the count before and after tells
      // whether there is a text to check.
      const int32_t before = d.t_MemN;
      d.S_Line(v[k], v[k + 1], v[k + 2], v[k + 3]);
      if (d.t_MemN == before) continue;  // the same point twice
      want.push_back(PlainFloatToText(v[k]) + u" " + PlainFloatToText(v[k + 1]) + u" " +
                     PlainFloatToText(v[k + 2]) + u" " + PlainFloatToText(v[k + 3]));
      ASSERT_EQ(d.t_Mem[static_cast<size_t>(d.t_MemN) - 1], want.back());
      // k goes up in fours, so texts are mixed in at every hundredth group of values, unless that
      // line was skipped.
      if (k % 400 == 0) {
        d.S_Text(1, v[k], 1, 1, 0, U16("寸法 𠮷 ｶﾅ \"q\""));
        // The high half at the end is followed by a line break in the file. It must come out as a
        // lone half and take nothing from the break.
        d.S_Text(2, 0, 0, 1, 0, u"ends high \xD83D");
      }
    }
    std::u16string joined;
    for (int32_t i = 0; i < d.t_MemN; ++i) {
      const std::u16string& e = d.t_Mem[static_cast<size_t>(i)];
      joined += e;
      // An entry ending in a quote and the one after it share a line, with no break between. The
      // increment consumes the second entry, so a text that itself ends in a quote, like the one
      // above, does not pull in a third.
      if (!e.empty() && e.back() == u'"' && i + 1 < d.t_MemN)
        joined += d.t_Mem[static_cast<size_t>(++i)];
      joined += u"\r\n";
    }
    const std::u16string fn = testfiles::FreshDir() + u"JWC_TEMP.TXT";
    d.SaveTempFile(fn);
    const std::string bytes = testfiles::ReadBytes(fn);
    // Checks the file as a whole, so a wrong break, a missing mark or a character split between
    // two pieces of output would all fail here.
    ASSERT_EQ(bytes,
              utf8 ? "\xEF\xBB\xBF" + PlainEncodeUtf8(joined) : platform::EncodeAnsi(joined));
  }
}

}  // namespace
