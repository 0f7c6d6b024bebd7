// The ladder battle screen: entering, the formation, the start request and
// reply, both camps, the score, clouds, the record replay and leaving.
#include "battle/PvpBattleLayer.h"

#include <algorithm>

#include "animation/ZRCharaInst.h"
#include "animation/ZRCharactorManager.h"
#include "app/GameScene.h"
#include "app/GameState.h"
#include "app/SoundManager.h"
#include "app/UIDataSharer.h"
#include "app/UIUtil.h"
#include "app/UserSetting.h"
#include "app/util/LocalizationUtil.h"
#include "battle/AnimationMgr.h"
#include "battle/BattleCardView.h"
#include "battle/BattleEnergyBar.h"
#include "battle/BattleLayerFieldView.h"
#include "battle/BattleUnitView.h"
#include "battle/LadderScoreBoard.h"
#include "battle/rules/BattleCard.h"
#include "battle/rules/BattleData.h"
#include "battle/rules/BattleMap.h"
#include "battle/rules/BattleTypes.h"
#include "battle/rules/EnemyEmbattleInfo.h"
#include "battle/rules/GameLogic.h"
#include "data/config/CardInfoConfig.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/GameData.h"
#include "data/model/LadderBattleData.h"
#include "data/model/LadderBattlePlayer.h"
#include "data/model/LadderCardGroupData.h"
#include "data/model/LadderData.h"
#include "data/model/LadderEnemy.h"
#include "data/model/LadderRecordData.h"
#include "data/model/PlayerData.h"
#include "data/model/RecordBattleData.h"
#include "data/model/TutorialData.h"
#include "data/model/UserData.h"
#include "data/model/WireValue.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/Integer.h"
#include "engine/LayerColor.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "engine/String.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"
#include "network/NetManager.h"
#include "screens/login/TutorialLayer.h"

namespace {

// Without a screen host the message is dropped silently.
void toast(const char* key) {
  if (ScreenHost* host = BaseLayer::getScreenHost()) host->showMsg(LocalizationUtil::getInstance()->getDataByKey(key));
}

// Gives null when there is no tutorial layer or it is of another type, so callers must check.
TutorialLayer* overlay() { return dynamic_cast<TutorialLayer*>(GameScene::getInstance()->getTutorialLayer()); }

constexpr int kMapOfEveryLadderBattle = 2;
// The distance between the shown and the hidden place of the score board and the energy bar.
constexpr float kPieceSlide = 120;

}  // namespace

PvpBattleLayer::PvpBattleLayer() = default;
PvpBattleLayer::~PvpBattleLayer() = default;

// Flips the column and keeps the row, so column 0 becomes the last one. Applying it twice gives
// the first position back.
int PvpBattleLayer::mirrorPos(int pos) {
  BattleMap::Point p = BattleMap::getPoint(pos);
  return BattleMap::getPos(kBattlePlayColumns - 1 - p.x, p.y);
}

bool PvpBattleLayer::init() {
  if (!BattleLayer::init()) return false;
  m_scoreBoard = LadderScoreBoard::create();
  engine::ui::Widget* info = getWidgetByName("info_bar");
  engine::ui::Widget* countdown = getWidgetByName("countdown_bar");
  // The board joins the info bar's parent at the same z-order, so it needs that widget to exist.
  // Without it the board is not placed at all.
  if (m_scoreBoard && info && info->getParent()) {
    float width = getContentSize().width;
    const engine::Size& board = m_scoreBoard->getSize();
    float x = width / 2 - board.width / 2 + (UIUtil::getUIFileResourceType() == kUIFileResourceType960 ? 50 : 0);
    // Centres the board on the countdown bar's height, or 40 below the top edge when there is no
    // such bar.
    float y = (countdown ? countdown->getPositionY() : getContentSize().height - 40) - board.height / 2;
    m_boardShown = engine::Vec2(x, y);
    m_boardHidden = m_boardShown + engine::Vec2(0, kPieceSlide);
    m_scoreBoard->setPosition(m_boardHidden);
    m_scoreBoard->setVisible(false);
    info->getParent()->addChild(m_scoreBoard, info->getZOrder());
  }
  for (engine::Sprite*& cloud : m_clouds) {
    cloud = engine::Sprite::create("UI/pvp_960/covercloud.png");
    if (!cloud) continue;
    // A passing place; resetCloud() gives each cloud its own when the UI is set up.
    cloud->setPosition(engine::Vec2(740, 320));
    if (m_battlePanel) m_battlePanel->addChild(cloud, 100);
  }
  return true;
}

