#include "data/model/WireValue.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/Array.h"
#include "engine/Bool.h"
#include "engine/Dictionary.h"
#include "engine/Double.h"
#include "engine/Integer.h"
#include "engine/NumberText.h"
#include "engine/String.h"

int WireValue::clampToInt(long long v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

// Kinds it does not know, such as containers, count as 0.
long long WireValue::toInt64(const engine::Ref* value) {
  if (!value) return 0;
  if (auto* s = dynamic_cast<const engine::String*>(value)) {
    long long v = std::strtoll(s->getCString(), nullptr, 10);
    return v;  // strtoll saturates at the long long range
  }
  if (auto* i = dynamic_cast<const engine::Integer*>(value)) return i->getValue();
  if (auto* d = dynamic_cast<const engine::Double*>(value)) {
    double x = d->getValue();
    if (std::isnan(x)) return 0;
    // Casting a double outside the long long range is undefined; the limit lies just under 2^63,
    // about 9.223e18, so what passes fits.
    if (x >= 9.2e18) return LLONG_MAX;
    if (x <= -9.2e18) return LLONG_MIN;
    // Drops the fraction towards zero: 2.9 becomes 2 and -2.9 becomes -2.
    return static_cast<long long>(x);
  }
  if (auto* b = dynamic_cast<const engine::Bool*>(value)) return b->getValue() ? 1 : 0;
  return 0;
}

int WireValue::toInt(const engine::Ref* value) { return clampToInt(toInt64(value)); }

double WireValue::toDouble(const engine::Ref* value) {
  if (!value) return 0;
  if (auto* s = dynamic_cast<const engine::String*>(value)) {
    double v = engine::parseDouble(s->getCString());
    // Keeps NaN and infinity from spreading into later arithmetic.
    return std::isfinite(v) ? v : 0;
  }
  if (auto* d = dynamic_cast<const engine::Double*>(value)) {
    return std::isfinite(d->getValue()) ? d->getValue() : 0;
  }
  return static_cast<double>(toInt64(value));
}

// Text "1" is true, while "2" and "true" are false.
bool WireValue::toBool(const engine::Ref* value) {
  if (auto* b = dynamic_cast<const engine::Bool*>(value)) return b->getValue();
  return toInt64(value) == 1;
}

// Only text and integers convert; a Double or Bool gives an empty string.
std::string WireValue::toString(const engine::Ref* value) {
  if (auto* s = dynamic_cast<const engine::String*>(value)) return s->getString();
  if (auto* i = dynamic_cast<const engine::Integer*>(value)) return std::to_string(i->getValue());
  return std::string();
}

bool WireValue::parseDecimalKey(const std::string& text, int& out) {
  if (text.empty()) return false;
  size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
  if (i == text.size()) return false;
  long long v = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
    // Stopping one past INT_MAX lets -2147483648 through to the sign step and keeps v from
    // overflowing on long digit runs.
    if (v > static_cast<long long>(INT_MAX) + 1) return false;
  }
  if (text[0] == '-') v = -v;
  // Catches +2147483648, which the loop let pass.
  if (v > INT_MAX || v < INT_MIN) return false;
  out = static_cast<int>(v);
  return true;
}

bool WireValue::readInt(const engine::Dictionary* dict, const char* key, int& out) {
  const engine::Ref* v = dict ? dict->objectForKey(std::string(key)) : nullptr;
  if (!v) return false;
  out = toInt(v);
  return true;
}

bool WireValue::readDouble(const engine::Dictionary* dict, const char* key, double& out) {
  const engine::Ref* v = dict ? dict->objectForKey(std::string(key)) : nullptr;
  if (!v) return false;
  out = toDouble(v);
  return true;
}

bool WireValue::readBool(const engine::Dictionary* dict, const char* key, bool& out) {
  const engine::Ref* v = dict ? dict->objectForKey(std::string(key)) : nullptr;
  if (!v) return false;
  out = toBool(v);
  return true;
}

bool WireValue::readString(const engine::Dictionary* dict, const char* key, std::string& out) {
  const engine::Ref* v = dict ? dict->objectForKey(std::string(key)) : nullptr;
  if (!v) return false;
  out = toString(v);
  return true;
}

engine::Dictionary* WireValue::dictForKey(const engine::Dictionary* dict, const char* key) {
  return dict ? dynamic_cast<engine::Dictionary*>(dict->objectForKey(std::string(key))) : nullptr;
}

engine::Array* WireValue::arrayForKey(const engine::Dictionary* dict, const char* key) {
  return dict ? dynamic_cast<engine::Array*>(dict->objectForKey(std::string(key))) : nullptr;
}
