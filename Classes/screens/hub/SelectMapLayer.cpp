/*
 * Builds the scrolling world map and keeps it in step with the game data. Entering the screen
 * first paints what is already held, then, outside the main tutorial, asks the server for the maps
 * and gifts; the replies return through the notification observers and repaint. The central pass
 * opens and closes the flags, totals the stars, places the mark on the last open flag, sets the
 * scroll offset and starts a pending opening animation. The gift rewards kept here are filled on
 * each gift refresh and read again when the claim's reply arrives.
 */
#include "screens/hub/SelectMapLayer.h"
#include "app/GameState.h"
#include "app/util/LocalizationUtil.h"
#include "data/model/GameData.h"
#include "data/model/TutorialData.h"

#include <algorithm>

#include "app/GameScene.h"
#include "app/ResourceHelper.h"
#include "app/UIDataSharer.h"
#include "app/UIUtil.h"
#include "app/dialogs/PopUpAnimationLayer.h"
#include "app/util/StringUtil.h"
#include "app/widgets/StrengthView.h"
#include "data/config/MapInfoConfig.h"
#include "data/config/MapInfoDat.h"
#include "data/model/GiftData.h"
#include "data/model/GiftsData.h"
#include "data/model/LevelData.h"
#include "data/model/MapData.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Array.h"
#include "engine/Director.h"
#include "engine/Integer.h"
#include "engine/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "network/NetManager.h"
#include "screens/hub/ChallengeLootPopUp.h"
#include "screens/hub/FreewillFinger.h"
#include "screens/hub/HubTutorial.h"
#include "screens/hub/LuckyView.h"
#include "screens/hub/MapFlagView.h"
#include "screens/login/TutorialLayer.h"

using namespace engine;

namespace {
// Positions inside the scroll container, in the index order that getMapBigIdByIndexType turns into
// big map ids. The order must stay in step with that mapping, or a flag would stand on another
// map's place.
const Vec2 kFlagPos[SelectMapLayer::kFlagCount] = {
    {70, 64},    {108, 284}, {326, 394},  {344, 60},   {516, 260},  {736, 72},  {712, 376},
    {936, 238},  {1168, 366}, {1088, 30}, {1350, 122}, {1460, 340}, {1644, 50},
};
constexpr int kOpenActionTag = 7301;
constexpr int kClickHintTag = 283756;

// The cast hands f a null when the notification carries no object or one that is not a Dictionary,
// so a handler has to check its reply before reading from it.
template <class F>
void observe(BaseLayer* self, const char* name, F f) {
  NotificationCenter::getInstance()->addObserver(
      self, [f](Ref* o) { f(dynamic_cast<Dictionary*>(o)); }, name);
}
}  // namespace

// An index outside the table gives a default Vec2. With the iPad resources each flag sits 64
// higher, so flag 0 moves from (70, 64) to (70, 128).
Vec2 SelectMapLayer::getFlagPos(int index) {
  if (index < 0 || index >= kFlagCount) return Vec2();
  Vec2 p = kFlagPos[index];
  if (UIUtil::getUIFileResourceType() == kUIFileResourceTypeIpad) p.y += 64;
  return p;
}

bool SelectMapLayer::init() {
  if (!BaseLayer::init() || !loadLayout("MapView")) return false;
  m_returnBtn = getWidget<ui::Button>("map_return_btn");
  m_scroll = getWidget<ui::ScrollView>("map_scrollview");
  m_star1 = getWidget<ui::Label>("star1_label");
  m_star2 = getWidget<ui::Label>("star2_label");
  m_starImg = getWidgetByName("star_img");
  m_rewardBtn = getWidget<ui::Button>("get_reward_btn");
  // The other methods use these six widgets without a null check, so a layout that lacks one must
  // fail here.
  if (!m_returnBtn || !m_scroll || !m_star1 || !m_star2 || !m_starImg || !m_rewardBtn) return false;
  m_returnBtn->setTouchEnabled(true);
  m_returnBtn->addTouchEventListener(this, ui::toucheventselector(&SelectMapLayer::onExitBtnTouched));
  m_rewardBtn->addTouchEventListener(this, ui::toucheventselector(&SelectMapLayer::onGetRewardTouched));
  addRewardAnimation();
  setRewardButtonOn(false);
  UIUtil::setUILabelBasicAttr(m_star1, "comic sans ms.ttf", 24, Color3B(255, 255, 255));
  UIUtil::setUILabelStroke(m_star1, Color3B(0, 0, 0), 3);
  UIUtil::setUILabelBasicAttr(m_star2, "comic sans ms.ttf", 16, Color3B(255, 255, 255));
  UIUtil::setUILabelStroke(m_star2, Color3B(0, 0, 0), 3);
  m_scroll->setDirection(ui::ScrollViewDir::Horizontal);
  m_scroll->setInnerContainerSize(Size(kInnerWidth, kInnerHeight));
  // A window taller than the map makes the inner container taller too; the
  // map stays in its middle, where the flags and animations are placed.
  if (ui::Widget* picture = getWidgetByName("map_picture"))
    picture->setPositionY(m_scroll->getInnerContainerSize().height / 2);
  // The flags go in at z 1, above the ambient layer that addAmbientAnimations puts at z 0,
  // although that layer is added later.
  for (int i = 0; i < kFlagCount; ++i) {
    MapFlagView* flag = MapFlagView::create();
    if (!flag) return false;
    flag->setMapBigId(ResourceHelper::getMapBigIdByIndexType(i));
    flag->setPosition(getFlagPos(i));
    m_scroll->addChild(flag, 1);
    m_flags[i] = flag;
  }
  addAmbientAnimations();
  // Both meters are optional: without the panel, or when creation fails, the member stays null and
  // its users check for that.
  if (ui::Widget* host = getWidgetByName("strength_panel")) {
    m_strength = StrengthView::create();
    if (m_strength) host->addChild(m_strength);
  }
  if (ui::Widget* host = getWidgetByName("lucky_panel")) {
    m_lucky = LuckyView::create();
    if (m_lucky) host->addChild(m_lucky);
  }
  return true;
}

