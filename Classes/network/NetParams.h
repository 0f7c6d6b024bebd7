// NetParams: builds one request's parameter dictionary, key by key, in the
// engine's containers (integers, booleans, texts, arrays, objects), so each
// request method reads as the list of its keys.
#pragma once
#include <string>
#include <vector>

namespace engine {
class Array;
class Dictionary;
class Ref;
}  // namespace engine

class NetParams {
 public:
  NetParams();

  NetParams& set(const char* key, int value);
  NetParams& set(const char* key, bool value);
  NetParams& set(const char* key, const std::string& value);
  // Without this overload a literal would choose the bool one.
  NetParams& set(const char* key, const char* value) { return set(key, std::string(value ? value : "")); }
  // Arrays and objects; a null value leaves the key out.
  NetParams& set(const char* key, engine::Ref* value);
  NetParams& setIntArray(const char* key, const std::vector<int>& values);

  engine::Dictionary* get() const { return dict_; }

 private:
  engine::Dictionary* dict_;
};
