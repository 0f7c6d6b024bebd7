// WireValue: reads numbers and flags out of the engine containers that replies
// arrive in. The server sends numbers as text objects, but a number, a boolean
// or a missing value must never crash a reader, so every form is accepted.
#pragma once
#include <string>

namespace engine {
class Ref;
class Dictionary;
class Array;
}  // namespace engine

class WireValue {
 public:
  // Text is read as a leading decimal number (0 when there is none) and
  // clamped to the int range; Integer, Double and Bool objects give their value.
  static int toInt(const engine::Ref* value);
  static long long toInt64(const engine::Ref* value);
  static double toDouble(const engine::Ref* value);
  // A Bool gives its value; anything else is true when its integer value is 1.
  static bool toBool(const engine::Ref* value);
  static std::string toString(const engine::Ref* value);
  // Offsets and differences of wire numbers are done in 64 bits and held to
  // the int range here, so an extreme reply cannot overflow them.
  static int clampToInt(long long value);

  // Decimal text only (optional sign, digits, nothing else, within int range).
  static bool parseDecimalKey(const std::string& text, int& out);

  // Key lookups that leave `out` untouched when the key is absent.
  static bool readInt(const engine::Dictionary* dict, const char* key, int& out);
  static bool readDouble(const engine::Dictionary* dict, const char* key, double& out);
  static bool readBool(const engine::Dictionary* dict, const char* key, bool& out);
  static bool readString(const engine::Dictionary* dict, const char* key, std::string& out);

  // The value when present and of the container kind, else null.
  static engine::Dictionary* dictForKey(const engine::Dictionary* dict, const char* key);
  static engine::Array* arrayForKey(const engine::Dictionary* dict, const char* key);
};