void PvpBattleLayer::addNotificationListener() {
  BattleBaseLayer::addNotificationListener();
  auto* center = engine::NotificationCenter::getInstance();
  center->addObserver(this, [this](engine::Ref*) { hideTopPanels(); }, "notify_carddetailclose");
  // The reply to the start request comes back as this notification, so the code after the request
  // cannot know yet whether the battle may start.
  center->addObserver(this, [this](engine::Ref* o) { onReceiveStartLadderBattle(o); },
                      "gamelogic.ladderHandler.startBattle");
  center->addObserver(this, [this](engine::Ref* o) { checkTutorial(o); }, TutorialLayer::kNextStepNotification);
  center->addObserver(this, [this](engine::Ref* o) { onCardReachEndOfArea(o); }, "notify_ladder_reach_end");
  center->addObserver(this, [this](engine::Ref*) { refreshLegendState(); }, "notify_battlelegendstatus");
}

// ---- entering ----

void PvpBattleLayer::onEnter() {
  BattleBaseLayer::onEnter();
  loadAllBattleAniIfNeed();
  refreshCardView();
  checkTutorial(nullptr);
  UIDataSharer* sharer = UIDataSharer::getInstance();
  // A record left in the sharer turns this entry into a replay. It is taken out at once, so that
  // the next entry is an ordinary battle again, and retained first because the sharer may hold the
  // last reference.
  if (LadderRecordData* record = sharer->getLadderRecordData()) {
    record->retain();
    sharer->setLadderRecordData(nullptr);
    // Set before the preparation starts the opening animation, because the steps after that
    // animation read it.
    m_replay = true;
    prepareLadderRecord(record);
    record->release();
  }
}

void PvpBattleLayer::customInitData() {
  BattleBaseLayer::customInitData();
  m_enemyInfo->reset();
  loadMapId(kMapOfEveryLadderBattle);
  initBattleLogic(kBattleTypePvp);
  clearDialogs();
  loadAniSpeed();
  refreshAniSpeed();
  loadAutoInfo();
  resetFocus();
  // The formation state is what both the start button and startBattleAnimationFinished() test
  // before they act.
  resetRunState(kStateFormation);
  m_playerDefended = m_shownWin = false;
}

// A null name stands for the energy bar, which is found by its pointer instead of its name. The
// result is -1 when there is no such piece, and callers skip it then.
int PvpBattleLayer::pieceIndex(const char* name) const {
  for (int i = 0; i < kUIPieceCount; ++i) {
    engine::Node* node = m_uiPieces[i];
    if (node && (name ? node->getName() == name : node == m_energyBar)) return i;
  }
  return -1;
}

void PvpBattleLayer::setPieceShown(const char* name, bool shown) {
  int i = pieceIndex(name);
  if (i >= 0) placeView(m_uiPieces[i], shown ? m_uiShown[i] : m_uiHidden[i], shown);
}

void PvpBattleLayer::disableWidget(const char* name) {
  if (engine::ui::Widget* widget = getWidgetByName(name)) {
    widget->setEnabled(false);
    widget->setVisible(false);
  }
}

