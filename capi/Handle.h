// The model behind a jwwgaibu_model handle, and the one wrapper every entry
// point of the C interface goes through: null checks, the message, and no
// exception past the boundary.
#pragma once

#include <deque>
#include <new>
#include <string>
#include <string_view>

#include "exchange/Diagnostics.h"
#include "exchange/JwwGaibu.h"
#include "jwwgaibu.h"

struct jwwgaibu_model {
  TJGdata d;
  std::string message;
  // Strings handed out since the call began; a deque keeps their addresses.
  std::deque<std::string> handed;

  jwwgaibu_status Fail(jwwgaibu_status s, std::string why) {
    message = std::move(why);
    return s;
  }
  // A string owned by the model until its next call.
  const char* Hand(std::string s) { return handed.emplace_back(std::move(s)).c_str(); }
  const char* Hand(std::u16string_view s);
};

namespace capi {

inline constexpr char kNullModel[] = "no model: the handle is null";

// Runs `body(model)` for a C entry point; a null model, and any
// exception, become a status.
template <class F>
jwwgaibu_status Call(jwwgaibu_model* m, F&& body) noexcept {
  if (m == nullptr) return JWWGAIBU_ERR_NULL;
  try {
    m->message.clear();
    m->handed.clear();
    return body(*m);
  } catch (const std::bad_alloc&) {
    m->message = "out of memory";
    return JWWGAIBU_ERR_MEMORY;
  } catch (...) {
    m->message = "an internal fault of the library";
    return JWWGAIBU_ERR_INTERNAL;
  }
}

// An operation on the model that cannot fail for its arguments.
template <class F>
jwwgaibu_status Run(jwwgaibu_model* m, F&& op) noexcept {
  return Call(m, [&](jwwgaibu_model& h) -> jwwgaibu_status {
    op(h.d);
    return JWWGAIBU_OK;
  });
}

// A pointer argument that must not be null.
inline jwwgaibu_status NeedPointer(jwwgaibu_model& m, const void* p, const char* fn,
                                   const char* what) {
  if (p != nullptr) return JWWGAIBU_OK;
  return m.Fail(JWWGAIBU_ERR_NULL, std::string(fn) + ": " + what + " is a null pointer");
}

// A report's counts and first lines, as the C struct holds them.
void CopyLosses(const jwwgaibu::Losses& from, jwwgaibu_losses& to);

// An index that must lie in [lo, hi].
jwwgaibu_status NeedIndex(jwwgaibu_model& m, const char* fn, const char* what, long long v,
                          long long lo, long long hi);

// The offset of the first byte of `s` that breaks UTF-8, or npos when it is
// well-formed (no overlong forms, surrogates or values past U+10FFFF).
std::size_t Utf8Fault(std::string_view s);

// A UTF-8 text argument as UTF-16, refused when null or ill-formed.
jwwgaibu_status TakeText(jwwgaibu_model& m, const char* s, const char* fn, const char* what,
                         std::u16string& out);

// An operation taking one UTF-8 text, which it receives as UTF-16.
template <class F>
jwwgaibu_status RunText(jwwgaibu_model* m, const char* text, const char* fn, F&& op) noexcept {
  return Call(m, [&](jwwgaibu_model& h) -> jwwgaibu_status {
    std::u16string t;
    if (jwwgaibu_status st = TakeText(h, text, fn, "the text", t)) return st;
    op(h.d, t);
    return JWWGAIBU_OK;
  });
}

}  // namespace capi
