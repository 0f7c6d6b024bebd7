// DialogText: the localised text of a key formatted with arguments, for the
// texts dialogs build. A text that refuses the arguments (a key without
// text, which reads as the key itself, or a stray conversion) is shown as
// it stands rather than dropped, and is never run as a format unchecked.
#pragma once
#include <string>

#include "app/util/LocalizationUtil.h"
#include "app/util/StringUtil.h"

class DialogText {
 public:
  template <class... A>
  static std::string format(const std::string& key, const A&... args) {
    std::string text = LocalizationUtil::getInstance()->getDataByKey(key);
    std::string out;
    if (StringUtil::formatChecked(out, text, {StringUtil::Arg(args)...})) return out;
    return text;
  }
};
