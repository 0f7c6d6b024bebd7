// RulePopUp: the rule dialog of level selection.
#pragma once
#include "app/dialogs/rules/RuleTextPopUp.h"

class RulePopUp : public RuleTextPopUp {
 public:
  ZR_POPUP_CREATE_FUNC(RulePopUp, kLayoutStem)

 protected:
  std::string ruleText() const override {
    return RulePopUpKit::assemble(RulePopUpKit::localised(RulePopUpKit::keysOf("SelectLevel_Help", 1, 6)), 1);
  }
};
