// In-process runs of a transform for tests: the exchange file in a folder
// of its own, the transform on the loaded model, and the answer read back by
// the stand-in host's own answer applying and audit.
#include "jwwgaibu/testing.h"

#include <cmath>
#include <exception>
#include <filesystem>
#include <limits>
#include <random>
#include <system_error>

#include "common/MyFunc.h"
#include "host/Answer.h"
#include "host/Describe.h"
#include "host/Text.h"
#include "platform/Codecs.h"
#include "platform/FileSystem.h"

namespace jwwgaibu::testing {

namespace {

namespace fs = std::filesystem;

// A new folder under the system's temporary folder, removed with everything
// in it when this goes.
class Folder {
 public:
  // `path_` is set only when create_directory reports that it made the folder; a name already
  // taken returns false and the next random one is tried, up to 100 times. So the destructor never
  // removes a folder this object did not make. With no temporary folder or no luck `path_` stays
  // empty, which RunTransform checks.
  Folder() {
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) return;
    std::random_device random;
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
      const fs::path p = base / ("jwwgaibu-testing-" + std::to_string(random()));
      if (fs::create_directory(p, ec) && !ec) path_ = p;
    }
  }
  ~Folder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  // A copy would remove the same folder a second time, or while the other object still uses it.
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

bool IsPointLine(const std::u16string& l) {
  size_t at = 0;
  while (at < l.size() && (l[at] == u' ' || l[at] == u'\t')) ++at;
  // On a blank line `at` equals the size, which compare accepts: it compares an empty string and
  // the result is false.
  return l.compare(at, 2, u"hp") == 0;
}

// The text's lines with the given points in place of its own "hp" lines.
std::vector<std::u16string> Handed(const Input& in) {
  std::vector<std::u16string> lines = platform::SplitLines(platform::DecodeUtf8(in.text));
  if (in.points.empty()) return lines;
  std::vector<std::u16string> points;
  for (size_t k = 0; k < in.points.size(); ++k) {
    points.push_back(platform::DecodeUtf8("hp" + std::to_string(k + 1) + " " +
                                          k274host::Num(in.points[k].first) + " " +
                                          k274host::Num(in.points[k].second)));
  }
  // The points go in where the first "hp" line stood and the later ones are dropped: "a", "hp1",
  // "b", "hp2" with one point gives "a", the new "hp1", "b". Without such a line they go at the
  // end.
  std::vector<std::u16string> out;
  bool placed = false;
  for (std::u16string& l : lines) {
    if (!IsPointLine(l)) {
      out.push_back(std::move(l));
    } else if (!placed) {
      out.insert(out.end(), points.begin(), points.end());
      placed = true;
    }
  }
  if (!placed) out.insert(out.end(), points.begin(), points.end());
  return out;
}

std::string Bytes(const std::vector<std::u16string>& lines, bool utf8) {
  std::u16string text;
  for (const std::u16string& l : lines) text.append(l).append(u"\r\n");
  // The last line gets its line end too. The UTF-8 form starts with a byte order mark; the other
  // goes through the ANSI code page, so characters that page lacks do not survive.
  return utf8 ? "\xEF\xBB\xBF" + platform::EncodeUtf8(text) : platform::EncodeAnsi(text);
}

bool WriteBytes(const fs::path& p, const std::string& bytes) {
  return platform::WriteFileBytes(p.u16string(), bytes) == platform::WriteResult::Written;
}

size_t Filled(const std::vector<std::u16string>& lines) {
  size_t n = 0;
  for (const std::u16string& l : lines) n += StripBlanks(l).empty() ? 0U : 1U;
  return n;
}

}  // namespace

double Entity::Number(std::string_view name) const {
  for (const auto& [n, v] : numbers) {
    if (n == name) return v;
  }
  // NaN compares unequal to everything, itself included, so an expected value never matches a
  // missing name by accident. Of duplicate names the first counts.
  return std::numeric_limits<double>::quiet_NaN();
}

std::string Entity::Text(std::string_view name) const {
  for (const auto& [n, v] : texts) {
    if (n == name) return v;
  }
  // A missing name and an empty text look the same to the caller.
  return {};
}

