// The manual battle screen: the selection before the battle, the begin and
// end requests, the cards offered in the column and placing them.
#include "battle/ManualBattleLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "animation/ZRCharaInst.h"
#include "app/GameScene.h"
#include "app/GameState.h"
#include "app/SettingCache.h"
#include "app/SoundManager.h"
#include "app/UserSetting.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/RandomUtil.h"
#include "battle/AnimationMgr.h"
#include "battle/BattleCardView.h"
#include "battle/BattleEnergyBar.h"
#include "battle/BattleLayerFieldView.h"
#include "battle/ManualBattleSelectView.h"
#include "battle/rules/BattleCard.h"
#include "battle/rules/BattleData.h"
#include "battle/rules/BattleMap.h"
#include "battle/rules/BattleMonsterData.h"
#include "battle/rules/BattleTypes.h"
#include "battle/rules/EnemyEmbattleInfo.h"
#include "battle/rules/GameLogic.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/FriendsData.h"
#include "data/model/GameData.h"
#include "data/model/MapData.h"
#include "data/model/PlayerData.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/Integer.h"
#include "engine/LayerColor.h"
#include "engine/NotificationCenter.h"
#include "engine/String.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "engine/ui/TouchGroup.h"
#include "network/NetManager.h"
#include "screens/login/TutorialLayer.h"

namespace {

// Uids pass through three lists: m_selected holds the player's pick, m_waiting a copy made when
// the battle UI opens, and m_offered the cards now in the side column. A start tap sends the pick,
// a successful reply starts the opening animation, and its end moves the state from formation to
// running. From then on update() turns rules turns into new offers, and a drop goes through
// moveCardToPos() and putCardsInBattle() onto the field. When the rules finish, an end request
// goes out and the base class's finish waits for a successful reply. Views that leave the column
// are pooled for later offers.
void toast(const char* key) {
  if (ScreenHost* host = BaseLayer::getScreenHost()) host->showMsg(LocalizationUtil::getInstance()->getDataByKey(key));
}

UserSetting* userSetting() { return SettingCache::getInstance()->getUserSetting(); }

// Null when the scene's layer is missing or is not a TutorialLayer, so callers test the result
// before using it.
TutorialLayer* overlay() { return dynamic_cast<TutorialLayer*>(GameScene::getInstance()->getTutorialLayer()); }

// Cards slide in the column at this many points a second at normal speed.
constexpr float kSlideSpeed = 68;
// Distance between the shown and the hidden place of the energy bar and the start button, straight
// down.
constexpr float kPieceSlide = 120;

}  // namespace

ManualBattleLayer::ManualBattleLayer()
    : m_viewPool(engine::Array::createWithCapacity(8)), m_columnViews(engine::Array::createWithCapacity(8)) {
  // Both arrays are held by raw pointer, so the layer takes its own reference here and gives it
  // back in the destructor.
  m_viewPool->retain();
  m_columnViews->retain();
}

ManualBattleLayer::~ManualBattleLayer() {
  m_viewPool->release();
  m_columnViews->release();
}

bool ManualBattleLayer::init() {
  if (!BattleLayer::init()) return false;
  m_selectView = ManualBattleSelectView::create();
  // On the layout's full-window root, so the view's own layout is in window points.
  engine::ui::Widget* root = getTouchGroup() ? getTouchGroup()->getRootWidget() : nullptr;
  if (m_selectView && root) {
    m_selectView->setOwner(this);
    m_selectView->setPosition(engine::Vec2(0, 0));
    root->addChild(m_selectView, 10);
  }
  engine::ui::Widget* bar = getWidgetByName("card_bar");
  if (m_pageView && bar) {
    m_column = engine::ui::Layout::create();
    const engine::Size& page = m_pageView->getSize();
    // Width and height change places: a page view of 600 by 100 gives a column 100 wide and 600
    // high. The column is then set lower than the page view by that new height, 600 here.
    m_column->setSize(engine::Size(page.height, page.width));
    m_column->setClippingEnabled(true);
    m_column->setPosition(engine::Vec2(m_pageView->getPositionX(), m_pageView->getPositionY() - page.width));
    bar->addChild(m_column, 5);
  }
  return true;
}

