/*
 * Fills a three-button layout according to a mode, stores a target with its callback, and on a
 * press hides the dialog if asked and then calls the target with the pressed button, whose tag
 * tells the choice. The target is retained from entering the stage to leaving it, and one flag
 * records whether that reference is held, so that it is given back exactly once. The setup methods
 * come first; custom texts must follow them, because choosing a mode rewrites the button labels.
 * The cost variants reuse the plain setup and lay out their own nodes in the custom panel.
 */
#include "app/dialogs/CommonPopUpView.h"

#include <string>

#include "app/ResourceHelper.h"
#include "app/UIUtil.h"
#include "app/util/LocalizationUtil.h"
#include "engine/LabelTTF.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TouchGroup.h"

using namespace engine;

namespace {
const char* loc(const char* key) { return LocalizationUtil::getInstance()->getDataByKey(key); }
}  // namespace

// Gives the target back if the dialog is destroyed while still holding it; normally onExit has
// done so and cleared the flag.
CommonPopUpView::~CommonPopUpView() {
  if (m_targetHeld) m_target->release();
}

bool CommonPopUpView::initWithFile(const char* stem) {
  if (!PopUpAnimationLayer::initWithFile(stem)) return false;
  if (ui::Widget* panel = getWidgetByName("panel")) panel->setTouchEnabled(true);

  m_titleLabel = getWidget<ui::Label>("title_label");
  UIUtil::setUILabelBasicAttr(m_titleLabel, "hanti.ttf", 30, UIUtil::getColorByType(kColorTypeDarkBrown));
  if (m_titleLabel) m_titleLabel->setText(loc("Common_MsgTitle"));
  m_messageLabel = getWidget<ui::Label>("message_label");
  UIUtil::setUILabelBasicAttr(m_messageLabel, "Arial Black.ttf", 20, UIUtil::getColorByType(kColorTypeBrown));

  for (int i = 0; i < 3; ++i) {
    // Widget names count from 1 and the arrays from 0, so index 0 is "button_1" with "label_1". A
    // missing widget leaves a null entry, which the later methods check for.
    std::string n = std::to_string(i + 1);
    m_buttons[i] = getWidget<ui::Button>("button_" + n);
    if (m_buttons[i]) {
      m_buttons[i]->setTouchEnabled(true);
      m_buttons[i]->addTouchEventListener(this, ui::toucheventselector(&CommonPopUpView::onButtonTouched));
      UIUtil::setUIButtonBasicAttr(m_buttons[i], "Arial Black.ttf", 24, UIUtil::getColorByType(kColorTypeDarkBrown));
      UIUtil::setUIButtonBold(m_buttons[i], 0.8f);
    }
    m_labels[i] = getWidget<ui::LabelBMFont>("label_" + n);
  }
  m_bgImg = getWidget<ui::ImageView>("bg_img");
  m_customPanel = getWidget<ui::Layout>("custom_panel");
  return true;
}

// Takes the reference for a target set while off stage. Until this point the pointer is not owned,
// so the caller must keep the target alive. The flag prevents a second retain when setTarget has
// already taken one.
void CommonPopUpView::onEnter() {
  PopUpAnimationLayer::onEnter();
  if (m_target && !m_targetHeld) {
    m_target->retain();
    m_targetHeld = true;
  }
}

void CommonPopUpView::onExit() {
  // Off stage nothing can call the target: let it go, so a cached dialog
  // and its target (often the scene that caches it) hold no cycle.
  if (m_targetHeld) {
    m_targetHeld = false;
    // Released through the autorelease pool, so a target whose own callback is taking the dialog
    // off stage stays alive until that callback returns.
    m_target->autorelease();
  }
  PopUpAnimationLayer::onExit();
}

// Swaps the target while keeping the hold in step with the stage: on stage the new one is retained
// at once, off stage onEnter does it later. Setting the same target again changes nothing, so the
// reference count stays right.
void CommonPopUpView::setTarget(Ref* target) {
  if (target == m_target) return;
  if (m_targetHeld) {
    m_target->autorelease();
    m_targetHeld = false;
  }
  m_target = target;
  if (m_target && isRunning()) {
    m_target->retain();
    m_targetHeld = true;
  }
}

// A null title or message keeps the present text, while an empty string clears it. The target and
// callback are replaced even by null, which makes a dialog that reports to nobody.
void CommonPopUpView::setup(const char* message, const char* title, int mode, Ref* target, SEL_PopUpButton callback,
                            bool hide) {
  if (title && m_titleLabel) m_titleLabel->setText(title);
  if (message && m_messageLabel) m_messageLabel->setText(message);
  setTarget(target);
  m_callback = callback;
  m_hideOnPress = hide;
  switch (mode) {
    case kAlertModeOk:
    case kAlertModeClose:
      // The mode is passed on as the button tag, which works because the values agree: OK is 0 in
      // both enums and Close is 2 in both. Changing one enum means changing the other. The
      // OK/Cancel mode has no such match and names its tags.
      setButtonMode(-1, mode, -1);
      break;
    case kAlertModeOkCancel:
      setButtonMode(kButtonTagOk, -1, kButtonTagCancel);
      break;
    default:
      break;
  }
}

