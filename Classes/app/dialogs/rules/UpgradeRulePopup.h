// UpgradeRulePopup: the rule dialog of card upgrade.
#pragma once
#include "app/dialogs/rules/RuleTextPopUp.h"

class UpgradeRulePopup : public RuleTextPopUp {
 public:
  ZR_POPUP_CREATE_FUNC(UpgradeRulePopup, kLayoutStem)

 protected:
  std::string ruleText() const override {
    return RulePopUpKit::assemble(RulePopUpKit::localised(RulePopUpKit::keysOf("Upgrade_Help", 1, 6)), 1);
  }
};