void ManualBattleLayer::addNotificationListener() {
  // The base class registers its own observers first; the ones below add the manual battle's drop,
  // reply and tutorial events.
  BattleBaseLayer::addNotificationListener();
  auto* center = engine::NotificationCenter::getInstance();
  center->addObserver(this, [this](engine::Ref* o) { onDropCard(o); }, "notify_dropcard");
  center->addObserver(this, [this](engine::Ref*) { hideTopPanels(); }, "notify_carddetailclose");
  center->addObserver(this, [this](engine::Ref* o) { onReceiveBegin(o); },
                      "gamelogic.battleHandler.startBattleByHandBegin");
  center->addObserver(this, [this](engine::Ref* o) { onReceiveEnd(o); },
                      "gamelogic.battleHandler.startBattleByHandEnd");
  center->addObserver(this, [this](engine::Ref* o) { checkTutorial(o); }, TutorialLayer::kNextStepNotification);
}

// ---- entering ----

void ManualBattleLayer::onEnter() {
  BattleBaseLayer::onEnter();
  loadAllBattleAniIfNeed();
  refreshCardView();
  // The next-step notification comes with a change of step, so the current step is shown once by
  // hand on entering.
  checkTutorial(nullptr);
}

void ManualBattleLayer::customInitData() {
  BattleBaseLayer::customInitData();
  m_enemyInfo->reset();
  MapData* maps = GetGameData()->getMapData();
  // The activity map and the normal map are kept as separate ids in MapData, and the flag decides
  // which one this battle loads.
  loadMapId(maps->getIsActMap() ? maps->getCurrentActMapId() : maps->getCurrentMapId());
  initBattleLogic(kBattleTypeManual);
  clearDialogs();
  m_pauseForTutorial = false;
  resetManualTutorial();
  // A manual battle always starts at normal speed; the speed is still kept on leaving.
  setAniSpeed(1);
  refreshAniSpeed();
  loadAutoInfo();
  resetFocus();
  resetRunState(kStateFormation);
  // loadCachedData() at the end appends to m_selected and skips uids already there, so the list
  // has to be emptied before it runs.
  m_selected.clear();
  m_waiting.clear();
  m_offered.clear();
  m_offerTimer = 0;
  m_lastOfferTurn = 0;
  m_beginSent = false;
  m_beginRequests = 0;
  m_manualEndSent = m_manualEndDone = false;
  loadCachedData();
}

// Fills m_selected from the stored text, uids joined by semicolons. With "101;101;abc;7" the first
// 101 is taken, the second is a duplicate, "abc" stops strtol at its first letter and is skipped,
// and 7 is taken, provided the bag holds both cards. An empty text yields one empty part and then
// ends the loop.
void ManualBattleLayer::loadCachedData() {
  UserSetting* s = userSetting();
  if (!s) return;
  std::string stored = s->getValueStr(UserSetting::getKey(kUserSettingManualSetting, 0), "");
  CardBagData* bag = GetGameData()->getCardBagData();
  size_t at = 0;
  while (at <= stored.size() && m_selected.size() < static_cast<size_t>(kMaxSelected)) {
    size_t end = stored.find(';', at);
    if (end == std::string::npos) end = stored.size();
    std::string part = stored.substr(at, end - at);
    at = end + 1;
    char* rest = nullptr;
    long uid = part.empty() ? 0 : std::strtol(part.c_str(), &rest, 10);
    // The empty test must stay first: rest is still null for an empty part and may not be read.
    if (part.empty() || *rest != '\0' || uid <= 0 || uid > 0x7fffffff) continue;
    // A stored list may name a card twice or more than fifteen: each card
    // counts once, and the list stops at the most a battle takes.
    int id = static_cast<int>(uid);
    if (!bag->getCardByUid(id) || std::find(m_selected.begin(), m_selected.end(), id) != m_selected.end()) continue;
    m_selected.push_back(id);
  }
}

// Writes the format loadCachedData() reads, such as "101;7", in the order the cards were picked.
// An empty selection is stored as an empty text.
void ManualBattleLayer::saveCachedData() {
  UserSetting* s = userSetting();
  if (!s) return;
  std::string joined;
  for (int uid : m_selected) joined += (joined.empty() ? "" : ";") + std::to_string(uid);
  s->save(joined, UserSetting::getKey(kUserSettingManualSetting, 0), GetGameData()->getPlayerData()->getUserId());
}