void PvpBattleLayer::customInitUI() {
  BattleLayer::customInitUI();
  // The energy bar gets its own two places here, before the loop below puts it at the hidden one.
  int energy = pieceIndex(nullptr);
  if (energy >= 0) {
    m_uiShown[energy] = engine::Vec2(0, 0);
    m_uiHidden[energy] = engine::Vec2(0, -kPieceSlide);
  }
  showLimitArea(4);
  if (m_superLayer) m_superLayer->setVisible(false);
  resetCloud();
  // The menu button is switched off for live battles; prepareLadderRecord() enables it again for a
  // replay.
  for (const char* name : {"view_button", "bubble_panel", "dropbgimg", "cardset_panel", "forbid_bar", "menu_button",
                           "auto_embattle_btn", "friend_super"})
    disableWidget(name);
  for (const char* name : {"start_button", "exit_btn", "info_bar", "card_bar", "skill_bg"}) setPieceShown(name, true);
  // These pieces belong to the running battle and wait hidden until showBattleUIInPVPBattle(). The
  // cast gives the list one element type, and its null entry is the energy bar.
  for (const char* name : {static_cast<const char*>(nullptr), "speed_button", "countdown_bar", "auto_btn", "menu_button"})
    setPieceShown(name, false);
  if (m_scoreBoard) placeView(m_scoreBoard, m_boardHidden, false);
  if (m_friendArea) {
    m_friendArea->setVisible(false);
    m_friendArea->setTouchEnabled(false);
  }
}

void PvpBattleLayer::resetCloud() {
  float x = UIUtil::getUIFileResourceType() == kUIFileResourceTypeIphone5 ? 896 : 720;
  const engine::Vec2 places[kCloudCount] = {{x, 480}, {x + 40, 340}, {x, 200}};
  for (int i = 0; i < kCloudCount; ++i) {
    if (!m_clouds[i]) continue;
    // Clouds may still be drifting off from an earlier battle; their sequence would hide them
    // again after this reset.
    m_clouds[i]->stopAllActions();
    m_clouds[i]->setOpacity(255);
    m_clouds[i]->setVisible(true);
    m_clouds[i]->setPosition(places[i]);
  }
}

// The upper cloud leaves first, the lower after 0.33 seconds and the middle one after 0.66, so the
// last is gone after 1.66 seconds. The moves are relative, so they count on the places set by
// resetCloud().
void PvpBattleLayer::hideCloudOneByOne() {
  const float delays[kCloudCount] = {0, 0.66f, 0.33f};
  for (int i = 0; i < kCloudCount; ++i) {
    if (!m_clouds[i]) continue;
    m_clouds[i]->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delays[i]),
         engine::Spawn::create({engine::MoveBy::create(1, engine::Vec2(200, 0)), engine::FadeOut::create(1)}),
         engine::Hide::create()}));
  }
}

// ---- formation ----

CardGroupData* PvpBattleLayer::getCardGroupData() { return GetGameData()->getLadderData()->getLadderCardGroup(); }

void PvpBattleLayer::showCardDetailWhenTouchCardView(CardData* card) {
  GameScene::getInstance()->showCardDetail(card, 4);
}

// Auto play is fixed on in this mode by loadAutoInfo(), so the button just explains that it cannot
// be changed.
void PvpBattleLayer::changeAuto() { toast("CANNOT_CHANGE_AUTO_IN_PVP"); }

int PvpBattleLayer::getAniSpeedSettingKey() const { return kUserSettingAniSpeedPvp; }

void PvpBattleLayer::loadAutoInfo() {
  m_auto = true;
  refreshAuto();
}

void PvpBattleLayer::refreshAuto() {
  BattleLayer::refreshAuto();
  // Comes after the base call, so the lock shows whatever the base has done to the widgets.
  if (engine::ui::Widget* lock = getWidgetByName("auto_lock")) lock->setVisible(true);
}

int PvpBattleLayer::getNextGameState() const { return kGameStatePvp; }

// ---- start ----

void PvpBattleLayer::onStartBtnTouched(engine::Ref* sender, engine::ui::TouchEventType phase) {
  if (phase != engine::ui::TOUCH_EVENT_ENDED) return;
  BattleBaseLayer::onStartBtnTouched(sender, phase);
  // One request at a time: a second tap while the reply is pending, or after the formation phase,
  // does nothing.
  if (m_state != kStateFormation || m_startRequested) return;
  LadderData* ladder = GetGameData()->getLadderData();
  LadderEnemy* enemy = ladder->getCurEnemy();
  LadderCardGroupData* group = ladder->getLadderCardGroup();
  if (!enemy || !group) return;
  // The request is not sent until every row of the formation holds a card.
  if (!group->isAllRowHasCard()) {
    toast("PVPEveryRow");
    return;
  }
  // Set before sending, so that a failure handled during the call could still clear it.
  m_startRequested = true;
  NetManager::getInstance()->requestLadderStartBattle(enemy->getUserId(), group->getSaveCardGroupJSON());
}

