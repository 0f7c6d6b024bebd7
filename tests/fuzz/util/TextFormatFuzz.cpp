// Texts from data files used as formats, dates and number lists: the checked
// formatter and the ISO date reader on arbitrary bytes never crash, the
// formatter keeps within its limit without splitting a character of valid
// UTF-8, and a split into integers reads what a stream of ints reads.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "app/util/DateTime.h"
#include "app/util/Encode.h"
#include "app/util/StringUtil.h"
#include "engine/Log.h"

namespace {

std::vector<int> intsByStream(const std::string& text, char separator) {
  std::vector<int> out;
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  int value;
  while (in >> value) {
    out.push_back(value);
    if (in.peek() == static_cast<unsigned char>(separator)) in.get();
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::setLogEnabled(false), true);
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string out;
  const std::vector<StringUtil::Arg> argSets[] = {
      {}, {7}, {-3, 2.5}, {"文字", 42}, {1.0, "s", 'c', 99999999999LL}, {"a", "b", "c", "d", "e"},
  };
  for (const auto& args : argSets) {
    if (!StringUtil::formatChecked(out, text, args)) {
      if (!out.empty()) std::abort();
      continue;
    }
    if (out.size() > StringUtil::kFormatLimit) std::abort();
    bool inputUtf8 = encode::isUtf8(data, static_cast<unsigned>(size));
    if (inputUtf8 && !encode::isUtf8(reinterpret_cast<const unsigned char*>(out.data()),
                                     static_cast<unsigned>(out.size())))
      std::abort();
  }
  for (char separator : {';', '.', ' ', ','}) {
    if (StringUtil::getIntArrayFromStrSeparatedByChar(text, separator) != intsByStream(text, separator)) std::abort();
  }
  DateTime date(text);
  (void)date.getUTCString();
  date.addMonths(static_cast<int>(size) - 64);
  return 0;
}