// Finds a sliding piece by its node name. A null name means the energy bar, which is matched by
// pointer instead; -1 means there is no such piece.
int ManualBattleLayer::pieceIndex(const char* name) const {
  for (int i = 0; i < kUIPieceCount; ++i) {
    engine::Node* node = m_uiPieces[i];
    if (node && (name ? node->getName() == name : node == m_energyBar)) return i;
  }
  return -1;
}

// Slides or places a piece at its stored shown or hidden position. A name without a piece is
// ignored, so callers can list names without testing them.
void ManualBattleLayer::setPiece(const char* name, bool shown, bool animated) {
  int i = pieceIndex(name);
  if (i < 0) return;
  if (animated) {
    moveView(m_uiPieces[i], shown ? m_uiShown[i] : m_uiHidden[i], shown);
  } else {
    placeView(m_uiPieces[i], shown ? m_uiShown[i] : m_uiHidden[i], shown);
  }
}

// Despite the name, the flag is the wanted state: true enables and shows the widget, false
// disables and hides it.
void ManualBattleLayer::disableWidget(const char* name, bool enabled) {
  if (engine::ui::Widget* widget = getWidgetByName(name)) {
    widget->setEnabled(enabled);
    widget->setVisible(enabled);
  }
}

void ManualBattleLayer::customInitUI() {
  BattleLayer::customInitUI();
  engine::Size win = engine::Director::getInstance()->getWinSize();
  // The places of the energy bar and the start button are set here, ahead of the setPiece() calls
  // below, which read them.
  int energy = pieceIndex(nullptr);
  if (energy >= 0) {
    m_uiShown[energy] = engine::Vec2(100, 0);
    m_uiHidden[energy] = engine::Vec2(100, -kPieceSlide);
  }
  int start = pieceIndex("start_button");
  if (start >= 0) {
    auto* button = static_cast<engine::ui::Widget*>(m_uiPieces[start]);
    // In a window 960 wide, a button 200 wide gets x = 960 - 20 - 100 = 840, which leaves 20
    // points to the right edge when its anchor is centred. The y it already had is kept.
    m_uiShown[start] = engine::Vec2(win.width - 20 - button->getSize().width / 2, m_uiShown[start].y);
    m_uiHidden[start] = m_uiShown[start] - engine::Vec2(0, kPieceSlide);
  }
  showLimitArea(GetGameData()->getPlayerData()->getBattleColumnLimit());
  if (m_superLayer) m_superLayer->setVisible(false);
  if (m_selectView) {
    m_selectView->initOnEnter();
    m_selectView->refresh();
  }
  for (const char* name : {"view_button", "info_bar", "forbid_bar", "auto_btn", "bubble_panel", "cardset_panel",
                           "auto_embattle_btn", "friend_super"})
    disableWidget(name, false);
  if (m_pageView) {
    m_pageView->setEnabled(true);
    m_pageView->setVisible(true);
  }
  disableWidget("pageup", true);
  disableWidget("pagedown", true);
  // The column lies in the same bar as the page view, so it stays off until
  // showBattleUIInManualBattle() swaps the two.
  if (m_column) {
    m_column->setEnabled(false);
    m_column->setVisible(false);
  }
  for (const char* name : {"card_bar", "start_button", "exit_btn"}) setPiece(name, true, false);
  // The null entry is the energy bar, see pieceIndex(). The cast is needed because a bare nullptr
  // has another type than the strings, and the list's type could not be deduced.
  for (const char* name : {"speed_button", "dropbgimg", "countdown_bar", static_cast<const char*>(nullptr), "menu_button"})
    setPiece(name, false, false);
  if (m_friendArea) {
    m_friendArea->setVisible(false);
    m_friendArea->setTouchEnabled(false);
  }
  if (m_finger) m_finger->setVisible(false);
}

// ---- selection ----

bool ManualBattleLayer::showInOffFieldCards(CardData* card) {
  // A card leaves the bag pages while it is selected and comes back when unselected; a null card
  // is never shown.
  return card && std::find(m_selected.begin(), m_selected.end(), card->getUid()) == m_selected.end();
}

