/*
 * Builds the help text from six localised entries, four of which have the friend word for the
 * current login platform filled in. The word is looked up anew for each entry.
 */
#include "app/dialogs/rules/HireRulePopUp.h"

#include <vector>

#include "app/dialogs/DialogText.h"
#include "app/util/LocalizationUtil.h"
#include "platform/PYLKManager.h"

// Any platform other than 1 or 2 falls back to the general word.
const char* HireRulePopUp::friendWordKey(int platform) {
  if (platform == 2) return "LumoFriend";
  if (platform == 1) return "PembaFriend";
  return "CloseFriend";
}

std::string HireRulePopUp::friendWord() const {
  return LocalizationUtil::getInstance()->getDataByKey(friendWordKey(PYLKManager::getInstance()->getPlatform()));
}

std::string HireRulePopUp::getSpecMuti(const std::string& key) const {
  return DialogText::format(key, friendWord());
}

// For a text with two placeholders, both filled with the same word; Friend_Help5 is the one that
// needs it.
std::string HireRulePopUp::getSpecMutiWith2Format(const std::string& key) const {
  std::string word = friendWord();
  return DialogText::format(key, word, word);
}

std::string HireRulePopUp::ruleText() const {
  LocalizationUtil* l = LocalizationUtil::getInstance();
  std::vector<std::string> texts = {l->getDataByKey("Friend_Help1"), getSpecMuti("Friend_Help2"),
                                    getSpecMuti("Friend_Help3"),     getSpecMuti("Friend_Help4"),
                                    getSpecMutiWith2Format("Friend_Help5"), l->getDataByKey("Friend_Help6")};
  return RulePopUpKit::assemble(texts, 1);
}