// Takes one tag per button, with -1 meaning hidden and disabled. For example, (0, -1, 1) shows OK
// on button 1 and Cancel on button 3, and hides button 2.
void CommonPopUpView::setButtonMode(int a, int b, int c) {
  int tags[3] = {a, b, c};
  for (int i = 0; i < 3; ++i) {
    if (!m_buttons[i]) continue;
    bool on = tags[i] != -1;
    m_buttons[i]->setVisible(on);
    m_buttons[i]->setEnabled(on);
    m_buttons[i]->setTouchEnabled(on);
    setLabelText(m_buttons[i], m_labels[i], tags[i]);
  }
}

void CommonPopUpView::setLabelText(ui::Button* button, ui::LabelBMFont* label, int tag) {
  // The callback tells the buttons apart by this tag, so it is set even when there is no label to
  // write on.
  if (button) button->setTag(tag);
  if (!label) return;
  switch (tag) {
    case kButtonTagOk:
      label->setText(loc("Common_OKBtn"));
      break;
    case kButtonTagCancel:
      label->setText(loc("Common_CancelBtn"));
      break;
    case kButtonTagClose:
      label->setText(loc("Common_CloseBtn"));
      break;
    // Reached for the -1 of a hidden button, so that no earlier caption remains.
    default:
      label->setText("");
      break;
  }
}

// Changes the message alone; buttons, target and callback stay as set up.
void CommonPopUpView::setupMsg(const char* text) {
  if (text && m_messageLabel) m_messageLabel->setText(text);
}

// Restyles the third button only, the one that carries Cancel in the OK/Cancel mode. The nulls
// leave the other two as they are.
void CommonPopUpView::setBrownStyle() {
  setupButtonTexture(nullptr, nullptr, "UI/popup_960/popup_button0.png");
  setupLabelFnt(nullptr, nullptr, "UI/font/brownBtn24.fnt");
}

// Null keeps a caption. Call it after setup, because setButtonMode writes the standard captions
// over these.
void CommonPopUpView::setupButtonText(const char* t1, const char* t2, const char* t3) {
  const char* t[3] = {t1, t2, t3};
  for (int i = 0; i < 3; ++i) {
    if (t[i] && m_labels[i]) m_labels[i]->setText(t[i]);
  }
}

void CommonPopUpView::setupButtonTexture(const char* f1, const char* f2, const char* f3) {
  const char* f[3] = {f1, f2, f3};
  for (int i = 0; i < 3; ++i) {
    if (f[i] && m_buttons[i]) m_buttons[i]->loadTextureNormal(f[i]);
  }
}

void CommonPopUpView::setupLabelFnt(const char* f1, const char* f2, const char* f3) {
  const char* f[3] = {f1, f2, f3};
  for (int i = 0; i < 3; ++i) {
    if (f[i] && m_labels[i]) m_labels[i]->setFntFile(f[i]);
  }
}

// The icon is anchored at its right edge and the count at its left, so giving both the same
// position makes them meet there side by side. Without a custom panel they get no parent, which is
// why the callers check for it first.
void CommonPopUpView::addCostLine(int objId, int count, ui::ImageView*& icon, ui::Label*& countLabel) {
  icon = ui::ImageView::create();
  icon->loadTexture(ResourceHelper::getObjImg(objId));
  icon->setAnchorPoint(Vec2(1, 0.5f));
  icon->setScale(0.5f);
  countLabel = ui::Label::create();
  countLabel->setAnchorPoint(Vec2(0, 0.5f));
  UIUtil::setUILabelBasicAttr(countLabel, "comic sans ms.ttf", 24, Color3B(255, 255, 255));
  UIUtil::setUILabelBoldStroke(countLabel, Color3B(0, 0, 0), 2, 1);
  countLabel->setTextHorizontalAlignment(TextHAlignment::LEFT);
  countLabel->setTextVerticalAlignment(TextVAlignment::CENTER);
  countLabel->setText(" x" + std::to_string(count));
  if (m_customPanel) {
    m_customPanel->addChild(icon);
    m_customPanel->addChild(countLabel);
  }
}

