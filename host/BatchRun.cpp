/*
 * Fits a run request to a parsed batch file and builds the text that starts it. FitBatch settles
 * the menu item first, because the item decides which section's points and texts apply, then
 * checks points and texts and stops at the first error message. The results gather in one
 * BatchFit: hp lines, arguments and warnings. CommandLine joins the arguments behind the quoted
 * batch path, and Launcher makes the small batch file that runs such a line and records its exit
 * status.
 */
#include "host/BatchRun.h"

#include "host/Text.h"
#include "platform/Codecs.h"
#include "platform/FileSystem.h"

namespace k274host {
namespace {

std::u16string W(const std::string& s) {
  return platform::PathFromUtf8(s);
}

std::string Plural(size_t n, const char* word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// The item goes into fit.args before any typed text, so it is the batch file's first argument.
// With a menu an item must be chosen; without one, req.menu must be 0. The error lists at most 20
// items.
std::string FitMenu(const BatchFile& b, const RunRequest& req, BatchFit& fit) {
  if (b.menu) {
    if (req.menu < 1 || static_cast<size_t>(req.menu) > b.menuItems.size()) {
      std::string s = "the batch file has a menu (" + U8(b.menuTitle) + "): --menu takes ";
      s += b.menuItems.empty() ? "no item, it lists none"
                               : "1 to " + std::to_string(b.menuItems.size());
      for (size_t k = 0; k < b.menuItems.size() && k < 20; ++k) {
        s += (k == 0 ? " (" : ", ") + std::to_string(k + 1) + " " + U8(b.menuItems[k]);
      }
      if (b.menuItems.size() > 20) s += ", ...";
      return s + (b.menuItems.empty() ? "" : ")");
    }
    fit.args.push_back(W(std::to_string(req.menu)));
  } else if (req.menu != 0) {
    return "the batch file has no menu (#hm), so --menu does not apply";
  }
  return "";
}

// Points are matched by place, not by number: the k-th given point answers the k-th asked one, and
// the rest fill the run.
std::string FitPoints(const RunRequest& req, BatchFit& fit) {
  const PointPlan plan = PlanPoints(fit.section);
  const size_t given = req.points.size();
  if (given < plan.asked.size()) {
    // `given` is also the index of the first point not answered: with two given of three asked,
    // asked[2] is the missing one.
    const PointAsk& p = plan.asked[given];
    return "point " + std::to_string(p.n) + " is missing (" + U8(p.prompt) +
           "): the batch file asks " + Plural(plan.asked.size(), "point") + ", " +
           std::to_string(given) + " given";
  }
  if (given > plan.Most()) {
    std::string s = "too many points: " + std::to_string(given) + " given, the batch file asks ";
    if (plan.Most() == 0) return s + "for none";
    s += std::to_string(plan.Most()) + " at most";
    if (plan.runTo > 0) return s + " (up to point " + std::to_string(plan.runTo) + ")";
    // back() has an element here: Most() is not 0 and there is no run, so at least one point is
    // asked.
    const PointAsk& p = plan.asked.back();
    return s + " (the last is point " + std::to_string(p.n) + ", " + U8(p.prompt) + ")";
  }
  for (size_t k = 0; k < given; ++k) {
    const auto [x, y] = req.points[k];
    if (k < plan.asked.size()) {
      fit.hp.push_back(PointLine(plan.asked[k].n, plan.asked[k].suffix, x, y));
    } else {
      // With points 1 and 2 asked and a run from 3 to 5, the third given point has k = 2 and
      // becomes 3 + (2 - 2) = 3.
      const auto n = plan.runFrom + static_cast<int32_t>(k - plan.asked.size());
      fit.hp.push_back(PointLine(n, "", x, y));
    }
  }
  return "";
}

// The count must match exactly, since each text is an argument known to the batch file by its
// place alone.
std::string FitTexts(const RunRequest& req, BatchFit& fit) {
  const auto& asked = fit.section.texts;
  if (req.texts.size() < asked.size()) {
    const TextAsk& t = asked[req.texts.size()];
    return "text " + std::to_string(req.texts.size() + 1) + " is missing (" + U8(t.prompt) +
           "): the batch file asks " + Plural(asked.size(), "typed text") + ", --text gives them";
  }
  if (req.texts.size() > asked.size()) {
    return "too many texts: " + std::to_string(req.texts.size()) + " given, the batch file asks " +
           std::to_string(asked.size());
  }
  for (size_t k = 0; k < req.texts.size(); ++k) {
    const std::u16string t = W(req.texts[k]);
    std::string refusal;
    // Warnings do not stop the run, a refusal does. Warnings found before a refusal stay in `fit`.
    for (const auto& w : TextWarnings(t, refusal)) {
      fit.warnings.push_back("text " + std::to_string(k + 1) + " \"" + req.texts[k] + "\": " + w);
    }
    if (!refusal.empty()) {
      return "text " + std::to_string(k + 1) + " cannot reach the batch file: " + refusal;
    }
    fit.args.push_back(t);
  }
  return "";
}

}  // namespace

std::u16string PointLine(int32_t n, const std::string& suffix, double x, double y) {
  return W("hp" + std::to_string(n) + suffix + " " + Num(x) + " " + Num(y));
}

// Appends to `fit` without clearing it, so pass a fresh one for each request. After an error it
// may be partly filled.
std::string FitBatch(const BatchFile& b, const RunRequest& req, BatchFit& fit) {
  if (std::string why = FitMenu(b, req, fit); !why.empty()) return why;
  fit.section = SectionFor(b, req.menu);
  if (std::string why = FitPoints(req, fit); !why.empty()) return why;
  return FitTexts(req, fit);
}

// `refusal` is written only when something is found, so the caller must hand it over empty. Each
// special character gives one warning, however often it occurs.
std::vector<std::string> TextWarnings(const std::u16string& text, std::string& refusal) {
  struct Special {
    char16_t c;
    const char* does;
  };
  static constexpr Special kSpecial[] = {
      {u'&', "cmd ends the command at '&' and runs what follows as a command of its own"},
      {u'|', "cmd pipes the batch file's output at '|' into what follows, run as a command"},
      {u'<', "cmd reads the batch file's input at '<' from the file named after it"},
      {u'>', "cmd writes the batch file's output at '>' into the file named after it"},
      {u'^', "cmd drops '^' and takes the character after it as it stands"},
      {u'%', "cmd replaces '%NAME%' by the value of the variable NAME"},
      {u'"', "cmd takes what follows '\"' as quoted, up to the next one, blanks and all"},
  };
  std::vector<std::string> out;
  for (const Special& s : kSpecial) {
    if (text.find(s.c) != std::u16string::npos) out.emplace_back(s.does);
  }
  for (const char16_t c : text) {
    if (c == u'\0') refusal = "it holds a NUL character, which ends the command line";
    if (c == u'\r' || c == u'\n') refusal = "it holds a line break, which ends the command";
  }
  platform::TextEncoding enc = platform::TextEncoding::Ansi;
  // Finds characters without a code page 932 form by a round trip: they do not come back as they
  // were, so the two strings differ.
  if (platform::DecodeText(platform::EncodeAnsi(text), enc) != text) {
    out.emplace_back(
        "it holds characters with no code page 932 form, which the batch file receives as '?'");
  }
  return out;
}

std::u16string WindowsPath(const std::filesystem::path& p) {
#ifdef _WIN32
  return p.u16string();
#else
  // Needs an absolute path: "/t/a.bat" becomes "Z:\t\a.bat", but a relative "a.bat" would become
  // "Z:a.bat".
  std::u16string s = u"Z:" + p.u16string();
  for (auto& c : s) c = c == u'/' ? u'\\' : c;
  return s;
#endif
}

std::u16string CommandLine(const std::filesystem::path& batch,
                           const std::vector<std::u16string>& args) {
  std::u16string line(1, u'"');
  line.append(WindowsPath(batch)).push_back(u'"');
  // Arguments are not quoted, so a typed text with a blank in it reaches the batch file as several
  // arguments.
  for (const auto& a : args) line += u" " + a;
  return line;
}

// The redirection stands in front of echo because cmd reads a lone digit directly before '>' as a
// handle number, which could swallow a status such as 1.
std::string Launcher(const std::filesystem::path& status) {
  // "%%" is one "%" in a batch file: the inner cmd expands the variable
  // itself, after its own reading of the quotes.
  const std::u16string text =
      u"@cmd /c %%K274HOST_COMMAND%%\r\n@>\"" + WindowsPath(status) + u"\" echo %errorlevel%\r\n";
  return platform::EncodeAnsi(text);
}

}  // namespace k274host
