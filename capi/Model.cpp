// The handle's life, loading and saving with their reports, the version
// and the messages.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include "capi/Handle.h"
#include "exchange/Diagnostics.h"
#include "exchange/JwwTool.h"

#ifndef JWWGAIBU_VERSION
#error "JWWGAIBU_VERSION must name the release"
#endif

namespace fs = std::filesystem;

// Creates and frees the handle, moves its data to and from files, and holds the shared checks that
// entry points use on their arguments. Loading and saving follow one path: TakeText checks the
// file name, the library does the work and returns a report, the report is copied out, and only
// then is failure turned into a status. The file system is asked for a reason only after a
// failure, to word the message. jwwgaibu_new comes before the calls that need a model, and
// jwwgaibu_free ends the life of the handle and its strings.
const char* jwwgaibu_model::Hand(std::u16string_view s) {
  return Hand(jwwgaibu::ToUtf8(s));
}

namespace capi {

void CopyLosses(const jwwgaibu::Losses& from, jwwgaibu_losses& to) {
  // Clears a reused struct, so lines from an earlier report do not linger past first_count.
  to = jwwgaibu_losses{};
  to.count = from.count;
  // At most five line numbers are copied while `count` keeps the full figure: with seven lines
  // held, first_count is 5.
  const std::size_t n = std::min<std::size_t>(from.firstLines.size(), 5);
  to.first_count = static_cast<int32_t>(n);
  for (std::size_t k = 0; k < n; ++k) to.first_lines[k] = from.firstLines[k];
}

jwwgaibu_status NeedIndex(jwwgaibu_model& m, const char* fn, const char* what, long long v,
                          long long lo, long long hi) {
  if (v >= lo && v <= hi) return JWWGAIBU_OK;
  std::string why = std::string(fn) + ": " + what + " " + std::to_string(v) + " is out of range";
  // An empty range has hi below lo, where printing the bounds would give something like "0 to -1".
  why +=
      hi < lo ? " (there are none)" : " (" + std::to_string(lo) + " to " + std::to_string(hi) + ")";
  return m.Fail(JWWGAIBU_ERR_RANGE, std::move(why));
}

// Walks one sequence at a time. The lead byte sets the length and the range of the second byte,
// and a fault is reported at the lead byte, not at the byte that broke it.
std::size_t Utf8Fault(std::string_view s) {
  const auto* b = reinterpret_cast<const unsigned char*>(s.data());
  const std::size_t n = s.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned c = b[i];
    std::size_t len = 0;
    // E2 82 AC passes with these defaults, while ED A0 80 fails because ED lowers hi to 9F.
    unsigned lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
    if (c < 0x80) {
      ++i;
      continue;
    }
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      if (c == 0xE0) lo = 0xA0;  // overlong
      if (c == 0xED) hi = 0x9F;  // surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      if (c == 0xF0) lo = 0x90;  // overlong
      if (c == 0xF4) hi = 0x8F;  // past U+10FFFF
    } else {
      return i;
    }
    // The length test must come first, as it keeps the reads inside the text. For 41 E3 81, i is 1
    // and 1 + 3 exceeds 3, so the result is 1.
    if (i + len > n || b[i + 1] < lo || b[i + 1] > hi) return i;
    for (std::size_t k = 2; k < len; ++k) {
      if ((b[i + k] & 0xC0) != 0x80) return i;
    }
    i += len;
  }
  return std::string_view::npos;
}

jwwgaibu_status TakeText(jwwgaibu_model& m, const char* s, const char* fn, const char* what,
                         std::u16string& out) {
  // Must precede the string_view, which cannot be built from a null pointer.
  if (jwwgaibu_status st = NeedPointer(m, s, fn, what); st != JWWGAIBU_OK) return st;
  const std::string_view v(s);
  if (const std::size_t at = Utf8Fault(v); at != std::string_view::npos) {
    return m.Fail(JWWGAIBU_ERR_UTF8, std::string(fn) + ": " + what +
                                         " is not UTF-8 (an ill-formed sequence at byte " +
                                         std::to_string(at) + ")");
  }
  out = jwwgaibu::FromUtf8(v);
  return JWWGAIBU_OK;
}

}  // namespace capi

