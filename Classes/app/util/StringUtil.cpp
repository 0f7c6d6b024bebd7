/*
 * Formats, cuts, trims, replaces and splits byte strings, minding UTF-8 only where a text is cut.
 * Formats written in the code go straight to vsnprintf; formats from data go through
 * formatChecked, which parses each conversion, matches it with the next argument and formats it by
 * kind. Both print numbers under the classic locale and cut long results with truncateUtf8, unless
 * formatChecked is given kNoLimit. The functions keep no state between calls.
 */
#include "app/util/StringUtil.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/Log.h"
#include "engine/NumberText.h"

namespace {

// strchr also finds the terminator, and a format from a file may hold a NUL.
bool inSet(const char* set, char c) { return c != '\0' && std::strchr(set, c) != nullptr; }

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The high bits of the lead byte give the length: 0x41 gives 1, 0xE4 gives 3.
size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;  // a stray byte stands for itself
}

// Widths and precisions above this are refused: a data file has no business
// asking for kilobytes of padding.
constexpr int kMaxFieldDigits = 3;

// The pieces stay text so that a new specification can be joined from them: "%-5.2f" gives flags
// "-", width "5", precision "2" and letter 'f'.
struct Conversion {
  std::string flags;
  std::string width;
  std::string precision;  // without the dot; hasPrecision tells "%.f" from "%f"
  bool hasPrecision = false;
  std::string length;
  char letter = 0;
};

// Reads one conversion after its '%'; false when it is not one we accept.
bool parseConversion(const std::string& f, size_t& i, Conversion& conv) {
  while (i < f.size() && inSet("-+ #0", f[i])) conv.flags.push_back(f[i++]);
  while (i < f.size() && f[i] >= '0' && f[i] <= '9') conv.width.push_back(f[i++]);
  // The limit counts digits, so 999 passes and 1000 is refused. Leading zeros of a width do not
  // count, as the flag loop has already taken them.
  if (conv.width.size() > kMaxFieldDigits) return false;
  if (i < f.size() && f[i] == '.') {
    ++i;
    conv.hasPrecision = true;
    while (i < f.size() && f[i] >= '0' && f[i] <= '9') conv.precision.push_back(f[i++]);
    if (conv.precision.size() > kMaxFieldDigits) return false;
  }
  // The two-letter lengths must come before "h" and "l": otherwise "hhd" would match "h" and leave
  // the second h as the conversion letter.
  static const char* const kLengths[] = {"hh", "ll", "h", "l", "j", "z", "t", "L"};
  for (const char* len : kLengths) {
    size_t n = std::strlen(len);
    if (f.compare(i, n, len) == 0) {
      conv.length = len;
      i += n;
      break;
    }
  }
  if (i >= f.size()) return false;
  conv.letter = f[i++];
  return true;
}

bool isIntConversion(char c) { return inSet("diuoxXc", c); }
bool isRealConversion(char c) { return inSet("fFeEgGaA", c); }

// Prints in two passes, one to measure and one to write. The specification must take exactly one
// argument, a double when real is set and a long long otherwise, because snprintf reads it on
// trust.
std::string runSnprintf(const std::string& conv, long long i, double d, bool real) {
  // The game's texts print reals with a decimal point under any process locale.
  engine::ClassicLocaleScope classic;
  int n = real ? std::snprintf(nullptr, 0, conv.c_str(), d) : std::snprintf(nullptr, 0, conv.c_str(), i);
  // Zero is not an error: a precision of 0 prints the integer 0 as nothing.
  if (n <= 0) return std::string();
  std::string out(static_cast<size_t>(n) + 1, '\0');
  if (real) {
    std::snprintf(&out[0], out.size(), conv.c_str(), d);
  } else {
    std::snprintf(&out[0], out.size(), conv.c_str(), i);
  }
  out.resize(static_cast<size_t>(n));
  return out;
}

