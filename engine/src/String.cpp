#include "engine/String.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "engine/NumberText.h"
namespace engine {

String* String::create(const std::string& text) {
  auto* s = new String(text);
  s->autorelease();
  return s;
}

String* String::createWithData(const unsigned char* data, size_t length) {
  return create(std::string(reinterpret_cast<const char*>(data), data ? length : 0));
}

// atoi's result is undefined past the int's range (server numbers can be
// that long); holding the value to the range keeps it defined.
int String::intValue() const {
  long long v = std::strtoll(m_text.c_str(), nullptr, 10);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}
unsigned int String::uintValue() const { return static_cast<unsigned int>(std::strtoul(m_text.c_str(), nullptr, 10)); }
long long String::int64Value() const { return std::strtoll(m_text.c_str(), nullptr, 10); }
// strtof, not a cast of strtod: a double beyond the float's range has no
// defined float value.
float String::floatValue() const { return parseFloat(m_text.c_str()); }
double String::doubleValue() const { return parseDouble(m_text.c_str()); }

bool String::boolValue() const {
  return !(m_text.empty() || m_text == "0" || m_text == "false");
}

int String::compare(const char* other) const { return std::strcmp(m_text.c_str(), other ? other : ""); }

bool String::isEqual(const Ref* other) const {
  auto* s = dynamic_cast<const String*>(other);
  return s && s->m_text == m_text;
}

}  // namespace engine