void PvpBattleLayer::onReceiveStartLadderBattle(engine::Ref* object) {
  auto* reply = dynamic_cast<engine::Dictionary*>(object);
  NetManager* net = NetManager::getInstance();
  // Replays set this flag too, so a stray reply cannot start a live battle over a running replay.
  if (m_startAccepted) {
    // A repeated reply has been parsed into the battle data: the battle keeps its own stream.
    restoreBattleStream();
    return;
  }
  if (net->isMsgSuccess(reply)) {
    // A success that arrives outside the formation phase is ignored.
    if (m_state == kStateFormation) prepareStartBattle();
    return;
  }
  // Clearing the flag lets the player press start again after a failure.
  m_startRequested = false;
  int code = net->getLogicErrorCode(reply);
  // These two codes lead back to the ladder, the first with a timeout message. With other codes
  // the player stays in the formation and can try again.
  if (code == -9999) {
    GameScene::getInstance()->setNextState(kGameStatePvp, 0);
    toast("NETWORK_MSG_TIMEOUT");
  } else if (code == 2006) {
    GameScene::getInstance()->setNextState(kGameStatePvp, 0);
  }
}

// Joins two parts of the reply: defendCards describes the cards, while defendGroup maps each uid,
// written as text, to a place and also names the leader. Card 57 is looked up under the key "57".
// If either part is missing, the list is empty.
std::vector<PvpBattleLayer::CampCard> PvpBattleLayer::defendersOf(const engine::Dictionary* enemyInfo) {
  std::vector<CampCard> cards;
  const engine::Dictionary* group = WireValue::dictForKey(enemyInfo, "defendGroup");
  const engine::Array* list = WireValue::arrayForKey(enemyInfo, "defendCards");
  if (!group || !list) return cards;
  int leader = 0;
  WireValue::readInt(group, "leaderCardUid", leader);
  for (engine::Ref* item : *list) {
    auto* entry = dynamic_cast<engine::Dictionary*>(item);
    if (!entry) continue;
    int uid = WireValue::toInt(entry->objectForKey(std::string("id")));
    int type = WireValue::toInt(entry->objectForKey(std::string("type")));
    // A card without a readable place inside the ladder formation, or of a
    // type no table row knows, stays out.
    int position = -1;
    engine::Ref* pos = group->objectForKey(std::to_string(uid));
    // The place may come as a number or as decimal text; anything else leaves -1, and the card is
    // skipped.
    if (auto* number = dynamic_cast<engine::Integer*>(pos)) {
      position = static_cast<int>(number->getValue());
    } else if (auto* text = dynamic_cast<engine::String*>(pos)) {
      // Resets the place, so that a failed parse cannot leave a partial value behind.
      if (!WireValue::parseDecimalKey(text->getString(), position)) position = -1;
    }
    if (position < 0 || position > LadderCardGroupData::kMaxPosId || !GetCardInfoConfig()->getDatByID(type)) continue;
    CardData* card = CardData::create();
    card->loadWithData(uid, 0, type,
                       WireValue::toInt(entry->objectForKey(std::string("level"))),
                       WireValue::toInt(entry->objectForKey(std::string("sskillLv"))),
                       WireValue::toInt(entry->objectForKey(std::string("pskillLv"))), 100000);
    // The place is kept as the defender laid it out; createPvpBattleCard() mirrors it later.
    cards.push_back(CampCard{card, uid == leader ? kCardRoleCaptain : kCardRoleNormal, position});
  }
  return cards;
}

