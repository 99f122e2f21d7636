// A small JSON reader for tests that check machine-readable reports: it
// takes the whole grammar and fails on anything else.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testjson {

// The kind tells which field holds the value: b, n, s, items or members. A fresh Value is Null,
// and the lookups below give that same state for something absent.
struct Value {
  enum Kind { Null, Bool, Number, String, Array, Object } kind = Null;
  bool b = false;
  double n = 0;
  std::string s;
  std::vector<Value> items;
  std::map<std::string, Value> members;

  // Member `key` of an object; a null value when there is none.
  const Value& operator[](const std::string& key) const {
    // Static because the caller gets a reference, which must outlive the call. Chained lookups
    // through a missing member thus end in a Null value.
    static const Value none;
    const auto it = members.find(key);
    return it == members.end() ? none : it->second;
  }
  const Value& operator[](size_t i) const {
    static const Value none;
    return i < items.size() ? items[i] : none;
  }
  // Tells a missing member from one that is present with the value null, which operator[] both
  // returns as Null.
  bool Has(const std::string& key) const { return members.count(key) > 0; }
};

// Recursive descent over the view, with i_ at the next unread character and never past the end. A
// method that returns false may have moved i_ and half filled its output, so Parse drops the whole
// value on failure.
class Parser {
 public:
  explicit Parser(std::string_view text) : t_(text) {}
  std::optional<Value> Parse() {
    Value v;
    if (!ParseValue(v)) return std::nullopt;
    Blank();
    // Only blanks may follow the value: "1 2" stops at the 2 and gives nullopt.
    if (i_ != t_.size()) return std::nullopt;
    return v;
  }

 private:
  void Blank() {
    while (i_ < t_.size() &&
           (t_[i_] == ' ' || t_[i_] == '\n' || t_[i_] == '\r' || t_[i_] == '\t')) {
      ++i_;
    }
  }
  bool Eat(char c) {
    Blank();
    if (i_ < t_.size() && t_[i_] == c) return ++i_, true;
    return false;
  }
  bool Word(std::string_view w) {
    // substr cuts at the end of the text, so a shorter rest compares unequal.
    if (t_.substr(i_, w.size()) != w) return false;
    i_ += w.size();
    return true;
  }
  bool ParseString(std::string& out) {
    if (!Eat('"')) return false;
    while (i_ < t_.size() && t_[i_] != '"') {
      const char c = t_[i_++];
      // Without the cast, a signed char would make UTF-8 bytes from 0x80 up negative and refuse
      // them as control characters.
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (i_ >= t_.size()) return false;
      const char e = t_[i_++];
      switch (e) {
        case '"':
        case '\\':
        case '/':
          out += e;
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          if (i_ + 4 > t_.size()) return false;
          const unsigned long cp = std::stoul(std::string(t_.substr(i_, 4)), nullptr, 16);
          i_ += 4;
          if (cp < 0x80) {
            out += static_cast<char>(cp);
          } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
          } else {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
          }
          break;
        }
        default:
          return false;
      }
    }
    // The loop also ends when the text runs out; then there is no quote to eat and the string is
    // refused.
    return Eat('"');
  }
  bool ParseValue(Value& v) {
    Blank();
    if (i_ >= t_.size()) return false;
    const char c = t_[i_];
    if (c == '{') {
      ++i_;
      v.kind = Value::Object;
      // Emptiness is tested before the loop, because the loop wants a member after each comma and
      // so refuses {"a":1,}.
      if (Eat('}')) return true;
      do {
        std::string key;
        Blank();
        if (!ParseString(key) || !Eat(':')) return false;
        if (!ParseValue(v.members[key])) return false;
      } while (Eat(','));
      return Eat('}');
    }
    if (c == '[') {
      ++i_;
      v.kind = Value::Array;
      if (Eat(']')) return true;
      do {
        // The element is added first and filled in place; nested arrays grow their own items, so
        // the reference stays good.
        v.items.emplace_back();
        if (!ParseValue(v.items.back())) return false;
      } while (Eat(','));
      return Eat(']');
    }
    if (c == '"') {
      v.kind = Value::String;
      return ParseString(v.s);
    }
    if (Word("true")) return v.kind = Value::Bool, v.b = true, true;
    if (Word("false")) return v.kind = Value::Bool, true;
    if (Word("null")) return true;
    const size_t start = i_;
    while (i_ < t_.size() &&
           std::string_view("+-0123456789.eE").find(t_[i_]) != std::string_view::npos) {
      ++i_;
    }
    if (start == i_) return false;
    v.kind = Value::Number;
    size_t used = 0;
    v.n = std::stod(std::string(t_.substr(start, i_ - start)), &used);
    // All gathered characters must belong to the number: "1-2" gathers three, stod uses one, and
    // the value is refused.
    return used == i_ - start;
  }
  std::string_view t_;
  size_t i_ = 0;
};

inline std::optional<Value> Parse(std::string_view text) {
  return Parser(text).Parse();
}

}  // namespace testjson
