/*
 * Finds the batch-file directive that a piece of text begins with, using a constant table of
 * names, kinds and, for the Asks entries, explanatory texts. Match lowers the front of the text
 * with Lowered, compares it with the names and keeps the longest hit, so the order of the table
 * does not matter. The trimming helpers work without the table. Nothing here changes at run time,
 * so calls may come in any order.
 */
#include "host/BatchWords.h"

#include <array>

namespace k274host::batchwords {
namespace {

// What the stand-in host does for a directive that asks for data or a
// selection.
constexpr char kData[] = "here INPUT stands for what the host would write";
constexpr char kSelection[] = "here the entities of INPUT stand for the selection";
constexpr char kErases[] = "the stand-in host erases nothing";

// What each directive asks, in the words of the host's manual.
constexpr std::array kWords{
    Word{u"jww", Kind::Form, "", ""},
    Word{u"jw", Kind::Form, "", ""},
    Word{u"cd", Kind::Folder, "", ""},
    Word{u"c&&", Kind::Text, "", ""},
    Word{u"c", Kind::Text, "", ""},
    Word{u"f&&", Kind::Text, "", ""},
    Word{u"f", Kind::Text, "", ""},
    Word{u"hm", Kind::Menu, "", ""},
    Word{u"e", Kind::End, "", ""},
    Word{u"hf", Kind::Asks, "the drawing's file name written into JWC_TEMP.TXT", kData},
    Word{u"h0", Kind::Asks,
         "how the user selects the entities handed over (range selection, variant 0)", kSelection},
    Word{u"h1", Kind::Asks,
         "how the user selects the entities handed over (range selection, variant 1)", kSelection},
    Word{u"h2", Kind::Asks,
         "how the user selects the entities handed over (range selection, variant 2)", kSelection},
    Word{u"h3", Kind::Asks,
         "how the user selects the entities handed over (range selection, variant 3)", kSelection},
    Word{u"h4", Kind::Asks,
         "how the user selects the entities handed over (range selection, variant 4)", kSelection},
    Word{u"hp", Kind::Asks, "a base point of the selection", kSelection},
    Word{u"hc", Kind::Asks, "the comment shown while the user selects", kSelection},
    Word{u"ht1", Kind::Asks, "blocks of the selection not erased when the answer is drawn",
         kErases},
    Word{u"ht2", Kind::Asks, "curves of the selection not erased when the answer is drawn",
         kErases},
    Word{u"ht3", Kind::Asks, "dimensions of the selection not erased when the answer is drawn",
         kErases},
    Word{u"ht4", Kind::Asks, "solids of the selection not erased when the answer is drawn",
         kErases},
    Word{u"ht10", Kind::Asks,
         "blocks of the selection neither erased nor written into JWC_TEMP.TXT", kData},
    Word{u"ht20", Kind::Asks,
         "curves of the selection neither erased nor written into JWC_TEMP.TXT", kData},
    Word{u"ht30", Kind::Asks,
         "dimensions of the selection neither erased nor written into JWC_TEMP.TXT", kData},
    Word{u"ht40", Kind::Asks,
         "solids of the selection neither erased nor written into JWC_TEMP.TXT", kData},
    Word{u"g0", Kind::Asks, "which layer groups the selection takes entities from (#g0)",
         kSelection},
    Word{u"g1", Kind::Asks, "which layer groups the selection takes entities from (#g1)",
         kSelection},
    Word{u"zs", Kind::Asks, "the drawing size written", kData},
    Word{u"bz", Kind::Asks, "data in drawing dimensions", kData},
    Word{u"hr", Kind::Asks, "the transform repeated", "the stand-in host runs it once"},
    Word{u"h/", Kind::Asks, "on to another transform (batch file) afterwards",
         "the stand-in host does not go on to it"},
    Word{u"gn", Kind::Asks, "the layer states (and names) written", kData},
    Word{u"zz", Kind::Asks, "hatch, figure, dimension and fitting attributes written", kData},
    Word{u"zk", Kind::Asks, "shadow-calculation conditions written", kData},
    Word{u"zw", Kind::Asks, "line widths set and read back", kData},
    Word{u"zc", Kind::Asks, "the text base points written", kData},
};

// Code units outside A to Z come back unchanged, full-width letters and Japanese text included.
// 'H' (72) gives 72 - 65 + 97 = 104, which is 'h'.
char16_t Lower(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

}  // namespace

// The result points into kWords, which lasts as long as the program, so a caller may keep it.
const Word* Match(std::u16string_view d) {
  const Word* best = nullptr;
  for (const Word& w : kWords) {
    // A text shorter than the name cannot match; leaving here saves making a lowered copy of it.
    if (d.size() < w.name.size()) continue;
    // The text is lowered but the name is not, so a table name with a capital letter would never
    // match.
    if (Lowered(d.substr(0, w.name.size())) != w.name) continue;
    // "HT10" matches both "ht1" (3 characters) and "ht10" (4), and the longer one wins wherever it
    // stands in the table. Ties cannot arise between different names, since two prefixes of one
    // text with the same length are equal.
    if (best == nullptr || w.name.size() > best->name.size()) best = &w;
  }
  return best;
}

bool Blank(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\u3000';
}

// The result is a view into the caller's text, so it must not outlive that text.
std::u16string_view TrimFront(std::u16string_view s) {
  while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
  return s;
}

// A carriage return is dropped at the end but not at the front, so a line cut from a CRLF file
// loses its rest: " a\t\r" gives "a". The result is a copy and does not depend on the argument's
// lifetime.
std::u16string Trim(std::u16string_view s) {
  s = TrimFront(s);
  while (!s.empty() && (Blank(s.back()) || s.back() == u'\r')) s.remove_suffix(1);
  return std::u16string(s);
}

std::u16string Lowered(std::u16string_view s) {
  std::u16string out(s);
  for (auto& c : out) c = Lower(c);
  return out;
}

}  // namespace k274host::batchwords