// Dragging belongs to the running battle. During formation a tap selects a card through
// onCardViewTouched() instead.
bool ManualBattleLayer::canAdjustCardGroup() { return m_state == kStateRunning; }

bool ManualBattleLayer::isCardViewTouchDataValid(CardData* card) {
  TutorialLayer* layer = overlay();
  // At step 101 checkShouldPauseGameInTutorial() is still waiting for an enemy on the field, so no
  // card may be touched yet. Once it has paused the battle, the test below lets just the chosen
  // card through.
  if (layer && layer->getTutorialSubStep() == 101) return false;
  if (!m_pauseForTutorial) return true;
  return card && card->getUid() == m_tutorialUid;
}

void ManualBattleLayer::showCardDetailWhenTouchCardView(CardData* card) {
  GameScene::getInstance()->showCardDetail(card, 0);
  pauseBattle();
}

void ManualBattleLayer::onCardViewTouched(engine::Ref* sender, engine::ui::TouchEventType phase) {
  // In the running battle the base class handles the touch; the rest of this method is the tap
  // that selects a card during formation.
  if (m_state == kStateRunning) {
    BattleBaseLayer::onCardViewTouched(sender, phase);
    return;
  }
  if (m_state != kStateFormation || phase != engine::ui::TOUCH_EVENT_ENDED) return;
  auto* button = dynamic_cast<engine::ui::Button*>(sender);
  auto* view = button ? static_cast<BattleCardView*>(button->getUserData()) : nullptr;
  if (!view || !view->getData()) return;
  SoundManager::getInstance()->playButtonTouchEffect();
  TutorialLayer* layer = overlay();
  // The step is read before reset() and put back after the selection, so moveToNextStep() goes on
  // from 98 whatever reset() leaves behind.
  int subStep = layer ? layer->getTutorialSubStep() : TutorialLayer::kTutorialSubStepIdle;
  if (layer) layer->reset();
  selectCard(view->getData()->getUid());
  if (layer && subStep == 98) {
    layer->setTutorialSubStep(subStep);
    layer->moveToNextStep();
  }
}

// Picking a card twice does nothing, and a full selection of 15 refuses the next card with a
// message. Both the bag pages and the selection view are refreshed, as the card moves from one to
// the other.
void ManualBattleLayer::selectCard(int uid) {
  if (std::find(m_selected.begin(), m_selected.end(), uid) != m_selected.end()) return;
  if (static_cast<int>(m_selected.size()) >= kMaxSelected) {
    toast("ManualBattleFull");
    return;
  }
  m_selected.push_back(uid);
  refreshCardView();
  if (m_selectView) m_selectView->refresh();
}

void ManualBattleLayer::unselectedCard(int uid) {
  // After the start the selection must not change: m_waiting is copied from it and the end request
  // sends it again.
  if (m_state != kStateFormation) return;
  auto it = std::find(m_selected.begin(), m_selected.end(), uid);
  if (it == m_selected.end()) return;
  m_selected.erase(it);
  refreshCardView();
  if (m_selectView) m_selectView->refresh();
}

// ---- begin ----

void ManualBattleLayer::onStartBtnTouched(engine::Ref* sender, engine::ui::TouchEventType phase) {
  if (phase != engine::ui::TOUCH_EVENT_ENDED) return;
  BattleBaseLayer::onStartBtnTouched(sender, phase);
  // m_beginSent blocks a second tap while the reply is on its way; a failed reply clears it, so
  // the player can try again.
  if (m_state != kStateFormation || m_beginSent) return;
  if (static_cast<int>(m_selected.size()) < kMinSelected) {
    toast("ManualBattleNoCard");
    return;
  }
  TutorialLayer* layer = overlay();
  if (layer && layer->getTutorialSubStep() == 100) layer->moveToNextStep();
  engine::Array* uids = engine::Array::create();
  for (int uid : m_selected) uids->addObject(engine::String::create(std::to_string(uid)));
  // Set before the request, so that even a failure reported from within the call finds the flag
  // set and can clear it.
  m_beginSent = true;
  ++m_beginRequests;
  NetManager::getInstance()->requestManualBattleBegin(m_mapId, uids);
}

