// EvolutionRulePopup: the rule dialog of evolution.
#pragma once
#include "app/dialogs/rules/RuleTextPopUp.h"

// Overrides only the rule text, built from the "Evo_Help" keys; the OK caption stays as the base
// chooses it.
class EvolutionRulePopup : public RuleTextPopUp {
 public:
  ZR_POPUP_CREATE_FUNC(EvolutionRulePopup, kLayoutStem)

 protected:
  std::string ruleText() const override {
    return RulePopUpKit::assemble(RulePopUpKit::localised(RulePopUpKit::keysOf("Evo_Help", 1, 6)), 1);
  }
};