ui::Label* CommonPopUpView::addCostMessage(const char* message) {
  ui::Label* label = ui::Label::create();
  // Takes the width of the normal message label, or 400 without one, so the text fits the same
  // column. Callers read the resulting height to place it.
  float width = m_messageLabel ? m_messageLabel->getSize().width : 400;
  label->setTextAreaSize(Size(width, 0));
  UIUtil::setUILabelBasicAttr(label, "Arial Black.ttf", 24, UIUtil::getColorByType(kColorTypeBrown));
  label->setTextHorizontalAlignment(TextHAlignment::CENTER);
  label->setTextVerticalAlignment(TextVAlignment::CENTER);
  label->setText(message ? message : "");
  if (m_customPanel) m_customPanel->addChild(label);
  return label;
}

void CommonPopUpView::setupCost(const char* message, int objId, int count, Ref* target, SEL_PopUpButton callback) {
  // The message is shown inside the custom panel, so the normal message label is blanked to keep
  // the two from overlapping.
  setup("", nullptr, kAlertModeOkCancel, target, callback, true);
  if (!m_customPanel) return;
  Size panel = m_customPanel->getSize();
  ui::Label* text = addCostMessage(message);
  float th = text->getSize().height;
  text->setPosition(Vec2(panel.width / 2, panel.height - th / 2 - 20));
  ui::ImageView* icon = nullptr;
  ui::Label* countLabel = nullptr;
  addCostLine(objId, count, icon, countLabel);
  // The widths give the point where icon and count meet; the icon's is halved because it is drawn
  // at scale 0.5. In a panel 400 wide, an 80 wide icon shows as 40 and a count of 60 makes a pair
  // of 100: x is 200 + 50 - 60 = 190, so the pair spans 150 to 250 around the middle. The height
  // builds on the text's position, so the text must be placed first.
  float iconW = icon->getSize().width, countW = countLabel->getSize().width;
  // Centres icon and count as one pair.
  Vec2 at(panel.width / 2 + (iconW * 0.5f + countW) * 0.5f - countW, text->getPositionY() - th / 2 - 30);
  icon->setPosition(at);
  countLabel->setPosition(at);
}

void CommonPopUpView::setupCost(const char* message, int objId1, int count1, int objId2, int count2, Ref* target,
                                SEL_PopUpButton callback) {
  setup("", nullptr, kAlertModeOkCancel, target, callback, true);
  if (!m_customPanel) return;
  Size panel = m_customPanel->getSize();
  ui::ImageView* icon1 = nullptr;
  ui::ImageView* icon2 = nullptr;
  ui::Label* count1Label = nullptr;
  ui::Label* count2Label = nullptr;
  addCostLine(objId1, count1, icon1, count1Label);
  addCostLine(objId2, count2, icon2, count2Label);
  // Here the meeting points are fixed at 50 left of the middle, so the two lines align with each
  // other whatever their count widths. In a 400x200 panel they are (150, 100) and (150, 40).
  Vec2 first(panel.width / 2 - 50, panel.height / 2), second(panel.width / 2 - 50, panel.height * 0.2f);
  icon1->setPosition(first);
  count1Label->setPosition(first);
  icon2->setPosition(second);
  count2Label->setPosition(second);
  ui::Label* text = addCostMessage(message);
  // Stacked above the first line using the icon's unscaled height: with an 80 high icon and 40
  // high text in that panel, y is 100 + 40 + 20 = 160. The icon shows only 40 high, which leaves a
  // gap of 20.
  text->setPosition(
      Vec2(panel.width / 2, panel.height / 2 + icon1->getSize().height / 2 + text->getSize().height / 2));
}

void CommonPopUpView::onButtonTouched(Ref* sender, ui::TouchEventType event) {
  // Once hiding has begun further presses are dropped, so a quick second tap cannot run the
  // callback twice.
  if (event != ui::TOUCH_EVENT_ENDED || isHiding()) return;
  playButtonSound();
  // Both live to the end of the frame: the callback may drop the last
  // outside reference to either while the touch is still being delivered.
  retain();
  autorelease();
  if (m_hideOnPress) hideAnimation();
  if (m_target && m_callback) {
    // Works on a local copy because the callback may set up this dialog again and so change
    // m_target.
    Ref* target = m_target;
    target->retain();
    target->autorelease();
    (target->*m_callback)(dynamic_cast<Node*>(sender), this);
  }
}

void CommonPopUpView::onPopUpWillShow() {
  // Chosen anew at each showing, since whether this dialog is the topmost depends on what else is
  // open then.
  if (m_touchGroup) m_touchGroup->setTouchPriority(isOnTopPopUpLayer() ? kTopTouchPriority : kTouchPriority);
}

void CommonPopUpView::onPopUpDidHide() { removeSelf(); }

// Counts from 1 like the widget names; 0 or 4 gives null, as does a button missing from the
// layout.
ui::Button* CommonPopUpView::getButton(int index) const {
  return index >= 1 && index <= 3 ? m_buttons[index - 1] : nullptr;
}

ui::LabelBMFont* CommonPopUpView::getButtonLabel(int index) const {
  return index >= 1 && index <= 3 ? m_labels[index - 1] : nullptr;
}