void ManualBattleLayer::onReceiveBegin(engine::Ref* object) {
  auto* reply = dynamic_cast<engine::Dictionary*>(object);
  // A repeated reply, or one that comes outside formation, must not start the battle again.
  if (m_startAccepted || m_state != kStateFormation) return;
  if (!NetManager::getInstance()->isMsgSuccess(reply)) {
    m_beginSent = false;
    return;
  }
  m_startAccepted = true;
  startManualBattle();
}

// Sets up the enemies and the opening animation while the state stays formation;
// startBattleAnimationFinished() makes it running. keepBattleStream() pairs with the
// restoreBattleStream() there and comes before the monsters are created.
void ManualBattleLayer::startManualBattle() {
  hideLimitArea();
  keepBattleStream();
  for (engine::Ref* r : *GetGameData()->getBattleData()->getMonsters())
    createWithEnemyRandomData(static_cast<BattleMonsterData*>(r));
  // Released in startBattleAnimationFinished(), and again in onExit() in case the screen is left
  // during the animation.
  raiseShield(kStartAniTouch);
  hidePrepareUI();
  playStartBattleAnimation(0);
}

void ManualBattleLayer::hidePrepareUI() {
  if (m_selectView) {
    m_selectView->clear();
    m_selectView->hideUIWhenStartBattle();
  }
  // card_bar slides away too, although the battle needs it: showBattleUIInManualBattle() replaces
  // the page view in it with the column and slides it back in.
  for (const char* name : {"start_button", "exit_btn", "filter_panel", "card_bar"}) setPiece(name, false, true);
}

void ManualBattleLayer::onVSAnimationFinish(zr::animation::ZRCharaInst* instance) {
  finishVSAnimation(instance, [this] { showBattleUIInManualBattle(); });
}

void ManualBattleLayer::showBattleUIInManualBattle() {
  if (m_pageView) {
    m_pageView->setEnabled(false);
    m_pageView->setVisible(false);
  }
  disableWidget("pageup", false);
  disableWidget("pagedown", false);
  if (m_column) {
    m_column->setEnabled(true);
    m_column->setVisible(true);
  }
  // A copy, because showCard() removes what it draws, while m_selected has to stay whole for the
  // end request and for saving.
  m_waiting = m_selected;
  for (const char* name : {"speed_button", "countdown_bar", "dropbgimg", "card_bar", static_cast<const char*>(nullptr),
                           "menu_button"})
    setPiece(name, true, true);
  if (m_selectView) m_selectView->showUIWhenStartBattle();
  // With fewer than three cards waiting, the first batch shrinks to what there is.
  int n = std::min(kFirstOffers, static_cast<int>(m_waiting.size()));
  float height = BattleCardView::kViewHeight;
  // The wait for the first timed offer is a little longer than usual, growing with the cards
  // already dealt. For a view height of 160 and three cards it is 9 + 160 / 800 * 3 = 9.6 s.
  m_offerTimer = kOfferInterval + height / (height + 640) * n;
  // Counting starts from the present turn, so turns that passed earlier do not shorten the first
  // wait.
  m_lastOfferTurn = GetGameLogic()->getTurn();
  // For three cards the offsets are -2, -1 and 0, which showCard() turns into starting heights of
  // two views, one view and 0. The cards start stacked and climb in that order.
  for (int offset = 1 - n; offset <= 0; ++offset) showCard(offset);
  if (m_selectView) m_selectView->setMaxTime(2 * GetBattleMap()->getFarestCardPosX());
}

void ManualBattleLayer::startBattleAnimationFinished() {
  // A second call finds the state already changed and does not start the rules twice.
  if (m_state != kStateFormation) return;
  m_state = kStateRunning;
  releaseShield(kStartAniTouch);
  refreshTimerBar();
  // The stream is restored before preBattle() and the first rules tick, which closes the span
  // opened in startManualBattle().
  restoreBattleStream();
  GetBattleMap()->preBattle();
  startBattleLogic();
}

// ---- the column ----

float ManualBattleLayer::columnHeight() const { return m_column ? m_column->getSize().height : 0; }

// Prefers a view that recycleColumnView() put in the pool; otherwise it builds one and switches on
// its button's touch. The result is null when no view could be made, and showCard() then offers
// nothing.
BattleCardView* ManualBattleLayer::popColumnView() {
  if (BattleCardView* view = takePooledView(m_viewPool)) return view;
  BattleCardView* view = newCardView(-1);
  if (view) view->getCardButton()->setTouchEnabled(true);
  return view;
}