std::vector<PvpBattleLayer::CampCard> PvpBattleLayer::ownFormation() {
  std::vector<CampCard> cards;
  CardGroupData* group = getCardGroupData();
  if (!group) return cards;
  CardBagData* bag = GetGameData()->getCardBagData();
  // The group maps card uids to places. An entry whose card is no longer in the bag is skipped.
  for (const engine::DictElement& e : group->getCards()->elements()) {
    auto* pos = dynamic_cast<engine::Integer*>(e.object);
    CardData* card = bag->getCardByUid(static_cast<int>(e.intKey));
    if (card && pos)
      cards.push_back(CampCard{card, e.intKey == group->getCaptainId() ? kCardRoleCaptain : kCardRoleNormal,
                               static_cast<int>(pos->getValue())});
  }
  return cards;
}

// Builds one side from a record, where cards and places sit in two dictionaries under the same
// uid. Cards without a valid place or a known type stay out, as in defendersOf().
std::vector<PvpBattleLayer::CampCard> PvpBattleLayer::campOf(const LadderBattlePlayer* side) const {
  std::vector<CampCard> cards;
  for (const engine::DictElement& e : side->getCards()->elements()) {
    auto* card = dynamic_cast<CardData*>(e.object);
    auto* pos = dynamic_cast<engine::Integer*>(side->getCardPosIds()->objectForKey(e.intKey));
    if (!card || !pos || pos->getValue() < 0 || pos->getValue() > LadderCardGroupData::kMaxPosId ||
        !GetCardInfoConfig()->getDatByID(card->getType()))
      continue;
    cards.push_back(CampCard{card, e.intKey == side->getCaptainCardUid() ? kCardRoleCaptain : kCardRoleNormal,
                             static_cast<int>(pos->getValue())});
  }
  return cards;
}

// Creating cards reads the battle stream, so the order of creation matters: opponents first, then
// the player's side, each by rising place. Places 7, 2, 5 are created as 2, 5, 7, whatever order
// the dictionaries gave. The sort uses the places as they were before mirroring.
void PvpBattleLayer::buildCamps(std::vector<CampCard> opponents, std::vector<CampCard> own) {
  auto byPosition = [](const CampCard& a, const CampCard& b) { return a.pos < b.pos; };
  std::stable_sort(opponents.begin(), opponents.end(), byPosition);
  std::stable_sort(own.begin(), own.end(), byPosition);
  for (const CampCard& c : opponents) {
    BattleCard* card = createPvpBattleCard(c.card, c.role, kCampEnemy, c.pos);
    BattleUnitView* unit = card ? m_fieldView->ensureUnit(card) : nullptr;
    // Opponents stay unseen during the opening; startBattleAnimationFinished() fades them in, and
    // a replay shows them at once.
    if (unit && unit->getCardNode()) unit->getCardNode()->setVisible(false);
  }
  for (const CampCard& c : own) createPvpBattleCard(c.card, c.role, kCampPlayer, c.pos);
  for (engine::Ref* r : *m_onFieldViews) {
    auto* view = static_cast<BattleCardView*>(r);
    // The formation's own views give way to the battle units, and can no longer be touched.
    view->setVisible(false);
    view->getCardButton()->setTouchEnabled(false);
  }
  // What the cards' creation read of the stream is the battle's own start.
  keepBattleStream();
}

BattleCard* PvpBattleLayer::createPvpBattleCard(CardData* data, int role, int camp, int pos) {
  BattleCard* card = BattleCard::create(data, camp);
  if (!card) return nullptr;
  // Place and role are set before the card is registered and gets its unit, so both steps find it
  // complete. Each camp lays out its cards from its own side, so the enemy's places are mirrored
  // onto the far columns.
  card->setPosId(camp == kCampEnemy ? mirrorPos(pos) : pos);
  card->setRole(role);
  addBattleCard(card);
  m_fieldView->ensureUnit(card);
  return card;
}