// The per-visit marks are reset first, because refresh and the checks below may lead to code that
// reads them. The repaint comes before the requests so that the map shows the known state while
// the replies are awaited.
void SelectMapLayer::onEnter() {
  BaseLayer::onEnter();
  m_hintShown = false;
  m_mapInfoAskedAgain = false;
  refresh();
  if (!HubTutorial::inMainTutorial()) {
    NetManager::getInstance()->requestMapInfo();
    NetManager::getInstance()->requestGiftList();
  }
  checkIsNeedToShowNormalFirstPassLoot();
  checkTutorial(nullptr);
  UIDataSharer* sharer = UIDataSharer::getInstance();
  if (sharer->getShowDrawCardAfterSettle()) {
    // Cleared before the shop opens, so that one settlement leads to the shop once and not on each
    // later entry.
    sharer->setShowDrawCardAfterSettle(false);
    if (ScreenHost* host = getScreenHost()) host->showShop(0, false);
  }
}

// The offset is kept for the next visit, where jumpToCorrectOffset prefers it. Stopping the
// actions also drops an opening animation still in its delay, and the 0 makes the next first-pass
// check return early unless another map is passed in between.
void SelectMapLayer::onExit() {
  m_savedOffset = m_scroll->getInnerContainer()->getPositionX();
  stopAllActions();
  UIDataSharer::getInstance()->setLastPassedNormalMap(0);
  BaseLayer::onExit();
}

void SelectMapLayer::update(float) {
  if (m_strength) m_strength->refresh();
}

void SelectMapLayer::addNotificationListener() {
  BaseLayer::addNotificationListener();
  NetManager* net = NetManager::getInstance();
  observe(this, "gamelogic.mapHandler.bigMapInfo", [this, net](Dictionary* r) {
    if (!net->isMsgSuccess(r)) return;
    refresh();
    // A reply that lost its list on the way tells nothing of the open maps:
    // asked once more per visit, so flags the player reached come alive.
    auto* response = dynamic_cast<Dictionary*>(r->objectForKey(std::string("response")));
    // A missing response and a missing info list count alike. The mark is set before asking, so a
    // second reply without a list cannot start an endless round of requests; onEnter clears it.
    if (!m_mapInfoAskedAgain && !(response && dynamic_cast<Dictionary*>(response->objectForKey(std::string("info"))))) {
      m_mapInfoAskedAgain = true;
      net->requestMapInfo();
    }
  });
  observe(this, "gamelogic.playerHandler.buyStrength", [this, net](Dictionary* r) {
    if (net->isMsgSuccess(r) && m_strength) m_strength->refresh();
  });
  observe(this, HubTutorial::kNextStepNotification, [this](Dictionary*) { checkTutorial(nullptr); });
  observe(this, "gamelogic.giftHandler.gifts", [this, net](Dictionary* r) {
    if (net->isMsgSuccess(r)) refreshMapStarGift();
  });
  observe(this, "gamelogic.giftHandler.giftGainReward", [this](Dictionary* r) { onReceiveGainDailyGiftMsg(r); });
}

