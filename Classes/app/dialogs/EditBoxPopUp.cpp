/*
 * Gives dialogs with a text field their shared parts: a full-screen touch shield, an edit box
 * sized after the layout's input field, and the calculation that places it there. A derived dialog
 * adds the shield and the box while initialising and positions the box on entering. The show and
 * hide hooks then keep the box invisible during the opening animation and remove the dialog once
 * it is hidden.
 */
#include "app/dialogs/EditBoxPopUp.h"

#include "engine/Director.h"
#include "engine/Scale9Sprite.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TouchGroup.h"

using namespace engine;

// Needs the root panel, so it comes after the base initialisation. The panel stops taking touches
// and a window-sized cover at order -1, behind the dialog's content, takes them instead.
void EditBoxPopUp::addTouchShield() {
  m_rootPanel->setTouchEnabled(false);
  m_shield = ui::TouchGroup::create();
  m_shield->setTouchPriority(kShieldPriority);
  ui::Layout* cover = ui::Layout::create();
  cover->setSize(Director::getInstance()->getWinSize());
  cover->setTouchEnabled(true);
  m_shield->addWidget(cover);
  addChild(m_shield, -1);
}

bool EditBoxPopUp::addEditBox(const char* font, float fontSize) {
  ui::Widget* inputBg = getWidgetByName("input_bg");
  Size boxSize = inputBg ? inputBg->getSize() : Size(300, 50);
  Scale9Sprite* background = Scale9Sprite::create("UI/main_960/green_edit.png");
  // Fully transparent, so the layout's own field graphic remains the visible background.
  if (background) background->setOpacity(0);
  m_editBox = EditBox::create(boxSize, background);
  // The caller must give up on false, because the show hooks use the box unchecked.
  if (!m_editBox) return false;
  m_editBox->setFont(font, fontSize);
  m_editBox->setTextHorizontalAlignment(TextHAlignment::CENTER);
  m_editBox->setMaxLength(kMaxChars);
  m_editBox->setReturnType(KeyboardReturnType::DONE);
  m_editBox->setTouchPriority(kEditBoxPriority);
  m_editBox->setDelegate(this);
  addChild(m_editBox, 1);
  return true;
}

// Turns a fraction of the input field (0.5, 0.5 is its centre) into this dialog's coordinates by
// climbing the parents, adding each position and subtracting the anchor offset where it applies. A
// 300x50 field anchored in its middle at (200, 100) starts from (150, 25) and gives (200, 100)
// after its own step. Scale is left out, so the result holds for the fully shown panel even in
// mid-animation. Without the field, the output is left untouched.
bool EditBoxPopUp::inputFieldPoint(float fx, float fy, Vec2* at) {
  ui::Widget* inputBg = ui::Helper::seekWidgetByName(m_touchGroup->getRootWidget(), "input_bg");
  if (!inputBg) return false;
  Vec2 p(inputBg->getSize().width * fx, inputBg->getSize().height * fy);
  for (Node* n = inputBg; n && n != this; n = n->getParent()) {
    p = p + n->getPosition();
    if (!n->isIgnoreAnchorPointForPosition()) p = p - n->getAnchorPointInPoints();
  }
  *at = p;
  return true;
}

void EditBoxPopUp::onPopUpWillShow() { m_editBox->setVisible(false); }

void EditBoxPopUp::onPopUpDidShow() { m_editBox->setVisible(true); }

void EditBoxPopUp::onPopUpDidHide() { removeSelf(); }