bool Result::Ok() const {
  if (!failure.empty() || !save.saved) return false;
  // Warnings do not count against the result; one error does.
  for (const Finding& f : audit) {
    if (f.error) return false;
  }
  return true;
}

std::string Result::Summary() const {
  std::string s;
  if (!failure.empty()) s += "failure: " + failure + "\n";
  s += ReportText(load) + ReportText(save);
  for (const Finding& f : audit) {
    s += "answer line " + std::to_string(f.line) + ": " + (f.error ? "error" : "warning") + ": " +
         f.text + "\n    " + f.what + "\n";
  }
  s += "answer:\n";
  for (const std::u16string& l : answer) s += "  " + k274host::U8(l) + "\n";
  return s;
}

// Each early return leaves the parts of the result filled so far, so Summary can still show the
// load report after a later step failed. The folder lives inside the try block and is removed on
// every way out of it.
Result RunTransform(const TransformFn& transform, const Input& input) {
  Result r;
  try {
    const Folder folder;
    if (folder.Path().empty()) {
      r.failure = "no temporary folder could be made";
      return r;
    }
    const fs::path file = folder.Path() / "JWC_TEMP.TXT";
    const std::vector<std::u16string> lines = Handed(input);
    // Kept after writing, because the save below goes to the same path and the host's model needs
    // the input as it was handed over.
    const std::string handed = Bytes(lines, input.utf8);
    if (!WriteBytes(file, handed)) {
      r.failure = "the exchange file could not be written";
      return r;
    }

    TJGdata jg;
    r.load = OpenTempFileReporting(jg, file.u16string());
    if (!r.load.found) {
      r.failure = "the exchange file could not be read";
      return r;
    }
    const size_t filled = Filled(lines);
    // Three filled lines with three unknown ones fail here; with two unknown the run goes on and
    // the load report tells of them. The test for zero lets an empty text through, where 0 would
    // equal 0.
    if (filled > 0 && r.load.unknownLines.count == filled) {
      r.failure = "the text is no exchange file: none of its lines fits a command";
      return r;
    }

    std::vector<std::u16string> args;
    // The menu number, when positive, comes before the texts: menu 2 with "a" gives "2", "a".
    if (input.menu > 0) args.push_back(IntToText(input.menu));
    args.insert(args.end(), input.texts.begin(), input.texts.end());
    // Caught apart from the outer try, so a throwing transform is told from a failing test run,
    // and exceptions not derived from std::exception are caught as well.
    try {
      transform(jg, args);
    } catch (const std::exception& e) {
      r.failure = std::string("the transform threw: ") + e.what();
      return r;
    } catch (...) {
      r.failure = "the transform threw";
      return r;
    }

    r.save = SaveTempFileReporting(jg, file.u16string());
    std::string bytes;
    if (!r.save.saved || !platform::ReadFileBytes(file.u16string(), bytes)) {
      r.failure = "the answer could not be written";
      return r;
    }
    platform::TextEncoding encoding = platform::TextEncoding::Ansi;
    r.answer = platform::SplitLines(platform::DecodeText(bytes, encoding));

    // Read back as k274host reads an answer: on top of the input it handed.
    k274host::Applied host;
    k274host::LoadInto(host.model, handed);
    std::vector<int32_t> lineOf;
    for (const k274host::Finding& f : k274host::ApplyAnswer(host, r.answer, &lineOf)) {
      r.audit.push_back(Finding{f.line, f.error, f.text, f.what});
    }
    for (int32_t i = host.inputEntities; i < host.model.EntN; ++i) {
      k274host::EntityView v = k274host::ViewOf(host.model, i);
      Entity e{v.kind, std::move(v.kindName), v.att, std::move(v.numbers), std::move(v.texts), 0};
      if (static_cast<size_t>(i) < lineOf.size()) e.line = lineOf[static_cast<size_t>(i)];
      r.entities.push_back(std::move(e));
    }
  } catch (const std::exception& e) {
    r.failure = std::string("the test run failed: ") + e.what();
  }
  return r;
}

}  // namespace jwwgaibu::testing