// Shortens m_columnViews, so a caller that walks that array has to walk a copy of it.
void ManualBattleLayer::recycleColumnView(BattleCardView* view) {
  // Into the pool before it leaves the column and the list that hold it.
  m_viewPool->addObject(view);
  // A slide still running would otherwise stay on the pooled view and move it after its next use,
  // since the removal below does no cleanup.
  view->stopAllActions();
  view->removeFromParentAndCleanup(false);
  m_columnViews->removeObject(view);
}

// Draws one random waiting card, so each is offered at most once per battle, and slides it to the
// first free slot. The offset is the start in view heights below the column's bottom edge; a
// negative one starts above it.
void ManualBattleLayer::showCard(int offset) {
  if (m_waiting.empty() || !m_column) return;
  // The cast to unsigned keeps a negative random number in range: -1 with four cards waiting gives
  // index 3, where a signed remainder would be negative.
  size_t index = static_cast<size_t>(RandomUtil::nextInt()) % m_waiting.size();
  int uid = m_waiting[index];
  m_waiting.erase(m_waiting.begin() + static_cast<long>(index));
  CardData* card = GetGameData()->getCardBagData()->getCardByUid(uid);
  BattleCardView* view = card ? popColumnView() : nullptr;
  // The uid has already left m_waiting, so one whose card is no longer in the bag is not drawn
  // again and takes no slot.
  if (!view) return;
  m_offered.push_back(uid);
  view->loadCard(card);
  view->getCardButton()->setTag(uid);
  view->setVisible(true);
  m_column->addChild(view);
  m_columnViews->addObject(view);
  float height = view->getViewHeight();
  engine::Vec2 from(5, -height * offset);
  // m_offered already counts this card, so its size is the slot from the top, starting at 1. In a
  // column 800 high with views of 160, the second card stops at 800 - 2 * 160 = 480.
  engine::Vec2 to(5, columnHeight() - static_cast<float>(m_offered.size()) * height);
  view->setPosition(from);
  // The time follows from the distance, so cards move equally fast over any way. From -160 to 480
  // is 640 points: about 9.4 s at speed 1 and 4.7 s at speed 2.
  view->runAction(engine::MoveTo::create(from.distance(to) / kSlideSpeed / static_cast<float>(m_speed), to));
}

void ManualBattleLayer::updateOfferTimer(float) {
  if (m_state != kStateRunning || m_pauseForTutorial || m_paused) return;
  if (static_cast<int>(m_offered.size()) >= kMaxOffered) {
    m_offerTimer = kOfferInterval;
    return;
  }
  // The timer runs on battle time: each rules tick is a tenth of a second,
  // whatever the speed, the frames or the pauses between ticks.
  int turn = GetGameLogic()->getTurn();
  // If the turn went from 117 to 120 since the last count, 0.3 s are taken off.
  m_offerTimer -= static_cast<float>(turn - m_lastOfferTurn) * 0.1f;
  m_lastOfferTurn = turn;
  // A hair above 0 counts: ninety tenths summed in floats fall just short of 9.
  if (m_offerTimer <= 1e-3f) {
    // Offset 1 starts the card one view height below the column, so it enters from the bottom.
    // With nothing waiting the call does nothing and the timer just starts over.
    showCard(1);
    m_offerTimer = kOfferInterval;
  }
}

// Closes the gaps after a card was placed. Views whose uid is no longer offered are recycled, and
// the others slide to slots counted anew: when the second of three goes, the third gets k = 2.
// This fits showCard() because both lists are appended together and keep the same order.
void ManualBattleLayer::refreshCardViewsInBattle() {
  int k = 0;
  // Walks a copy, because recycleColumnView() removes entries from m_columnViews.
  for (engine::Ref* r : std::vector<engine::Ref*>(m_columnViews->begin(), m_columnViews->end())) {
    auto* view = static_cast<BattleCardView*>(r);
    int uid = view->getData() ? view->getData()->getUid() : -1;
    if (std::find(m_offered.begin(), m_offered.end(), uid) == m_offered.end()) {
      recycleColumnView(view);
      continue;
    }
    ++k;
    engine::Vec2 to(5, columnHeight() - static_cast<float>(k) * view->getViewHeight());
    // A card still on its way is redirected from where it is now; without the stop, two moves
    // would pull at it.
    view->stopAllActions();
    view->runAction(
        engine::MoveTo::create(view->getPosition().distance(to) / kSlideSpeed / static_cast<float>(m_speed), to));
  }
}

