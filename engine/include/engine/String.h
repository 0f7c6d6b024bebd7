// String: an immutable text object, also how numbers from the server arrive;
// the readings follow atoi/strtod (leading number, 0 when there is none; an
// integer past the int's range reads as the nearest int).
#pragma once
#include <string>

#include "engine/Ref.h"

namespace engine {

class String : public Ref {
 public:
  static String* create(const std::string& text);
  static String* createWithData(const unsigned char* data, size_t length);

  const char* getCString() const { return m_text.c_str(); }
  const std::string& getString() const { return m_text; }
  size_t length() const { return m_text.size(); }

  int intValue() const;
  unsigned int uintValue() const;
  long long int64Value() const;
  float floatValue() const;
  double doubleValue() const;
  // False for empty text, "0" and "false"; true otherwise.
  bool boolValue() const;

  int compare(const char* other) const;
  bool isEqual(const Ref* other) const;

  explicit String(std::string text) : m_text(std::move(text)) {}

 private:
  std::string m_text;
};

}  // namespace engine