void PvpBattleLayer::prepareStartBattle() {
  LadderData* ladder = GetGameData()->getLadderData();
  // From here on a repeated start reply is turned away in onReceiveStartLadderBattle().
  m_startAccepted = true;
  // The stream is kept here and again at the end of buildCamps(), once the cards exist. The start
  // of the battle goes back to that later point.
  keepBattleStream();
  buildCamps(defendersOf(ladder->getLadderBattleData()->getEnemyInfo()), ownFormation());
  CardGroupData* group = getCardGroupData();
  // Without a captain or a current enemy the score board gets type 0, and a missing enemy is named
  // by a single space.
  CardData* captain = group ? GetGameData()->getCardBagData()->getCardByUid(group->getCaptainId()) : nullptr;
  LadderEnemy* enemy = ladder->getCurEnemy();
  startShow(GetGameData()->getUserData()->getNickName(), enemy ? enemy->getNick() : " ",
            captain ? captain->getType() : 0, enemy ? enemy->getCardType() : 0);
}

// The common opening of live battles and replays; both camps must already be built.
void PvpBattleLayer::startShow(const std::string& leftName, const std::string& rightName, int leftType,
                               int rightType) {
  if (m_scoreBoard) m_scoreBoard->load(leftName, rightName, leftType, rightType);
  hideLimitArea();
  // Holds off touches during the opening. startBattleAnimationFinished() releases it, and onExit()
  // does so as well in case the screen is left earlier.
  raiseShield(kStartAniTouch);
  hideAllUIInPVPBattle();
  playStartBattleAnimation(0);
}

// Slides the formation's pieces away; showBattleUIInPVPBattle() later brings in those of the
// battle.
void PvpBattleLayer::hideAllUIInPVPBattle() {
  for (const char* name : {"start_button", "exit_btn", "info_bar", "card_bar", "skill_bg", "filter_panel"}) {
    int i = pieceIndex(name);
    if (i >= 0) moveView(m_uiPieces[i], m_uiHidden[i], false);
  }
}

void PvpBattleLayer::onVSAnimationFinish(zr::animation::ZRCharaInst* instance) {
  finishVSAnimation(instance, [this] { showBattleUIInPVPBattle(); });
}

void PvpBattleLayer::showBattleUIInPVPBattle() {
  refreshTimerBar();
  std::vector<const char*> names = {"speed_button", "countdown_bar", nullptr, "auto_btn"};
  // The menu button appears just in replays, where prepareLadderRecord() has enabled it.
  if (m_replay) names.push_back("menu_button");
  for (const char* name : names) {
    int i = pieceIndex(name);
    if (i >= 0) moveView(m_uiPieces[i], m_uiShown[i], true);
  }
  if (m_scoreBoard) moveView(m_scoreBoard, m_boardShown, true);
}

void PvpBattleLayer::startBattleAnimationFinished() {
  // Guards against a second call, which would otherwise start the battle logic twice.
  if (m_state != kStateFormation) return;
  m_state = kStateRunning;
  releaseShield(kStartAniTouch);
  refreshTimerBar();
  // Must come before the map and the logic start, so that they read the stream from the kept point
  // even if something moved it during the opening.
  restoreBattleStream();
  GetBattleMap()->preBattle();
  startBattleLogic();
  // A replay has already hidden its clouds and shown the enemy units.
  if (m_replay) return;
  hideCloudOneByOne();
  for (engine::Ref* r : *m_enemyCards) {
    BattleUnitView* unit = m_fieldView->unitOf(static_cast<BattleCard*>(r));
    engine::Node* node = unit ? unit->getCardNode() : nullptr;
    if (!node) continue;
    // Made visible but fully transparent first, so the fade has something to raise and the unit
    // does not flash up.
    node->setVisible(true);
    node->setOpacity(0);
    node->runAction(engine::FadeIn::create(0.4f));
  }
}

// ---- scoring ----