// The value is passed as a long long, so the written length is replaced by "ll" and its narrowing
// is done here first: "%hhd" with 300 prints 44.
std::string formatInt(const Conversion& s, long long value) {
  char c = s.letter;
  std::string base = "%" + s.flags + s.width + (s.hasPrecision ? "." + s.precision : "");
  if (c == 'd' || c == 'i') {
    if (s.length == "hh") value = static_cast<signed char>(value);
    if (s.length == "h") value = static_cast<short>(value);
    return runSnprintf(base + "lld", value, 0, false);
  }
  // Unsigned conversions see a negative value as C would for the given length.
  unsigned long long u = static_cast<unsigned long long>(value);
  // Without a length, a value that fits 32 bits is narrowed to them, so "%x" of -1 prints
  // ffffffff; "%llx" prints sixteen f's. Larger values keep all 64 bits.
  if (s.length == "hh") u = static_cast<unsigned char>(value);
  else if (s.length == "h") u = static_cast<unsigned short>(value);
  else if (s.length.empty() && value >= INT32_MIN && value <= UINT32_MAX) u = static_cast<unsigned int>(value);
  return runSnprintf(base + "ll" + c, static_cast<long long>(u), 0, false);
}

// Width and precision count bytes, so a three-byte character takes three places of the width.
// Padding is spaces, and '-' is the one flag that matters: "%-5s" with "ab" gives "ab" and three
// spaces.
std::string formatText(const Conversion& s, const char* text) {
  std::string t(text);
  if (s.hasPrecision) StringUtil::truncateUtf8(t, static_cast<size_t>(std::atoi(s.precision.c_str())));
  size_t width = s.width.empty() ? 0 : static_cast<size_t>(std::atoi(s.width.c_str()));
  if (t.size() < width) {
    std::string pad(width - t.size(), ' ');
    t = s.flags.find('-') != std::string::npos ? t + pad : pad + t;
  }
  return t;
}

}  // namespace

// With "a" and a three-byte character cut at 3, byte 3 is a continuation, the search steps back to
// 1, and since 1 + 3 is past 3 only "a" remains.
void StringUtil::truncateUtf8(std::string& text, size_t maxBytes) {
  if (text.size() <= maxBytes) return;
  size_t cut = maxBytes;
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  // Step back to the start of the character the cut falls in (at most three
  // continuation bytes), and drop that character when it does not fit.
  size_t start = cut;
  for (int back = 0; back < 3 && start > 0 && isContinuation(s[start]); ++back) --start;
  // If no lead byte was found the text is not valid UTF-8, and the cut stays at the byte limit.
  if (!isContinuation(s[start]) && start + sequenceLength(s[start]) > cut) cut = start;
  text.resize(cut);
}

std::string StringUtil::stringWithFormat(const char* format, ...) {
  if (!format) return std::string();
  char buffer[kFormatBufferSize] = {};
  engine::ClassicLocaleScope classic;
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (n < 0) return std::string();
  std::string out(buffer);
  // n is the length the whole text needs, not the bytes written: 127 fit the buffer, 128 take the
  // second pass.
  if (static_cast<size_t>(n) > kFormatLimit) {
    // vsnprintf cut at a byte count; redo the cut at a character boundary.
    std::string whole(static_cast<size_t>(n) + 1, '\0');
    va_start(args, format);
    std::vsnprintf(&whole[0], whole.size(), format, args);
    va_end(args);
    whole.resize(static_cast<size_t>(n));
    truncateUtf8(whole, kFormatLimit);
    out.swap(whole);
  }
  return out;
}

// Arguments are used in order, one for each conversion: "%d/%s" with 3 and "ab" gives "3/ab", with
// 3 alone it is refused. out is cleared before format is read, so format must not be the same
// string and no text argument may point into it.
bool StringUtil::formatChecked(std::string& out, const std::string& format, const std::vector<Arg>& args,
                               size_t maxBytes) {
  out.clear();
  std::string result;
  auto next = args.begin();
  const char* refusal = nullptr;
  for (size_t i = 0; i < format.size() && !refusal;) {
    char ch = format[i];
    if (ch != '%') {
      result.push_back(ch);
      ++i;
      continue;
    }
    ++i;
    if (i < format.size() && format[i] == '%') {
      result.push_back('%');
      ++i;
      continue;
    }
    Conversion conv;
    if (!parseConversion(format, i, conv)) {
      refusal = "unsupported conversion";
      break;
    }
    if (next == args.end()) {
      refusal = "more conversions than arguments";
      break;
    }
    const Arg& arg = *next++;
    char c = conv.letter;
    if (isIntConversion(c)) {
      if (arg.kind() != Arg::Kind::Int || conv.length == "L") {
        refusal = "integer conversion without an integer";
      } else if (conv.flags.find('#') != std::string::npos && inSet("diuc", c)) {
        refusal = "alternate form of a decimal or character";
      } else if (c == 'c') {
        // Only a whole character: a byte above 0x7F alone is not UTF-8.
        if (!conv.length.empty() || arg.intValue() < 1 || arg.intValue() > 0x7F) {
          refusal = "character outside ASCII";
        } else {
          result += formatText(conv, std::string(1, static_cast<char>(arg.intValue())).c_str());
        }
      } else {
        result += formatInt(conv, arg.intValue());
      }
    } else if (isRealConversion(c)) {
      if (arg.kind() != Arg::Kind::Real || (!conv.length.empty() && conv.length != "l" && conv.length != "L")) {
        refusal = "real conversion without a real";
      } else {
        // The length is left out because the argument is a double; an "L" passed on would make
        // snprintf read a long double.
        std::string base = "%" + conv.flags + conv.width + (conv.hasPrecision ? "." + conv.precision : "") + c;
        result += runSnprintf(base, 0, arg.realValue(), true);
      }
    } else if (c == 's') {
      if (arg.kind() != Arg::Kind::Text || !conv.length.empty()) {
        refusal = "text conversion without a text";
      } else {
        result += formatText(conv, arg.textValue());
      }
    } else {
      refusal = "unsupported conversion";
    }
  }
  if (!refusal && next != args.end()) refusal = "more arguments than conversions";
  if (refusal) {
    engine::log("StringUtil: refused format \"%s\": %s", format.c_str(), refusal);
    return false;
  }
  if (maxBytes != kNoLimit) truncateUtf8(result, maxBytes);
  out.swap(result);
  return true;
}

