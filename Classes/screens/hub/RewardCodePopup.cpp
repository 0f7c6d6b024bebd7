#include "screens/hub/RewardCodePopup.h"

#include "app/BaseLayer.h"
#include "app/GameScene.h"
#include "app/ScreenHost.h"
#include "app/UIUtil.h"
#include "app/util/LocalizationUtil.h"
#include "data/model/WireValue.h"
#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "engine/Scale9Sprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TouchGroup.h"
#include "network/NetManager.h"
#include "screens/hub/ChallengeLootPopUp.h"

using namespace engine;

namespace {
const char* loc(const char* key) { return LocalizationUtil::getInstance()->getDataByKey(key); }
}  // namespace

bool RewardCodePopup::initWithFile(const char* stem) {
  if (!PopUpAnimationLayer::initWithFile(stem)) return false;
  // The widgets (-70) and the edit box (-69) take their touches before this
  // full-window shield (-68) swallows the rest.
  m_rootPanel->setTouchEnabled(false);
  m_shield = ui::TouchGroup::create();
  m_shield->setTouchPriority(kShieldPriority);
  ui::Layout* cover = ui::Layout::create();
  cover->setSize(Director::getInstance()->getWinSize());
  cover->setTouchEnabled(true);
  m_shield->addWidget(cover);
  addChild(m_shield, -1);

  if (auto* title = getWidget<ui::Label>("title_label")) {
    UIUtil::setUILabelBasicAttr(title, "hanti.ttf", 36, Color3B(68, 41, 16));
    title->setText(loc("RewardCodeTitle"));
  }
  if (ui::Widget* ok = getWidgetByName("button_1")) {
    ok->addTouchEventListener(this, ui::toucheventselector(&RewardCodePopup::onButton1Touched));
  }
  if (ui::Widget* close = getWidgetByName("button_2")) {
    close->addTouchEventListener(this, ui::toucheventselector(&RewardCodePopup::onButton2Touched));
  }
  if (auto* l1 = getWidget<ui::LabelBMFont>("label_1")) l1->setText(loc("Common_OKBtn"));
  if (auto* l2 = getWidget<ui::LabelBMFont>("label_2")) l2->setText(loc("Common_CloseBtn"));
  if (auto* inputTitle = getWidget<ui::Label>("input_title")) {
    UIUtil::setUILabelBasicAttr(inputTitle, "Arial Black.ttf", 24, UIUtil::getColorByType(kColorTypeBrown));
    inputTitle->setText(loc("RewardCodeInputTitle"));
  }

  ui::Widget* inputBg = getWidgetByName("input_bg");
  Size boxSize = inputBg ? inputBg->getSize() : Size(300, 50);
  Scale9Sprite* background = Scale9Sprite::create("UI/main_960/green_edit.png");
  if (background) background->setOpacity(0);
  m_editBox = EditBox::create(boxSize, background);
  if (!m_editBox) return false;
  m_editBox->setFont("Arial Black.ttf", 24);
  m_editBox->setTextHorizontalAlignment(TextHAlignment::CENTER);
  m_editBox->setMaxLength(kMaxChars);
  m_editBox->setReturnType(KeyboardReturnType::DONE);
  m_editBox->setTouchPriority(kEditBoxPriority);
  m_editBox->setDelegate(this);
  m_editBox->setAnchorPoint(Vec2(0.5f, 1.0f));
  addChild(m_editBox, 1);
  return true;
}

void RewardCodePopup::placeEditBox() {
  ui::Widget* inputBg = ui::Helper::seekWidgetByName(m_touchGroup->getRootWidget(), "input_bg");
  if (!inputBg) return;
  // Where the shown panel (scale 1) puts the field's top centre.
  Vec2 at(inputBg->getSize().width / 2, inputBg->getSize().height);
  for (Node* n = inputBg; n && n != this; n = n->getParent()) {
    at = at + n->getPosition();
    if (!n->isIgnoreAnchorPointForPosition()) at = at - n->getAnchorPointInPoints();
  }
  m_editBox->setPosition(at);
}

void RewardCodePopup::onEnter() {
  PopUpAnimationLayer::onEnter();
  m_editBox->setText("");
  placeEditBox();
}

void RewardCodePopup::addNotificationListener() {
  NotificationCenter::getInstance()->addObserver(this, callfuncO(&RewardCodePopup::onReceiveExchange),
                                                 kExchangeRoute);
}

void RewardCodePopup::onPopUpWillShow() { m_editBox->setVisible(false); }

void RewardCodePopup::onPopUpDidShow() { m_editBox->setVisible(true); }

void RewardCodePopup::onPopUpDidHide() { removeSelf(); }

void RewardCodePopup::onButton1Touched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED || isHiding()) return;
  playButtonSound();
  std::string code = m_editBox->getText();
  if (code.empty()) {
    if (ScreenHost* host = BaseLayer::getScreenHost()) host->showMsg(loc("RewardCodeTooShort"));
    return;
  }
  NetManager::getInstance()->requestExchange(code);
  m_editBox->setText("");
}

void RewardCodePopup::onButton2Touched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED || isHiding()) return;
  playButtonSound();
  hideAnimation();
}

void RewardCodePopup::onReceiveExchange(Ref* object) {
  auto* reply = dynamic_cast<Dictionary*>(object);
  if (!NetManager::getInstance()->isMsgSuccess(reply)) return;
  Dictionary* response = WireValue::dictForKey(reply, "response");
  GameScene* scene = GameScene::getInstance();
  if (!response || !scene) return;
  auto* loot = dynamic_cast<ChallengeLootPopUp*>(scene->popupByType(kPopUpChallengeLoot));
  if (!loot) return;
  loot->showInParent(scene->getTopPopUpLayer(), 0);
  loot->loadExchangeRewards(WireValue::arrayForKey(response, "items"));
}