void PvpBattleLayer::onCardReachEndOfArea(engine::Ref* object) {
  auto* info = dynamic_cast<engine::Dictionary*>(object);
  if (!info || !m_effectLayer) return;
  int camp = WireValue::toInt(info->objectForKey(std::string("camp")));
  int lane = WireValue::toInt(info->objectForKey(std::string("row")));
  // The lane is used to find a cell on the map, so a value outside the lanes is dropped.
  if (lane < 0 || lane >= kBattleLaneCount) return;
  auto* manager = zr::animation::ZRCharactorManager::SharedCharactorManager();
  zr::animation::ZRCharaInst* marker = manager->createInstanceOfId("animation/ui_fight.chr", m_effectLayer);
  // Run by the marker when it reaches the board, or at once when no marker could be made, so the
  // point is counted either way. The camp is copied because the call may come after this method
  // has returned.
  auto score = [this, camp] {
    if (m_scoreBoard) m_scoreBoard->addScoreOfCamp(engine::Integer::create(camp));
  };
  if (!marker) {
    score();
    return;
  }
  marker->setTag(kScoreMarkerTag);
  marker->setDelegate(this);
  // The marker starts at the end the card has reached: the last column for the player's camp,
  // column 0 for the enemy's.
  BattleMap::ScreenPoint cell =
      GetBattleMap()->getCardPosition(BattleMap::getPos(camp == kCampPlayer ? kBattlePlayColumns - 1 : 0, lane));
  marker->setPosition(engine::Vec2(cell.x, cell.y - 51));
  marker->playAniByName(camp == kCampPlayer ? "ui_ft_cardfallga" : "ui_ft_cardfallra", false);
  // The label's world position is converted to the effect layer's space, since the move runs in
  // the coordinates of the marker's parent.
  engine::Vec2 target(0, 0);
  if (m_scoreBoard)
    target = m_effectLayer->convertToNodeSpace(camp == kCampPlayer ? m_scoreBoard->getLeftScoreLabelWorldPos()
                                                                   : m_scoreBoard->getRightScoreLabelWorldPos());
  // The score rises 1.4 seconds after the card arrives: a wait of 1 second and a flight of 0.4.
  // The marker removes itself last, after the score call.
  marker->runAction(engine::Sequence::create(
      {engine::DelayTime::create(1), engine::EaseInOut::create(engine::MoveTo::create(0.4f, target), 2),
       engine::CallFunc::create(score), engine::RemoveSelf::create()}));
}

// ---- replay ----

void PvpBattleLayer::prepareLadderRecord(LadderRecordData* record) {
  if (!record) return;
  GameLogic* logic = GetGameLogic();
  // The logic is told that this is a record before the recorded data is parsed.
  logic->setIsRecord(true);
  BattleData* data = GetGameData()->getBattleData();
  RecordBattleData* battle = record->getRecordBattleData();
  data->parseRecord(battle);
  if (battle) logic->parseRecordSuperSkillData(battle->getSuperSkillData());
  // No request is sent for a replay, so the battle counts as accepted from the start.
  m_startAccepted = true;
  keepBattleStream();
  // Replayed as it was fought: the attacker advanced as camp 1 and the
  // defender's formation stood mirrored as camp 0, whoever the player was.
  LadderBattlePlayer* attacker = record->getAttacker();
  LadderBattlePlayer* defender = record->getDefender();
  // True whenever the attacker is someone else. With attacker 12 and player 30 it is true, and
  // playBattleFinishAni() turns the result round.
  m_playerDefended = attacker->getUserId() != GetGameData()->getUserData()->getUserId();
  buildCamps(campOf(defender), campOf(attacker));
  // buildCamps() hid the enemy units for the fade that live battles use; a replay skips that fade,
  // so they are shown here.
  for (engine::Ref* r : *m_enemyCards) {
    BattleUnitView* unit = m_fieldView->unitOf(static_cast<BattleCard*>(r));
    if (unit && unit->getCardNode()) unit->getCardNode()->setVisible(true);
  }
  CardData* left = attacker->getCaptainCard();
  CardData* right = defender->getCaptainCard();
  startShow(attacker->getNick(), defender->getNick(), left ? left->getType() : 0, right ? right->getType() : 0);
  // A replay has no hidden formation to cover.
  for (engine::Sprite* cloud : m_clouds)
    if (cloud) cloud->setVisible(false);
  // Undoes the switch-off in customInitUI(); the button slides in later with the battle's pieces.
  if (engine::ui::Widget* menu = getWidgetByName("menu_button")) menu->setEnabled(true);
}

