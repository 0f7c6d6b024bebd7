/*
 * Builds the widgets once in initWithFile, after the base class has loaded the layout, and fetches
 * the text anew at each entry through the subclass's ruleText.
 */
#include "app/dialogs/rules/RuleTextPopUp.h"

bool RuleTextPopUp::initWithFile(const char* stem) {
  if (!PopUpAnimationLayer::initWithFile(stem)) return false;
  m_text = RulePopUpKit::setup(this, okCaption(), &m_scroll);
  return true;
}

void RuleTextPopUp::onEnter() {
  PopUpAnimationLayer::onEnter();
  loadMyInfo();
}

void RuleTextPopUp::onExit() { PopUpAnimationLayer::onExit(); }

void RuleTextPopUp::onPopUpDidHide() {
  PopUpAnimationLayer::onPopUpDidHide();
  removeSelf();
}

void RuleTextPopUp::loadMyInfo() { RulePopUpKit::showText(m_scroll, m_text, ruleText()); }
