#include "engine/NumberText.h"

#include <locale.h>
#include <stdlib.h>

#include <charconv>
#include <cstdio>
#include <system_error>

namespace engine {

namespace {

// Made once and never freed: every thread may use it until the process ends.
locale_t classicLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return locale;
}

}  // namespace

double parseDouble(const char* text, char** end) { return strtod_l(text, end, classicLocale()); }

float parseFloat(const char* text, char** end) { return strtof_l(text, end, classicLocale()); }

std::string formatDouble(double value) {
  char buffer[64];
  std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
  return r.ec == std::errc() ? std::string(buffer, r.ptr) : std::string("0");
}

std::string formatFixed(double value, int precision) {
  if (precision < 0) precision = 0;
  // A double has at most 309 integer digits; the bound keeps the buffer finite.
  if (precision > 100) precision = 100;
  char buffer[512];
  std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
  return r.ec == std::errc() ? std::string(buffer, r.ptr) : std::string("0");
}

ClassicLocaleScope::ClassicLocaleScope() : m_previous(uselocale(classicLocale())) {}

ClassicLocaleScope::~ClassicLocaleScope() { uselocale(static_cast<locale_t>(m_previous)); }

}  // namespace engine
