/*
 * Gives the tests their files: scratch folders, checked-in data, raw bytes in and out, and
 * conversions between UTF-8 and UTF-16. Paths travel as UTF-16 strings and become filesystem paths
 * only at the point of use. The first scratch folder asked for creates one root for the process,
 * and later ones are made under it. Folders come back ending in a separator, so a test appends a
 * file name directly.
 */
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

#include "platform/FileSystem.h"
#include "platform/TextFile.h"

namespace testfiles {

std::filesystem::path FsPath(const std::u16string& p) {
#ifdef _WIN32
  return std::filesystem::path(std::wstring(p.begin(), p.end()));
#else
  return std::filesystem::path(platform::PathToUtf8(p));
#endif
}

namespace {

std::u16string FromFs(const std::filesystem::path& p) {
#ifdef _WIN32
  std::wstring w = p.wstring();
  return std::u16string(w.begin(), w.end());
#else
  return platform::PathFromUtf8(p.string());
#endif
}

// An empty path becomes the separator alone; one that already ends in it is unchanged.
std::u16string WithSeparator(std::u16string p) {
#ifdef _WIN32
  const char16_t sep = u'\\';
#else
  const char16_t sep = u'/';
#endif
  if (p.empty() || p.back() != sep) p.push_back(sep);
  return p;
}

// One folder per test process, so that two runs of the suite on one machine
// never share files; removed at exit when every test of the process passed,
// kept for a look otherwise.
class ProcessRoot {
 public:
  ProcessRoot() {
    std::random_device rd;
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    std::uint64_t tag =
        (static_cast<std::uint64_t>(rd()) << 32) ^ rd() ^ static_cast<std::uint64_t>(stamp);
    std::error_code ec;
    // create_directories returns false for a folder that already exists, so a name in use moves on
    // to the next tag instead of being shared.
    for (int attempt = 0; attempt < 100; ++attempt, ++tag) {
      dir_ = std::filesystem::temp_directory_path() /
             ("k274-tests-" + std::to_string(tag % 1000000000000ULL));
      if (std::filesystem::create_directories(dir_, ec)) return;
    }
    throw std::runtime_error("cannot make a folder for the tests' files");
  }
  ~ProcessRoot() {
    const testing::UnitTest* unit = testing::UnitTest::GetInstance();
    if (unit && unit->Passed()) {
      // The error code overload keeps a failed removal from throwing out of the destructor.
      std::error_code ec;
      std::filesystem::remove_all(dir_, ec);
    }
  }
  ProcessRoot(const ProcessRoot&) = delete;
  ProcessRoot& operator=(const ProcessRoot&) = delete;
  const std::filesystem::path& Dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

const std::filesystem::path& RootDir() {
  static const ProcessRoot root;
  return root.Dir();
}

}  // namespace

// The counter runs through the whole process, so two calls in one test get different folders.
std::u16string FreshDir() {
  static std::atomic<int> counter{0};
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
  // Parameterised names contain slashes, which would nest folders: "Ways/SaveTextTest" becomes
  // "Ways_SaveTextTest".
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.') c = '_';
  }
  std::filesystem::path dir = RootDir() / (name + "-" + std::to_string(counter++));
  std::filesystem::create_directories(dir);
  return WithSeparator(FromFs(dir));
}

std::u16string DataDir() {
#ifdef _WIN32
  // The Linux source tree as Wine sees it, on drive Z:.
  std::string p = std::string("Z:") + K274_TEST_DATA;
  for (char& c : p) {
    if (c == '/') c = '\\';
  }
  // Each byte becomes one UTF-16 unit, which holds only for an ASCII path.
  return WithSeparator(std::u16string(p.begin(), p.end()));
#else
  return WithSeparator(platform::PathFromUtf8(K274_TEST_DATA));
#endif
}

std::u16string FileOfBytes(std::u16string_view name, std::string_view bytes) {
  std::u16string path = FreshDir() + std::u16string(name);
  WriteBytes(path, bytes);
  return path;
}

void WriteBytes(const std::u16string& path, std::string_view bytes) {
  std::ofstream f(FsPath(path), std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Whether the read succeeded is not passed on; use Exists to tell a missing file from an empty
// one.
std::string ReadBytes(const std::u16string& path) {
  std::string bytes;
  platform::ReadFileBytes(path, bytes);
  return bytes;
}

bool Exists(const std::u16string& path) {
  return std::filesystem::exists(FsPath(path));
}

std::u16string U16(std::string_view utf8) {
  platform::TextEncoding enc;
  // The byte order mark makes the decoder take the bytes as UTF-8; the encoding it reports is
  // dropped.
  std::string withBom = "\xEF\xBB\xBF" + std::string(utf8);
  return platform::DecodeText(withBom, enc);
}

std::string U8(std::u16string_view utf16) {
  return platform::EncodeUtf8(utf16);
}

// The last line is ended too: "a" and "b" give "a\r\nb\r\n", and no lines give an empty string.
std::string Lines(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

}  // namespace testfiles
