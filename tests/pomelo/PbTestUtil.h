// Helpers shared by the protobuf suites: JSON from text, bytes as hex.
#pragma once

#include <jansson.h>

#include <string>
#include "pc_json.h"

namespace pbtest {

// Turns JSON text into jansson values and back, and bytes into hex and back, so suites can compare
// both as strings. J returns a new reference, or null on a parse error; Json takes that reference
// over and drops it when destroyed.
inline json_t* J(const std::string& text) {
  json_error_t e;
  return json_loads(text.c_str(), JSON_DECODE_ANY, &e);
}

inline std::string hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

inline std::string unhex(const std::string& text) {
  std::string out;
  // An odd last digit is ignored: "0a1" gives the single byte 0x0a.
  for (size_t i = 0; i + 1 < text.size(); i += 2) out += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
  return out;
}

inline std::string dump(const json_t* v) {
  if (!v) return "<null>";
  // Sorted keys make the text independent of insertion order.
  char* s = json_dumps(v, JSON_COMPACT | JSON_ENCODE_ANY | JSON_SORT_KEYS);
  std::string out = s ? s : "<dump failed>";
  pc_jsonp_free(s);
  return out;
}

// Owns one reference.
struct Json {
  json_t* v;
  explicit Json(json_t* value = nullptr) : v(value) {}
  explicit Json(const std::string& text) : v(J(text)) {}
  ~Json() { json_decref(v); }
  Json(const Json&) = delete;
  Json& operator=(const Json&) = delete;
  operator json_t*() const { return v; }
};

}  // namespace pbtest
