// StringUtil: formatting, trimming, replacing and splitting of texts. The
// configuration tables are split with these, and every text the player sees is
// formatted with them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

class StringUtil {
 public:
  // Formatted texts are cut to fit a buffer of this size, terminator included.
  static constexpr size_t kFormatBufferSize = 128;
  static constexpr size_t kFormatLimit = kFormatBufferSize - 1;
  static constexpr size_t kNoLimit = static_cast<size_t>(-1);

  // One argument of a checked format: an integer, a real or a text. A text
  // argument points into the caller's string, so a list of them must not
  // outlive the strings it was made from.
  class Arg {
   public:
    enum class Kind { Int, Real, Text };

    template <class T, typename std::enable_if<std::is_integral<T>::value, int>::type = 0>
    Arg(T value) : m_kind(Kind::Int), m_int(static_cast<long long>(value)) {}  // NOLINT: implicit by design
    Arg(double value) : m_kind(Kind::Real), m_real(value) {}                   // NOLINT
    Arg(float value) : m_kind(Kind::Real), m_real(value) {}                    // NOLINT
    Arg(const char* text) : m_kind(Kind::Text), m_text(text ? text : "") {}    // NOLINT
    Arg(char* text) : Arg(static_cast<const char*>(text)) {}                     // NOLINT
    Arg(const std::string& text) : m_kind(Kind::Text), m_text(text.c_str()) {}  // NOLINT
    // Pointers other than texts have no conversion a data file may ask for.
    template <class T>
    Arg(T* pointer) = delete;

    Kind kind() const { return m_kind; }
    long long intValue() const { return m_int; }
    double realValue() const { return m_real; }
    const char* textValue() const { return m_text; }

   private:
    Kind m_kind;
    long long m_int = 0;
    double m_real = 0;
    const char* m_text = "";
  };

  // printf-style formatting for formats written in the code (the compiler
  // checks them); the result is cut to kFormatLimit bytes, never inside a
  // UTF-8 character.
  static std::string stringWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

  // Formatting for formats that come from data files (localised texts,
  // tables). Accepts %d %i %u %o %x %X %c for integers, %f %F %e %E %g %G %a %A
  // for reals, %s for texts and %%, with flags, widths and precisions given as
  // digits (at most 3 each); refuses anything else (%n, %p, %*d, %1$d, ...), a
  // conversion whose argument is of another kind, and a count of arguments
  // that differs from the count of conversions. On refusal out is empty and
  // the result false. The text is cut to maxBytes, never inside a character.
  static bool formatChecked(std::string& out, const std::string& format, const std::vector<Arg>& args,
                            size_t maxBytes = kFormatLimit);
  // The same, empty on refusal.
  template <class... A>
  static std::string format(const std::string& fmt, const A&... args) {
    std::string out;
    formatChecked(out, fmt, {Arg(args)...});
    return out;
  }

  // Cuts text to at most maxBytes without splitting a UTF-8 character.
  static void truncateUtf8(std::string& text, size_t maxBytes);

  static std::string stringByInt(int value);
  // Removes leading and trailing spaces (the space character only) in place.
  static std::string& trim(std::string& text);
  // Every non-overlapping occurrence, left to right; an empty pattern changes nothing.
  static std::string replace(const std::string& source, const std::string& pattern, const std::string& replacement);

  // Integers read one after another, each optionally followed by the
  // separator; reading stops at the first thing that is not a number.
  static std::vector<int> getIntArrayFromStrSeparatedByChar(const std::string& text, char separator);
  // Occurrences + 1 pieces, empty pieces kept; an empty separator gives the whole text.
  static std::vector<std::string> getStrArrayFromStrSeparatedByStr(const std::string& text,
                                                                   const std::string& separator);
  // Split at "\r\n" when the text holds a carriage return anywhere, else at "\n".
  static std::vector<std::string> getStrArrayFromStrSeparatedEndLine(const std::string& text);
};