std::string StringUtil::stringByInt(int value) { return std::to_string(value); }

std::string& StringUtil::trim(std::string& text) {
  size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) {
    text.clear();
    return text;
  }
  size_t end = text.find_last_not_of(' ');
  text = text.substr(begin, end - begin + 1);
  return text;
}

// The search goes on in source after each match, so inserted text is never matched again and the
// loop ends even when the replacement holds the pattern. "aaa" with "aa" replaced by "b" gives
// "ba".
std::string StringUtil::replace(const std::string& source, const std::string& pattern,
                                const std::string& replacement) {
  if (source.empty() || pattern.empty()) return source;
  std::string out;
  size_t from = 0;
  for (size_t at = source.find(pattern); at != std::string::npos; at = source.find(pattern, from)) {
    out.append(source, from, at - from);
    out += replacement;
    from = at + pattern.size();
  }
  out.append(source, from, std::string::npos);
  return out;
}

// Read as a stream of ints would read them (blanks before a number, an
// optional sign, decimal digits, stopping at the first piece that is not an
// int in range), without a stream: the launch compares versions with this,
// and a process's first stream costs more than the whole parse.
std::vector<int> StringUtil::getIntArrayFromStrSeparatedByChar(const std::string& text, char separator) {
  std::vector<int> out;
  const char* p = text.c_str();
  const char* end = p + text.size();
  auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (true) {
    while (p < end && blank(*p)) ++p;
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+')) ++p;
    if (p == end || *p < '0' || *p > '9') break;
    long long value = 0;
    bool inRange = true;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) {
      value = value * 10 + (*p - '0');
      // Holding the value at 2147483648 keeps a long run of digits from overflowing. That number
      // itself stays in range here, because with a minus sign it is the smallest int; the check
      // below refuses it without one.
      if (value > 2147483648LL) inRange = false, value = 2147483648LL;
    }
    if (negative) value = -value;
    if (!inRange || value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) break;
    out.push_back(static_cast<int>(value));
    // At most one separator is skipped, so "1.2.10" gives 1, 2 and 10, while "1..2" stops after 1.
    if (p < end && *p == separator) ++p;
  }
  return out;
}

// "a,,b" split at "," gives "a", an empty piece and "b"; an empty text gives one empty piece.
std::vector<std::string> StringUtil::getStrArrayFromStrSeparatedByStr(const std::string& text,
                                                                      const std::string& separator) {
  std::vector<std::string> out;
  if (separator.empty()) {
    out.push_back(text);
    return out;
  }
  size_t from = 0;
  for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, from)) {
    out.push_back(text.substr(from, at - from));
    from = at + separator.size();
  }
  out.push_back(text.substr(from));
  return out;
}

// One carriage return sets the separator for the whole text, so a bare "\n" in mixed text stays
// inside its piece.
std::vector<std::string> StringUtil::getStrArrayFromStrSeparatedEndLine(const std::string& text) {
  return getStrArrayFromStrSeparatedByStr(text, text.find('\r') != std::string::npos ? "\r\n" : "\n");
}
