// ActivityInfiniteModePopup: the rule dialog of activity 8 (the endless mode).
#pragma once
#include "app/dialogs/rules/RuleTextPopUp.h"

// Supplies the caption kind and the rule text to the base dialog; the text is joined from
// localised entries whose keys begin with "ActivtyRule_8_", spelt as stored.
class ActivityInfiniteModePopup : public RuleTextPopUp {
 public:
  ZR_POPUP_CREATE_FUNC(ActivityInfiniteModePopup, kLayoutStem)

 protected:
  RulePopUpKit::OkCaption okCaption() const override { return RulePopUpKit::kCaptionAddedLabel; }
  std::string ruleText() const override {
    return RulePopUpKit::assemble(RulePopUpKit::localised(RulePopUpKit::keysOf("ActivtyRule_8_", 0, 3)), 5);
  }
};
