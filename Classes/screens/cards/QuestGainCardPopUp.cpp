/*
 * Builds the popup's widgets once in initWithFile, then fills them for one card: loadCardType sets
 * the card, name and colour and remembers the type, which onPopUpDidShow uses to choose the front
 * animation. The end of that animation comes back through actionOnAnimationEnd and sets
 * m_aniEnded. Touches are handled on the root panel, where onBackgroudTouched decides between
 * sharing and closing. Once hidden, the popup posts its close notification and removes itself.
 */
#include "screens/cards/QuestGainCardPopUp.h"

#include "animation/ZRCharaInst.h"
#include "animation/ZRCharactorManager.h"
#include "app/GameScene.h"
#include "app/ResourceHelper.h"
#include "app/UIUtil.h"
#include "app/util/LocalizationUtil.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/CardInfoDat.h"
#include "data/model/CardData.h"
#include "data/model/GameData.h"
#include "data/model/TutorialData.h"
#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/TouchGroup.h"
#include "screens/cards/MainCardView.h"

using namespace engine;
using zr::animation::ZRCharaInst;
using zr::animation::ZRCharactorManager;

namespace {
constexpr const char* kAniFile = "animation/ui_main.chr";
}  // namespace

bool QuestGainCardPopUp::initWithFile(const char* stem) {
  if (!PopUpAnimationLayer::initWithFile(stem)) return false;
  m_title = getWidget<ui::Label>("single_draw_title");
  m_container = getWidgetByName("single_draw_result_container");
  m_backAni = getWidgetByName("back_ani");
  m_frontAni = getWidgetByName("front_ani");
  if (!m_title || !m_container || !m_backAni || !m_frontAni) return false;
  UIUtil::setUILabelBasicAttr(m_title, "hanti.ttf", 30, Color3B::WHITE);
  UIUtil::setUILabelBoldStroke(m_title, Color3B::BLACK, 3, 0.5f);
  // The animation holders and the card's buttons take no touches, so that taps over them are left
  // to the root panel's listener.
  m_backAni->setTouchEnabled(false);
  m_frontAni->setTouchEnabled(false);
  m_card = MainCardView::createBig();
  if (!m_card) return false;
  m_card->setScale(0.75f);
  m_card->setButtonTouchEnabled(false);
  // The offset is half the drawn size: twice the root view, scaled by 0.75, then halved. A root
  // view 200 wide is drawn 300 wide and so starts 150 left of the middle.
  const Size& box = m_container->getSize();
  // The big face is twice the normal one.
  m_card->setPosition(Vec2(box.width / 2 - m_card->getRootViewWidth() * 0.75f,
                           box.height / 2 - m_card->getRootViewHeight() * 0.75f));
  m_container->addChild(m_card);
  m_share = ui::Button::create();
  m_share->loadTextures("UI/cardset_960/mycard_button_bg.png", "", "UI/cardset_960/mycard_button_bg_off.png");
  m_share->setTag(kShareTag);
  m_share->setName("gain_share_btn");
  ui::LabelBMFont* label = ui::LabelBMFont::create();
  label->setFntFile("UI/font/greenbtn.fnt");
  label->setText(LocalizationUtil::getInstance()->getDataByKey("Share_Txt"));
  label->setPosition(Vec2(m_share->getSize().width / 2, m_share->getSize().height / 2));
  m_share->addChild(label);
  m_share->setTouchEnabled(false);  // the background's tap handler hit-tests it
  const Size win = Director::getInstance()->getWinSize();
  m_share->setPosition(Vec2(win.width - 170, win.height - 80));
  m_rootPanel->addChild(m_share, 10);
  m_rootPanel->addTouchEventListener(this, ui::toucheventselector(&QuestGainCardPopUp::onBackgroudTouched));
  return true;
}

void QuestGainCardPopUp::onEnter() {
  PopUpAnimationLayer::onEnter();
  m_aniEnded = false;
  // Off during the main tutorial, and grey so it does not invite a tap.
  const bool shareOn = !GetGameData()->getTutorialData()->isInTutorial();
  // The enabled flag also steers the hit test in onBackgroudTouched: with the button off, a tap on
  // it counts as background and closes the popup.
  m_share->setEnabled(shareOn);
  m_share->setBright(shareOn);
}