// Runs on entry and after each successful map reply, so it must give the same result when
// repeated. What should happen just once, such as the opening animation, is cleared from
// UIDataSharer as it is used.
void SelectMapLayer::refresh() {
  MapData* map = GetGameData()->getMapData();
  Dictionary* open = map->getBigMapData();
  int lastOpen = -1;
  for (int i = 0; i < kFlagCount; ++i) {
    MapFlagView* flag = m_flags[i];
    int big = ResourceHelper::getMapBigIdByIndexType(i);
    flag->refreshNotice();
    if (flag->getFlagButton()) flag->getFlagButton()->setOpacity(255);
    // The data is keyed by big map id, not by flag index, and the mere presence of an entry means
    // the map is open. With no data at all every flag is closed.
    Ref* stars = open ? open->objectForKey(static_cast<intptr_t>(big)) : nullptr;
    if (stars) {
      flag->setFlagEnable(true);
      // An entry that is not an Integer still opens the flag, with 0 stars.
      auto* count = dynamic_cast<Integer*>(stars);
      flag->setStarNum(count ? count->getValue() : 0, map->getTotalStar(big));
      // Ends as the highest open index, even with closed flags in between, and stays -1 when none
      // is open.
      lastOpen = i;
    } else {
      flag->setFlagEnable(false);
    }
  }
  m_star1->setText(StringUtil::stringWithFormat("%d", map->getTotalGainedStar()));
  m_star2->setText(StringUtil::stringWithFormat("/%d", map->getTotalOpenStar()));
  // Must follow setText, since the place depends on the width of the new number. With the star
  // image at x 100 and a text 30 wide, both labels get x 130.
  m_star1->setPositionX(m_starImg->getPositionX() + m_star1->getSize().width);
  m_star2->setPositionX(m_star1->getPositionX());
  if (m_strength) m_strength->refresh();
  if (m_lucky) m_lucky->refresh();
  activateUIAnimation(lastOpen);
  jumpToCorrectOffset(lastOpen);
  UIDataSharer* sharer = UIDataSharer::getInstance();
  // -1 means nothing is pending. Ids run from 1 and flags from 0, so id 3 plays on flag 2; an id
  // outside 1 to 13 is dropped, yet still cleared.
  int unlocked = sharer->getLastUnlockBigMapId();
  if (unlocked != -1) {
    sharer->setLastUnlockBigMapId(-1);
    if (unlocked >= 1 && unlocked <= kFlagCount) activateOpenAnimationDelay(0.5f, unlocked - 1);
  }
  refreshMapStarGift();
}

// The container moves left, to negative x, to show the right part of the map. In a window 960 wide
// minX is 960 - 1900 = -940, the right end. In one 1136 wide it is -764, so the -940 for flags 8
// to 12 is held at -764 and no empty strip shows. An index of -1 gives 0, the left end.
void SelectMapLayer::jumpToCorrectOffset(int index) {
  float minX = Director::getInstance()->getWinSize().width - kInnerWidth;
  float x;
  // kNoOffset stands until the first onExit; from then on the player's own offset wins over the
  // last open flag.
  if (m_savedOffset != kNoOffset) {
    x = std::max(m_savedOffset, minX);
  } else {
    float d = (index >= 5 && index <= 7) ? -350 : (index >= 8 && index <= 12) ? -940 : 0;
    x = std::max(d, minX);
  }
  m_scroll->getInnerContainer()->setPosition(Vec2(x, 0));
}

// The tag lets a new call replace a sequence still waiting, so two openings never queue up. The
// sequence runs on this layer, which is why stopAllActions in onExit cancels it.
void SelectMapLayer::activateOpenAnimationDelay(float delay, int index) {
  stopActionByTag(kOpenActionTag);
  Action* a = Sequence::create({DelayTime::create(delay), CallFunc::create([this, index] { activateOpenAnimation(index); })});
  a->setTag(kOpenActionTag);
  runAction(a);
}

// Starts from no gift and a hidden button, so each early way out leaves a consistent state. The
// first showable gift of type 0 wins; its rewards are copied, as the claim's reply handler reads
// them from here.
void SelectMapLayer::refreshMapStarGift() {
  m_giftRewards.clear();
  setRewardButtonOn(false);
  Array* gifts = GetGameData()->getGiftsData()->getGifts();
  if (!gifts) return;
  for (Ref* o : *gifts) {
    auto* gift = dynamic_cast<GiftData*>(o);
    if (!gift || !gift->canShowInRewardCenter() || gift->getType() != 0) continue;
    m_giftRewards = gift->getRewards();
    m_giftName = gift->getName();
    m_giftDesc = gift->getDesc();
    setRewardButtonOn(true);
    return;
  }
}

