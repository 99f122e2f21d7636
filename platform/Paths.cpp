// Path text helpers; the separators are those of the target system.
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"
#include "platform/Internal.h"
#include "platform/TextFile.h"

namespace platform {
namespace {

#ifdef _WIN32
// Handles path text without touching the file system, and both makes and recognises the names of
// temporary files. TempPathBeside puts its name in the directory that DirectoryOf cuts from the
// target, so the later rename stays within one directory. IsTempName tests a bare name for the
// same shape, built from the same constants, so the two must change together.
constexpr std::u16string_view kSeparators = u"\\/";
#else
constexpr std::u16string_view kSeparators = u"/";
#endif

}  // namespace

std::u16string DirectoryOf(const std::u16string& path) {
  const std::size_t sep = path.find_last_of(kSeparators);
  if (sep == std::u16string::npos) return {};
  // The separator is kept so that a name can be appended directly: "a/b.txt" gives "a/", and "/x"
  // gives "/".
  return path.substr(0, sep + 1);
}

std::u16string ChangeExtension(const std::u16string& path, std::u16string_view ext) {
  const std::size_t sep = path.find_last_of(kSeparators);
  const std::size_t nameStart = sep == std::u16string::npos ? 0 : sep + 1;
  const std::size_t dot = path.rfind(u'.');
  std::u16string result = path;
  // A dot before the name belongs to a directory: in "a.d/f" the dot is at 1 and the name starts
  // at 4, so `ext` is only appended. It must bring its own dot.
  if (dot != std::u16string::npos && dot >= nameStart) result.resize(dot);
  result += ext;
  return result;
}

std::string PathToUtf8(std::u16string_view path) {
  return EncodeUtf8(path);
}

std::u16string PathFromUtf8(std::string_view path) {
  return DecodeUtf8(path);
}

namespace detail {
namespace {

constexpr std::u16string_view kTempPrefix = u"~k274-";
constexpr std::u16string_view kTempSuffix = u".tmp";
constexpr std::size_t kTempDigits = 16;
constexpr std::u16string_view kHexDigits = u"0123456789abcdef";

}  // namespace

std::u16string TempPathBeside(const std::u16string& path) {
  // Fresh randomness per call: two writers, in this process or another, must
  // not pick the same name; creation with "must not exist" catches the rest.
  std::random_device rd;
  const std::uint64_t r = (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
  std::u16string name = DirectoryOf(path);
  name += kTempPrefix;
  // Highest digit first with leading zeros kept: shifts 60 down to 0 give the 16 digits IsTempName
  // expects.
  for (int shift = 60; shift >= 0; shift -= 4) name.push_back(kHexDigits[(r >> shift) & 0xF]);
  name += kTempSuffix;
  return name;
}

bool IsTempName(std::u16string_view name) {
  // The exact length, 6 + 16 + 4 = 26, keeps prefix, digits and suffix from overlapping.
  if (name.size() != kTempPrefix.size() + kTempDigits + kTempSuffix.size() ||
      !name.starts_with(kTempPrefix) || !name.ends_with(kTempSuffix)) {
    return false;
  }
  const std::u16string_view digits = name.substr(kTempPrefix.size(), kTempDigits);
  return digits.find_first_not_of(kHexDigits) == std::u16string_view::npos;
}

}  // namespace detail
}  // namespace platform
