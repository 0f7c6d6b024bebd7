#include "engine/String.h"

#include <cstdlib>
#include <cstring>

namespace engine {

String* String::create(const std::string& text) {
  auto* s = new String(text);
  s->autorelease();
  return s;
}

String* String::createWithData(const unsigned char* data, size_t length) {
  return create(std::string(reinterpret_cast<const char*>(data), data ? length : 0));
}

int String::intValue() const { return std::atoi(m_text.c_str()); }
unsigned int String::uintValue() const { return static_cast<unsigned int>(std::strtoul(m_text.c_str(), nullptr, 10)); }
long long String::int64Value() const { return std::strtoll(m_text.c_str(), nullptr, 10); }
float String::floatValue() const { return static_cast<float>(std::strtod(m_text.c_str(), nullptr)); }
double String::doubleValue() const { return std::strtod(m_text.c_str(), nullptr); }

bool String::boolValue() const {
  return !(m_text.empty() || m_text == "0" || m_text == "false");
}

int String::compare(const char* other) const { return std::strcmp(m_text.c_str(), other ? other : ""); }

bool String::isEqual(const Ref* other) const {
  auto* s = dynamic_cast<const String*>(other);
  return s && s->m_text == m_text;
}

}  // namespace engine