namespace {

using capi::Call;

// Going through u8string makes the path read the bytes as UTF-8 on every platform, not in the
// system's narrow encoding.
fs::path FsPath(const std::string& utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

// Why a file that the library could not read is not readable.
std::string WhyUnreadable(const std::string& path) {
  // With an error_code, status does not throw; failures other than a missing file fall through to
  // the general answer.
  std::error_code ec;
  const fs::file_status st = fs::status(FsPath(path), ec);
  if (st.type() == fs::file_type::not_found) return "no such file";
  if (st.type() == fs::file_type::directory) return "it is a folder";
  return "it cannot be opened for reading";
}

std::string WhyUnwritable(const std::string& path) {
  std::error_code ec;
  const fs::path p = FsPath(path);
  if (fs::is_directory(p, ec)) return "it is a folder";
  // A bare file name has an empty parent path, so the current folder is checked in its place.
  const fs::path dir = p.has_parent_path() ? p.parent_path() : fs::path(".");
  if (!fs::is_directory(dir, ec)) return "its folder does not exist";
  return "it or its folder cannot be written";
}

}  // namespace

extern "C" {

const char* jwwgaibu_version(void) {
  return JWWGAIBU_VERSION;
}

const char* jwwgaibu_status_text(jwwgaibu_status s) {
  switch (s) {
    case JWWGAIBU_OK:
      return "success";
    case JWWGAIBU_ERR_NULL:
      return "null handle or pointer";
    case JWWGAIBU_ERR_RANGE:
      return "index out of range";
    case JWWGAIBU_ERR_UTF8:
      return "text not UTF-8";
    case JWWGAIBU_ERR_READ:
      return "file cannot be read";
    case JWWGAIBU_ERR_WRITE:
      return "file cannot be written";
    case JWWGAIBU_ERR_MEMORY:
      return "out of memory";
    case JWWGAIBU_ERR_INTERNAL:
      return "internal fault";
    // C callers can pass any integer, so values outside the enumeration get a text too.
    default:
      return "unknown status";
  }
}

// Does not go through Call, so reading the message leaves it in place; the pointer should not be
// kept across later calls on the model.
const char* jwwgaibu_message(const jwwgaibu_model* m) {
  return m == nullptr ? capi::kNullModel : m->message.c_str();
}

// There is no model to hold a message yet, so the status alone tells the reason, and *out stays
// null on failure.
jwwgaibu_status jwwgaibu_new(jwwgaibu_model** out) {
  if (out == nullptr) return JWWGAIBU_ERR_NULL;
  *out = nullptr;
  try {
    *out = std::make_unique<jwwgaibu_model>().release();
    return JWWGAIBU_OK;
  } catch (const std::bad_alloc&) {
    return JWWGAIBU_ERR_MEMORY;
  } catch (...) {
    return JWWGAIBU_ERR_INTERNAL;
  }
}

// A null handle is accepted and does nothing.
void jwwgaibu_free(jwwgaibu_model* m) {
  // Taking the handle back from the caller is the one ownership transfer.
  const std::unique_ptr<jwwgaibu_model> owned(m);
}

jwwgaibu_status jwwgaibu_data_init(jwwgaibu_model* m) {
  return Call(m, [](jwwgaibu_model& h) -> jwwgaibu_status {
    h.d.DataInit();
    return JWWGAIBU_OK;
  });
}

jwwgaibu_status jwwgaibu_exchange_file_path(jwwgaibu_model* m, const char** out) {
  return Call(m, [&](jwwgaibu_model& h) -> jwwgaibu_status {
    if (auto st = capi::NeedPointer(h, out, "jwwgaibu_exchange_file_path", "out")) return st;
    *out = h.Hand(jwwgaibu::ExchangeFilePath());
    return JWWGAIBU_OK;
  });
}

jwwgaibu_status jwwgaibu_load(jwwgaibu_model* m, const char* path, jwwgaibu_load_report* report) {
  return Call(m, [&](jwwgaibu_model& h) -> jwwgaibu_status {
    std::u16string fn;
    if (auto st = capi::TakeText(h, path, "jwwgaibu_load", "the file name", fn)) return st;
    const jwwgaibu::LoadReport r = jwwgaibu::OpenTempFileReporting(h.d, fn);
    // The report is optional, and it is filled before `found` is tested, so a failed read still
    // yields one. A refused file name returns earlier and leaves it untouched.
    if (report != nullptr) {
      report->found = r.found ? 1 : 0;
      capi::CopyLosses(r.unknownLines, report->unknown_lines);
      capi::CopyLosses(r.undecodedBytes, report->undecoded_bytes);
      capi::CopyLosses(r.fractionalIntegers, report->fractional_integers);
      report->text = h.Hand(jwwgaibu::ReportText(r));
    }
    if (!r.found) {
      return h.Fail(JWWGAIBU_ERR_READ,
                    "cannot read " + std::string(path) + ": " + WhyUnreadable(path));
    }
    return JWWGAIBU_OK;
  });
}

jwwgaibu_status jwwgaibu_save(jwwgaibu_model* m, const char* path, jwwgaibu_save_report* report) {
  return Call(m, [&](jwwgaibu_model& h) -> jwwgaibu_status {
    std::u16string fn;
    if (auto st = capi::TakeText(h, path, "jwwgaibu_save", "the file name", fn)) return st;
    const jwwgaibu::SaveReport r = jwwgaibu::SaveTempFileReporting(h.d, fn);
    if (report != nullptr) {
      report->saved = r.saved ? 1 : 0;
      capi::CopyLosses(r.unwritable, report->unwritable);
      capi::CopyLosses(r.blocksLeftOut, report->blocks_left_out);
      // Belongs to the handle and is released by the next call on it, so the report's text does
      // not live as long as the caller's struct.
      report->text = h.Hand(jwwgaibu::ReportText(r));
    }
    if (!r.saved) {
      return h.Fail(JWWGAIBU_ERR_WRITE,
                    "cannot write " + std::string(path) + ": " + WhyUnwritable(path));
    }
    return JWWGAIBU_OK;
  });
}

}  // extern "C"