// For a replay in which the player defended, a win by the attacker gives true != true, so a loss
// is shown. If the player attacked, the result stays as the rules give it. This must be settled
// before the base plays the animation.
void PvpBattleLayer::playBattleFinishAni() {
  // A replay shows its result from the player's side: the rules decide for
  // camp 1, which was the attacker.
  if (m_replay) GetGameData()->getBattleData()->setIsWin(GetGameLogic()->isWin() != m_playerDefended);
  m_shownWin = GetGameData()->getBattleData()->getIsWin();
  BattleLayer::playBattleFinishAni();
}

// ---- leaving ----

void PvpBattleLayer::onBackgroundTouched(engine::Ref* sender, engine::ui::TouchEventType phase) {
  // The finish animation leads back to the ladder; a tap after the end does not.
  if (m_state == kStateEnded || m_state == kStateLeaving) return;
  BattleLayer::onBackgroundTouched(sender, phase);
}

void PvpBattleLayer::onWinLoseAnimationFinish(zr::animation::ZRCharaInst*) {
  // After quitBattleAfterStart() or an earlier call the change of screen is already under way, so
  // it is not asked for twice.
  if (m_state == kStateLeaving) return;
  m_state = kStateLeaving;
  GameScene::getInstance()->setNextState(getNextGameState(), 0);
}

void PvpBattleLayer::quitBattleBeforeStart() {
  GameScene::getInstance()->setNextState(getNextGameState(), 0);
  auto* group = dynamic_cast<LadderCardGroupData*>(getCardGroupData());
  // Leaving saves a changed formation, but not from a replay and not while a row is empty. An
  // incomplete formation is not sent and stays marked as changed.
  if (!m_replay && group && group->getIsDirty() && group->isAllRowHasCard()) {
    NetManager::getInstance()->requestLadderSaveCardGroup(group->getCards(), group->getCaptainId());
    // Cleared as soon as the request is sent, without waiting for its reply.
    group->setIsDirty(false);
  }
}

void PvpBattleLayer::quitBattleAfterStart() {
  stopBattleLogic();
  GameScene::getInstance()->setNextState(getNextGameState(), 0);
  // From this state on, background taps and the end of the win or lose animation do nothing more.
  m_state = kStateLeaving;
}

void PvpBattleLayer::update(float dt) { BattleLayer::update(dt); }

void PvpBattleLayer::onExit() {
  // Actions and logic stop before the battle's objects are cleared, so that neither runs on into
  // the clean-up.
  stopAllActions();
  stopBattleLogic();
  clearAllOnExit();
  SoundManager::getInstance()->restoreBGMVolume();
  SoundManager::getInstance()->playBGM("sound/music/bgm_main.mp3");
  saveAniSpeed();
  saveAutoInfo();
  BattleBaseLayer::onExit();
  // Needed when the screen is left during the opening, before startBattleAnimationFinished() could
  // release the shield.
  releaseShield(kStartAniTouch);
}

// ---- tutorial ----

void PvpBattleLayer::checkTutorial(engine::Ref*) {
  TutorialData* tutorial = GetGameData()->getTutorialData();
  // Arriving from the helper screen completes the branch by itself, whatever step the overlay is
  // at. The check runs on entering and on each next-step notification, so it may ask again until
  // the branch is marked complete.
  if (!tutorial->isBranchComplete(kLadderBranch) &&
      GameScene::getInstance()->getLastGameState() == kGameStateHelper)
    NetManager::getInstance()->requestTutorialBranchComplete(kLadderBranch);
  TutorialLayer* layer = overlay();
  if (!layer) return;
  switch (layer->getTutorialSubStep()) {
    case 108:
      layer->showTutorialText(LocalizationUtil::getInstance()->getDataByKey("NewPlayer_Dialogue22"), "", 0, 0, "",
                              false);
      break;
    case 109:
      // Set to idle before the layer is switched off, so that a later check takes the default case
      // and does not repeat this step.
      layer->setTutorialSubStep(TutorialLayer::kTutorialSubStepIdle);
      layer->deactivate();
      NetManager::getInstance()->requestTutorialBranchComplete(kLadderBranch);
      break;
    default:
      layer->deactivate();
      break;
  }
}
