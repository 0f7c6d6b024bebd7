// HireRulePopUp: the help dialog of hiring friends. Its texts name the
// friends by the word of the login: the messenger's friends for a messenger
// login, close friends for an own account.
#pragma once
#include "app/dialogs/rules/RuleTextPopUp.h"

class HireRulePopUp : public RuleTextPopUp {
 public:
  ZR_POPUP_CREATE_FUNC(HireRulePopUp, kLayoutStem)

  // The localisation key of the friend word for a login platform.
  static const char* friendWordKey(int platform);
  std::string getSpecMuti(const std::string& key) const;
  std::string getSpecMutiWith2Format(const std::string& key) const;

 protected:
  std::string ruleText() const override;

 private:
  std::string friendWord() const;
};