// Only sends the request. The button and the kept rewards stay until onReceiveGainDailyGiftMsg
// sees a successful reply, so after a failure the player can touch again.
void SelectMapLayer::onGetRewardTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  NetManager::getInstance()->requestGainGiftReward(0);
}

void SelectMapLayer::onReceiveGainDailyGiftMsg(Dictionary* reply) {
  if (!NetManager::getInstance()->isMsgSuccess(reply)) return;
  GameScene* scene = GameScene::getInstance();
  // Shown first: entering the scene resets the dialog's button and clears its view.
  if (auto* loot = dynamic_cast<ChallengeLootPopUp*>(scene->popupByType(kPopUpChallengeLoot))) {
    loot->showInParent(scene->getPopUpLayer(), 0);
    loot->loadReward(m_giftRewards);
    loot->setTitle(m_giftName);
    loot->setDes(m_giftDesc);
  }
  // Emptied only after the dialog has been given the rewards.
  m_giftRewards.clear();
  setRewardButtonOn(false);
}

// Without a gift to collect the button is not shown at all: a disabled
// widget only stops taking touches, and a grey money box would still offer
// a reward that is not there.
void SelectMapLayer::setRewardButtonOn(bool on) {
  m_rewardBtn->setEnabled(on);
  m_rewardBtn->setVisible(on);
}

// A map id below 1 means no map was just passed. A map without a config row, or with no first-pass
// loot, shows nothing.
void SelectMapLayer::checkIsNeedToShowNormalFirstPassLoot() {
  int last = UIDataSharer::getInstance()->getLastPassedNormalMap();
  if (last < 1) return;
  MapInfoDat* row = GetMapInfoConfig()->getDatByID(last);
  if (!row || row->getFirstPassLoot() <= 0) return;
  GameScene* scene = GameScene::getInstance();
  if (auto* loot = dynamic_cast<ChallengeLootPopUp*>(scene->popupByType(kPopUpChallengeLoot))) {
    loot->showInParent(scene->getTopPopUpLayer(), 0);
    loot->loadNormalMapFirstPassLoot(row->getFirstPassLoot());
  }
}

void SelectMapLayer::onExitBtnTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  if (HubTutorial::inMainTutorial()) HubTutorial::moveOn();
  // The town is the fallback for when there is no earlier state to return to.
  if (!GameScene::getInstance()->goToLastGameState()) GameScene::getInstance()->setNextState(kGameStateTown, 0);
}

// Runs on entry and on each next-step notification. The listed steps return even when the sub-step
// does not match, so during them the arrow is left alone and no quest pop-up is checked. Other
// steps fall through to the end.
void SelectMapLayer::checkTutorial(Ref*) {
  int step = HubTutorial::step();
  int sub = HubTutorial::subStep();
  auto flagArrow = [this](bool scroll) {
    // Flag 0 stands near the left edge, at x 70, so a map scrolled to the right would hide the
    // flag the arrow points to.
    if (scroll) m_scroll->getInnerContainer()->setPosition(Vec2(0, 0));
    HubTutorial::arrow(m_flags[0]->getFlagButton(), HubTutorial::kPointerClick04);
    m_hintShown = true;
  };
  auto returnArrow = [this] {
    HubTutorial::arrow(m_returnBtn, HubTutorial::kPointerClick02);
    m_hintShown = true;
  };
  switch (step) {
    case 1: if (sub == 5) flagArrow(true); return;
    case 2: if (sub == 20) returnArrow(); return;
    case 4: if (sub == 44) flagArrow(true); return;
    case 5: if (sub == 49) returnArrow(); return;
    case 6: if (sub == 57) flagArrow(true); return;
    case 7: if (sub == 65) flagArrow(false); return;
    case 8: if (sub == 69) returnArrow(); return;
    default: break;
  }
  if (step == TutorialData::kStepDone && sub == HubTutorial::kSubStepIdle) {
    LevelData* level = GetGameData()->getMapData()->getLevelDetailData(10209);
    FreewillTutorialData* guide = HubTutorial::guide();
    // A level without data counts as not yet complete, so the guide still points to flag 1.
    if ((!level || !level->isLevelComplete()) && guide && guide->getStep() == 1) {
      // The guide's hint stays on the flag while the map scrolls.
      if (!m_freewillHint && (m_freewillHint = FreewillFinger::createHint())) m_freewillHint->setTag(kClickHintTag);
      guide->setFinger(m_freewillHint, m_flags[1]->getFlagButton(), kTutorialPointerStyle01);
    }
  }
  HubTutorial::deactivate();
  // Calls the base version by name because this class overrides it with an empty body. An arrow
  // shown earlier in the same visit holds the quest pop-ups back until the next onEnter.
  if (!m_hintShown) BaseLayer::checkIfHasCompleteMainQuest();
}
