// libFuzzer entry for a whole run by the host: arbitrary bytes become the
// exchange file and the settings file beside the tool, and the tool runs in
// this process as it does when the host starts it.
//
// Input: byte 0 picks the mode (bits 0-1: "/R0", "/R1", "/R2", an unknown
// one) and a fault (bits 2-3: none, a full disk after byte 1's count of new
// bytes, a directory where no file may be created or deleted, a read-only
// settings file); bytes 2-3 give the settings file's length (little-endian),
// its bytes follow, the rest is the exchange file.
//
// Without a fault the answer must be CR LF throughout, load again, and the
// settings file must hold seven lines and come back byte for byte after a
// load and a save. With a fault each file must end in a state the host and
// the next start can use: the answer whole or gone, never the host's input;
// the settings as a fault-free run writes them, as they were, or gone, and
// the last point recorded only with the answer that holds its line. Every
// held entity is also re-emitted, saved and read back.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/RunWindow.h"
#include "exchange/JwwGaibu.h"
#include "fuzz/ScratchDir.h"
#include "platform/FileSystem.h"
#include "platform/Seams.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

enum Fault { kNone, kFullDisk, kLockedDirectory, kReadOnlySettings };

// A directory playing the executable's, one per role, made once per process
// and removed when it ends.
class Place {
 public:
  std::u16string Exe() const { return dir_.Dir() + u"k274"; }
  std::u16string Temp() const { return dir_.Dir() + u"JWC_TEMP.TXT"; }
  std::u16string Dat() const { return dir_.Dir() + u"k274.dat"; }

 private:
  fuzzsupport::ScratchDir dir_{"k274_run_fuzz"};
};

std::optional<std::string> Read(const std::u16string& path) {
  std::string bytes;
  if (!platform::FileExists(path) || !platform::ReadFileBytes(path, bytes)) return std::nullopt;
  return bytes;
}

void Put(const std::u16string& path, std::string_view bytes) {
  const std::string p = platform::PathToUtf8(path);
  ::chmod(p.c_str(), 0644);
  platform::RemoveFile(path);
  Check(platform::ReplaceFileBytes(path, bytes));
}

struct Outcome {
  std::optional<std::string> answer;
  std::optional<std::string> settings;
};

Outcome Run(const Place& at, std::u16string mode, std::string_view exchange,
            std::string_view settings, Fault fault, std::size_t limit) {
  Put(at.Temp(), exchange);
  Put(at.Dat(), settings);
  if (fault == kReadOnlySettings) ::chmod(platform::PathToUtf8(at.Dat()).c_str(), 0444);
  if (fault == kFullDisk) platform::seams::SetWriteLimit(limit);
  if (fault == kLockedDirectory) platform::seams::SetDirectoryLocked(true);
  RunWithoutWindow({std::move(mode)}, at.Exe());
  platform::seams::SetWriteLimit(std::nullopt);
  platform::seams::SetDirectoryLocked(false);
  return {Read(at.Temp()), Read(at.Dat())};
}

bool CrLfThroughout(std::string_view s) {
  if (s.size() < 2 || s.substr(s.size() - 2) != "\r\n") return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r' && (i + 1 == s.size() || s[i + 1] != '\n')) return false;
    if (s[i] == '\n' && (i == 0 || s[i - 1] != '\r')) return false;
  }
  return true;
}

std::size_t CountOf(std::string_view s, std::string_view part) {
  std::size_t n = 0;
  for (std::size_t p = s.find(part); p != std::string_view::npos; p = s.find(part, p + 1)) ++n;
  return n;
}

void CheckAnswer(const Place& at, const std::string& answer, bool utf8Input) {
  Check(CrLfThroughout(answer));
  const std::string_view bom = "\xEF\xBB\xBF";
  Check((answer.substr(0, 3) == bom) == utf8Input);
  TJGdata again;
  Check(again.OpenTempFile(at.Temp()));
  Check(again.MojiCode == utf8Input);
}

void CheckSettings(const Place& at, const std::string& settings) {
  Check(settings.substr(0, 3) == "\xEF\xBB\xBF");
  Check(CrLfThroughout(settings.substr(3)));
  Check(CountOf(settings, "\r\n") == 7);
  // Loaded by the dialog and saved again by its Cancel button.
  TRunWindow window;
  TForm1 form({}, at.Exe(), window);
  form.FormShow();
  form.Button2Click();
  Check(Read(at.Dat()) == settings);
}

// Every held entity written back, without and with polylines. The model
// stays as it was, so a second run after S_Init sends the same lines; the
// saved answer is CR LF throughout and reads back to no more entities than
// were written (blocks are never written, degenerate figures are dropped).
void CheckReEmission(const Place& at, std::string_view exchange) {
  platform::seams::SetEscKeyProbe([] { return false; });
  Put(at.Temp(), exchange);
  TJGdata d;
  d.OpenTempFile(at.Temp());
  const int32_t written = d.EntN - d.EntBlkN;
  for (const bool polylines : {false, true}) {
    const auto emit = [&] {
      d.StopJwwGaibu();
      d.S_Init();
      if (polylines) {
        d.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
      } else {
        d.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
      }
      return std::vector<std::u16string>(d.t_Mem.begin(), d.t_Mem.begin() + d.t_MemN);
    };
    const std::vector<std::u16string> first = emit();
    Check(emit() == first);
    Check(d.SaveTempFile(at.Temp()));
    const std::optional<std::string> saved = Read(at.Temp());
    Check(saved.has_value() && CrLfThroughout(*saved));
    TJGdata again;
    Check(again.OpenTempFile(at.Temp()));
    Check(again.EntN <= written);
  }
  platform::seams::SetEscKeyProbe({});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  static const Place clean;
  static const Place faulty;
  static const Place idle;
  static const std::u16string modes[] = {u"/R0", u"/R1", u"/R2", u"/R9"};
  const std::u16string mode = modes[data[0] & 3];
  const auto fault = static_cast<Fault>((data[0] >> 2) & 3);
  const std::size_t limit = data[1];
  const std::string_view rest(reinterpret_cast<const char*>(data) + 4, size - 4);
  const std::size_t settingsSize =
      std::min(static_cast<std::size_t>(data[2] | (data[3] << 8)), rest.size());
  const std::string_view settings = rest.substr(0, settingsSize);
  const std::string_view exchange = rest.substr(settingsSize);
  const bool utf8Input = exchange.substr(0, 3) == "\xEF\xBB\xBF";

  const Outcome ref = Run(clean, mode, exchange, settings, kNone, 0);
  Check(ref.answer.has_value() && ref.settings.has_value());
  CheckAnswer(clean, *ref.answer, utf8Input);
  CheckSettings(clean, *ref.settings);
  CheckReEmission(clean, exchange);
  if (fault == kNone) return 0;

  // What the settings hold when the answer is lost: an unknown mode draws
  // nothing, so it saves the last point as it was loaded.
  const Outcome kept = Run(idle, u"/R9", exchange, settings, kNone, 0);
  const Outcome got = Run(faulty, mode, exchange, settings, fault, limit);
  const bool answered = got.answer == ref.answer;
  Check(answered || !got.answer || got.answer->empty());
  switch (fault) {
    case kReadOnlySettings:
      Check(answered);
      Check(got.settings == std::string(settings));
      break;
    case kLockedDirectory:
      // Both files were there, writable: both are written in place.
      Check(answered && got.settings == ref.settings);
      break;
    default:
      if (answered) {
        Check(got.settings == ref.settings || !got.settings);
      } else {
        Check(got.settings == kept.settings || !got.settings);
      }
      break;
  }
  return 0;
}
