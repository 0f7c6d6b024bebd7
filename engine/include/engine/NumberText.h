// NumberText: numbers read from and written to text the same way whatever
// the process locale is. The JVM sets the locale from the environment, and
// under a comma-decimal locale the C library reads "2.5" as 2 and prints 2.5
// as "2,5"; tables, replies and plists always use a decimal point.
#pragma once
#include <string>

namespace engine {

// strtod / strtof as in the C locale: leading blanks, a sign, decimal or hex
// digits, an exponent, "inf" and "nan"; *end (when given) points past the
// number, or at text when none leads.
double parseDouble(const char* text, char** end = nullptr);
float parseFloat(const char* text, char** end = nullptr);

// The shortest text that reads back as the same double ("2.5", "1e+300").
std::string formatDouble(double value);
// Fixed notation with the given digits after the point, as "%.*f" prints in
// the C locale.
std::string formatFixed(double value, int precision);

// Sets the calling thread's locale to the C locale for the life of the
// object, for the printf family with formats given at run time.
class ClassicLocaleScope {
 public:
  ClassicLocaleScope();
  ~ClassicLocaleScope();
  ClassicLocaleScope(const ClassicLocaleScope&) = delete;
  ClassicLocaleScope& operator=(const ClassicLocaleScope&) = delete;

 private:
  void* m_previous;
};

}  // namespace engine
