// ActivityMaxituanRulePopup: the rule dialog of activity 7.
#pragma once
#include "app/dialogs/rules/RuleTextPopUp.h"

// Differs from its base only in caption kind and text, which is built from the localised
// "ActivtyRule_7_" keys each time ruleText is called.
class ActivityMaxituanRulePopup : public RuleTextPopUp {
 public:
  ZR_POPUP_CREATE_FUNC(ActivityMaxituanRulePopup, kLayoutStem)

 protected:
  RulePopUpKit::OkCaption okCaption() const override { return RulePopUpKit::kCaptionAddedLabel; }
  std::string ruleText() const override {
    return RulePopUpKit::assemble(RulePopUpKit::localised(RulePopUpKit::keysOf("ActivtyRule_7_", 0, 4)), 4);
  }
};