void QuestGainCardPopUp::onExit() {
  clearAnimations();
  PopUpAnimationLayer::onExit();
}

// Needs a successful initWithFile, which creates m_card. The card data is built from type and
// level just for display, not looked up among the owned cards.
void QuestGainCardPopUp::loadCardType(int cardType, int level) {
  m_cardType = cardType;
  CardData* card = CardData::create();
  card->loadWithData(0, 0, cardType, level, 1, 1, 100000);
  m_card->loadCard(card);
  m_title->setText(ResourceHelper::getObjName(cardType));
  UIUtil::setUILabelColor(m_title, UIUtil::getColorByType(ResourceHelper::getObjRarity(cardType) + 4));
}

void QuestGainCardPopUp::onPopUpDidShow() {
  clearAnimations();
  CardInfoDat* row = GetCardInfoConfig()->getDatByID(m_cardType);
  ZRCharactorManager* manager = ZRCharactorManager::SharedCharactorManager();
  m_front = manager->createInstanceOfId(kAniFile, nullptr);
  if (m_front) {
    m_front->setPosition(Vec2(m_frontAni->getSize().width / 2, m_frontAni->getSize().height / 2));
    m_frontAni->addChild(m_front);
    m_front->setDelegate(this);
    // Exactly five stars picks ui_5star; any other count, or a type without a config row, falls
    // back to ui_4star. The delegate is set before playing so that the end gets reported.
    m_front->playAniByName(row && row->getStars() == 5 ? "ui_5star" : "ui_4star", false);
  } else {
    m_aniEnded = true;  // nothing to wait for
  }
  if (ZRCharaInst* back = manager->createInstanceOfId(kAniFile, nullptr)) {
    back->setPosition(Vec2(m_backAni->getSize().width / 2, m_backAni->getSize().height / 2));
    m_backAni->addChild(back);
    back->playAniByName("ui_4starbg", true);
  }
}

void QuestGainCardPopUp::actionOnAnimationEnd(zr::animation::ZRAnimation*, ZRCharaInst* instance) {
  if (instance == m_front) m_aniEnded = true;
}

void QuestGainCardPopUp::onBackgroudTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED || isHiding()) return;
  if (m_aniEnded) playButtonSound();
  ui::Widget* root = m_rootPanel;
  const Vec2 at = root->getTouchEndPos();
  // The button's position is taken as its centre, in world space like the touch point. The upper
  // bounds are exclusive: a button 100 wide centred at x 790 takes 740 up to, but not including,
  // 840.
  const Vec2 centre = m_share->getParent()->convertToWorldSpace(m_share->getPosition());
  const Size& s = m_share->getSize();
  const bool onShare = m_share->isEnabled() && at.x >= centre.x - s.width / 2 && at.x < centre.x + s.width / 2 &&
                       at.y >= centre.y - s.height / 2 && at.y < centre.y + s.height / 2;
  if (onShare) {
    playButtonSound();
    onShareTouched();
    return;
  }
  hideAnimation();
}

void QuestGainCardPopUp::onShareTouched() { GameScene::getInstance()->showShareView(); }

void QuestGainCardPopUp::onPopUpDidHide() {
  // Posted before removeSelf, so that listeners are told while the popup is still in place.
  NotificationCenter::getInstance()->postNotification(kCloseNotification, nullptr);
  removeSelf();
}

// Runs before new animations are made and again on exit, and copes with having nothing to clear.
// The delegate is detached first so that the old instance no longer calls back, and m_front is
// nulled because removing the children can free it.
void QuestGainCardPopUp::clearAnimations() {
  if (m_front) m_front->setDelegate(nullptr);
  m_front = nullptr;
  if (m_frontAni) m_frontAni->removeAllChildren();
  if (m_backAni) m_backAni->removeAllChildren();
}
