// JsonRef: owns one reference to a JSON value and gives it back exactly once,
// when it goes or when release() hands it on, so no exit path of the client
// leaks a tree or drops one twice.
#pragma once

#include <jansson.h>

#include <utility>

class JsonRef {
 public:
  JsonRef() = default;
  // Adopts a reference the caller owns (a new value, a parse or a load result).
  explicit JsonRef(json_t* owned) : value_(owned) {}
  // Takes a reference of its own to a value someone else owns (nullptr stays nullptr).
  static JsonRef share(json_t* borrowed) { return JsonRef(json_incref(borrowed)); }
  ~JsonRef() { json_decref(value_); }
  JsonRef(JsonRef&& other) noexcept : value_(other.release()) {}
  JsonRef& operator=(JsonRef&& other) noexcept {
    reset(other.release());
    return *this;
  }
  JsonRef(const JsonRef&) = delete;
  JsonRef& operator=(const JsonRef&) = delete;

  json_t* get() const { return value_; }
  explicit operator bool() const { return value_ != nullptr; }
  // Hands the reference to the caller, who then owns it.
  json_t* release() { return std::exchange(value_, nullptr); }
  // Drops the value held, then adopts owned.
  void reset(json_t* owned = nullptr) { json_decref(std::exchange(value_, owned)); }

 private:
  json_t* value_ = nullptr;
};