// ---- placing ----

bool ManualBattleLayer::moveCardToPos(BattleCardView* view, int position) {
  CardData* card = view ? view->getData() : nullptr;
  // Cards that are not in the column are refused here, and putCardsInBattle() relies on this test.
  if (!card || std::find(m_offered.begin(), m_offered.end(), card->getUid()) == m_offered.end()) return false;
  // A cell beyond the player's columns is refused and places nothing.
  if (position > GetGameData()->getPlayerData()->getCardPosMax()) {
    toast("BattleDragCard_WrongPos");
    return false;
  }
  if (position < 0) return false;
  if (m_pauseForTutorial) {
    // While the tutorial holds the battle, one card on one cell is accepted, both chosen by
    // checkShouldPauseGameInTutorial().
    if (position != m_tutorialPos || card->getUid() != m_tutorialUid) return false;
    // That method paused the views one by one, so they are resumed the same way, before the
    // placing below gives them new slides.
    for (engine::Ref* r : *m_columnViews) static_cast<engine::Node*>(r)->resumeSchedulerAndActions();
    if (TutorialLayer* layer = overlay()) layer->moveToNextStep();
  }
  putCardsInBattle(position, card);
  return false;
}

bool ManualBattleLayer::putCardsInBattle(int position, CardData* data) {
  // A refused cell changes nothing: the card stays in m_offered and in the column and can be
  // dragged again.
  if (!GetBattleMap()->canPutCardInManualBattle(position)) {
    toast("BattleDragCard_WrongPos");
    return false;
  }
  BattleCard* card = BattleCard::create(data, kCampPlayer);
  if (!card) return false;
  card->setPosId(position);
  card->setRole(kCardRoleNormal);
  addBattleCard(card);
  card->setVisable(true);
  m_fieldView->ensureUnit(card);
  card->preBattleRun(0);
  // The uid must be in m_offered, since erasing the end iterator is undefined; moveCardToPos() has
  // checked it. The erase comes before the refresh, which recycles the view just because its uid
  // is gone.
  m_offered.erase(std::find(m_offered.begin(), m_offered.end(), data->getUid()));
  refreshCardViewsInBattle();
  return true;
}

void ManualBattleLayer::showSkillRange(int cardType, int position) {
  BattleBaseLayer::showSkillRange(cardType, position);
  // startManualBattle() hid the limit area, so during the battle it comes back with the skill
  // range and goes again in hideSkillRange().
  showLimitArea(GetGameData()->getPlayerData()->getBattleColumnLimit());
}

void ManualBattleLayer::hideSkillRange() {
  BattleBaseLayer::hideSkillRange();
  hideLimitArea();
}

// ---- per frame ----

void ManualBattleLayer::update(float dt) {
  BattleBaseLayer::update(dt);
  updateCameraShake(dt);
  updateOfferTimer(dt);
  updatePrepareBars(dt);
  if (m_state == kStateRunning) {
    // Runs after updateOfferTimer(), so a card offered in this frame already counts for the
    // tutorial's pause.
    checkShouldPauseGameInTutorial();
    if (m_selectView) m_selectView->setCurTurn(GetGameLogic()->getTurn());
  }
}

void ManualBattleLayer::updateCardLabels() {
  BattleBaseLayer::updateCardLabels();
  if (m_selectView) m_selectView->updateCardLabels();
  // The column's views are kept by this class, so their labels are refreshed here on top of what
  // the base class updates.
  for (engine::Ref* r : *m_columnViews) static_cast<BattleCardView*>(r)->updateCard();
}

// ---- end ----

void ManualBattleLayer::battleLogicFinish() {
  // One end request per battle: a later call (a restarted tick, a speed tap)
  // sends nothing more.
  if (m_manualEndSent) return;
  // The flag is set here and not in requestEnd(), because onReceiveEnd() calls that method again
  // to resend. The base class's finish is not called yet; it follows a successful reply.
  m_manualEndSent = true;
  requestEnd();
}

void ManualBattleLayer::requestEnd() {
  engine::Array* uids = engine::Array::create();
  // The whole selection is sent, including cards that were never offered or placed.
  for (int uid : m_selected) uids->addObject(engine::String::create(std::to_string(uid)));
  ++m_endRequests;
  m_endRequested = true;
  NetManager::getInstance()->requestManualBattleEnd(m_mapId, uids, GetGameLogic()->isWin());
}

void ManualBattleLayer::onReceiveEnd(engine::Ref* object) {
  // Drops a reply that comes before a request was made or after the end is settled, so the finish
  // runs once.
  if (!m_manualEndSent || m_manualEndDone) return;
  auto* reply = dynamic_cast<engine::Dictionary*>(object);
  NetManager* net = NetManager::getInstance();
  if (net->isMsgSuccess(reply)) {
    m_manualEndDone = true;
    m_endReplied = true;
    BattleLayer::battleLogicFinish();
    return;
  }
  // One error code leads to a resend, up to the limit. With a limit of 3 and the count starting at
  // 0, that makes four requests at most; then the battle is given up below.
  if (net->getLogicErrorCode(reply) == -9999 && m_endResends < kMaxEndResends) {
    ++m_endResends;
    requestEnd();
    return;
  }
  m_manualEndDone = true;
  m_endReplied = true;
  // Set before the scene change, so that onWinLoseAnimationFinish() does not send the player to
  // the settlement as well.
  m_state = kStateLeaving;
  GameScene::getInstance()->showCommonPopUp(LocalizationUtil::getInstance()->getDataByKey("NETWORK_MSG_TIMEOUT"), "",
                                            0, nullptr, nullptr, true);
  MapData* maps = GetGameData()->getMapData();
  // The activity flag picks the level screen to return to, so it is read here before the next line
  // clears it.
  GameScene::getInstance()->setNextState(maps->getIsActMap() ? kGameStateActivityLevel : kGameStateSelectLevel, 0);
  maps->setIsActMap(false);
  GetGameData()->getFriendsData()->setCurrAssistData(nullptr);
}

void ManualBattleLayer::onWinLoseAnimationFinish(zr::animation::ZRCharaInst*) {
  // The failure branch of onReceiveEnd() may already have chosen the next screen, and a repeated
  // call must not choose again.
  if (m_state == kStateLeaving) return;
  m_state = kStateLeaving;
  GameScene::getInstance()->setNextState(kGameStateSettlement, 0);
}

int ManualBattleLayer::getAniSpeedSettingKey() const { return kUserSettingAniSpeedManual; }

void ManualBattleLayer::loadAutoInfo() {
  // Auto play is forced off for this screen. saveAutoInfo() is empty in this class, so that value
  // is not stored on leaving.
  m_auto = false;
  if (engine::ui::Widget* button = getWidgetByName("auto_btn")) {
    button->setEnabled(false);
    button->setVisible(false);
  }
  refreshAuto();
}

// ---- leaving ----

void ManualBattleLayer::clearAllOnExit() {
  resetManualTutorial();
  // Recycling puts the column's views in the pool, and emptying the pool afterwards drops the
  // references of both arrays. The loop walks a copy because each call shortens the array.
  for (engine::Ref* r : std::vector<engine::Ref*>(m_columnViews->begin(), m_columnViews->end()))
    recycleColumnView(static_cast<BattleCardView*>(r));
  m_columnViews->removeAllObjects();
  m_viewPool->removeAllObjects();
  saveCachedData();
  BattleLayer::clearAllOnExit();
  if (m_selectView) m_selectView->clear();
}

void ManualBattleLayer::onExit() {
  SoundManager::getInstance()->restoreBGMVolume();
  SoundManager::getInstance()->playBGM("sound/music/bgm_main.mp3");
  stopAllActions();
  // The rules stop before clearAllOnExit() takes away the views and data they work with.
  stopBattleLogic();
  clearAllOnExit();
  saveAniSpeed();
  saveAutoInfo();
  BattleBaseLayer::onExit();
  // Leaving during the opening animation skips the usual release, so the touch shields are taken
  // down here too.
  releaseShield(kStartAniTouch);
  releaseShield(kLookEnemyTouch);
}
