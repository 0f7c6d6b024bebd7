// Ladder and close-friend battles, and ladder replays, through their screens
// against the stand-in game server, each checked against the same battle run
// headless.
// Cases:
//   LadderBattle.FightAndItsReplayRunAsTheHeadlessRules   a formation with an empty lane is refused; the auto
//                                                      button keeps auto on and shows its lock; one start;
//                                                      the opponent stands mirrored; the board and the
//                                                      countdown stand apart above the field; the board scores every
//                                                      crossing for the side that made it; the screen asks
//                                                      for the ladder; the fight ends as headless; its stored
//                                                      record replays to the same cards, turn and scores;
//                                                      no post-battle draw opens
//   LadderBattle.DefendedRecordReplaysAsFoughtFromThePlayersSide  the attacker advances as camp 1 and the
//                                                      player's defence stands mirrored, as headless; the
//                                                      result shown is the player's
//   LadderBattle.DefenceTheScreenCannotPlaceIsLeftOut  cards without a dictionary, a place or a table row,
//                                                      or placed past the ladder's cells stay out
//   LadderBattle.TutorialFromTheHelperCompletesTheLadderBranch   entered from the helper with the branch
//                                                      open: the completion is asked; its text at 108; at 109
//                                                      the overlay goes idle and the completion is asked
//   Leaving/LadderBattleLeaving.BeforeTheStartKeepsOnlyACompleteEditedGroup   complete: one save with the
//                                                      group; an empty lane: none
//   FriendChallenge.ChallengeRunsOnTheFriendsDefence   the friend's line, the challenge request, the dialog
//                                                      goes, the friend's defence mirrored, the end as
//                                                      headless, back to the friend screen
#include <algorithm>
#include <string>
#include <vector>

#include "BattleModesFixture.h"
#include "NetRecorder.h"
#include "app/GameState.h"
#include "app/UIDataSharer.h"
#include "app/util/LocalizationUtil.h"
#include "battle/FriendBattleDialog.h"
#include "battle/FriendChallengeBattleLayer.h"
#include "battle/LadderScoreBoard.h"
#include "battle/PvpBattleLayer.h"
#include "battle/rules/BattleCard.h"
#include "battle/rules/BattleMap.h"
#include "battle/rules/BattleTypes.h"
#include "battle/rules/GameLogic.h"
#include "battle/support/HeadlessBattle.h"
#include "battle/rules/BattleData.h"
#include "battle/rules/BattleDrawCardData.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/FriendBattleData.h"
#include "data/model/FriendData.h"
#include "data/model/FriendsData.h"
#include "data/model/GameData.h"
#include "data/model/LadderBattleData.h"
#include "data/model/LadderBattlePlayer.h"
#include "data/model/LadderCardGroupData.h"
#include "data/model/LadderData.h"
#include "data/model/LadderEnemy.h"
#include "data/model/LadderRecordData.h"
#include "data/model/RecordBattleData.h"
#include "data/model/TutorialData.h"
#include "data/model/UserData.h"
#include "data/model/WireValue.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Integer.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Label.h"
#include "engine/ui/TouchGroup.h"
#include "network/JsonUtil.h"
#include "screens/login/TutorialLayer.h"
#include "network/NetManager.h"

namespace zr::test {
namespace {

constexpr const char* kLadderInfo = "gamelogic.ladderHandler.ladderInfo";
constexpr const char* kEnemies = "gamelogic.ladderHandler.randomEnemies";
constexpr const char* kStart = "gamelogic.ladderHandler.startBattle";
constexpr const char* kSave = "gamelogic.ladderHandler.saveDefendGroup";
constexpr const char* kRecords = "gamelogic.battleHandler.records";
constexpr const char* kFriends = "gamelogic.friendHandler.friendList";
constexpr const char* kChallenge = "gamelogic.friendHandler.challengeCloseFriend";
constexpr const char* kCompleteBranch = "gamelogic.tutorialHandler.completeBranch";

engine::Dictionary* responseOf(engine::Dictionary* reply) {
  return reply ? dynamic_cast<engine::Dictionary*>(reply->objectForKey(std::string("response"))) : nullptr;
}

engine::Node* findNode(engine::Node* node, const std::string& name) {
  if (node->getName() == name) return node;
  for (engine::Node* child : node->getChildren())
    if (engine::Node* found = findNode(child, name)) return found;
  return nullptr;
}

// A widget's box in world space.
engine::Rect worldBox(engine::ui::Widget* w) {
  engine::Vec2 low = w->convertToWorldSpace(engine::Vec2(0, 0));
  engine::Vec2 high = w->convertToWorldSpace(engine::Vec2(w->getSize().width, w->getSize().height));
  return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

// The visible labels drawn mirrored (their x axis turned round in the world).
void collectMirroredTexts(engine::Node* node, std::vector<std::string>& out) {
  if (!node->isVisible()) return;
  if (auto* label = dynamic_cast<engine::ui::Label*>(node)) {
    float dx = label->convertToWorldSpace(engine::Vec2(1, 0)).x - label->convertToWorldSpace(engine::Vec2(0, 0)).x;
    if (dx < 0 && !label->getStringValue().empty()) out.push_back(label->getStringValue());
  }
  for (engine::Node* child : node->getChildren()) collectMirroredTexts(child, out);
}

SetupCard setupOf(const CardData* c, int role, int pos) {
  return SetupCard{c->getUid(), c->getType(), c->getLevel(), c->getSpecialSkillLv(), c->getPassiveSkillLv(), pos, role};
}

// One side as the test reads the fight: by position, the opponent mirrored.
std::vector<SetupCard> side(std::vector<SetupCard> cards, bool opponent) {
  std::stable_sort(cards.begin(), cards.end(), [](const SetupCard& a, const SetupCard& b) { return a.pos < b.pos; });
  for (SetupCard& c : cards) {
    if (opponent) c.pos = BattleMap::getPos(9 - c.pos / 5, c.pos % 5);
  }
  return cards;
}

std::vector<SetupCard> sideOfRecord(const LadderBattlePlayer* player, bool opponent) {
  std::vector<SetupCard> cards;
  for (const engine::DictElement& e : player->getCards()->elements()) {
    auto* card = dynamic_cast<CardData*>(e.object);
    auto* pos = dynamic_cast<engine::Integer*>(player->getCardPosIds()->objectForKey(e.intKey));
    if (card && pos)
      cards.push_back(setupOf(card, e.intKey == player->getCaptainCardUid() ? 1 : 0, static_cast<int>(pos->getValue())));
  }
  return side(cards, opponent);
}

std::vector<SetupCard> sideOfDefence(engine::Dictionary* enemyInfo) {
  std::vector<SetupCard> cards;
  engine::Dictionary* group = WireValue::dictForKey(enemyInfo, "defendGroup");
  engine::Array* list = WireValue::arrayForKey(enemyInfo, "defendCards");
  if (!group || !list) return cards;
  int leader = WireValue::toInt(group->objectForKey(std::string("leaderCardUid")));
  for (engine::Ref* item : *list) {
    auto* d = dynamic_cast<engine::Dictionary*>(item);
    int uid = WireValue::toInt(d->objectForKey(std::string("id")));
    cards.push_back(SetupCard{uid, WireValue::toInt(d->objectForKey(std::string("type"))),
                              WireValue::toInt(d->objectForKey(std::string("level"))),
                              WireValue::toInt(d->objectForKey(std::string("sskillLv"))),
                              WireValue::toInt(d->objectForKey(std::string("pskillLv"))),
                              WireValue::toInt(group->objectForKey(std::to_string(uid))), uid == leader ? 1 : 0});
  }
  return side(cards, true);
}

std::vector<SetupCard> sideOfGroup(const CardGroupData* group) {
  std::vector<SetupCard> cards;
  CardBagData* bag = GetGameData()->getCardBagData();
  for (const engine::DictElement& e : group->getCards()->elements()) {
    CardData* card = bag->getCardByUid(static_cast<int>(e.intKey));
    if (card)
      cards.push_back(setupOf(card, e.intKey == group->getCaptainId() ? 1 : 0,
                              WireValue::toInt(e.object)));
  }
  return side(cards, false);
}

BattleOutcome headless(unsigned seed, std::vector<SetupCard> own, std::vector<SetupCard> opponents, bool replay) {
  BattleSetup setup;
  setup.battleType = kBattleTypePvp;
  setup.seed = seed;
  setup.autoBattle = true;
  setup.cards = std::move(own);
  setup.opponents = std::move(opponents);
  setup.replay = replay;
  return HeadlessBattle::run(setup, false, false);
}

// What a finished battle came to on the screen.
struct Ending {
  int turn = 0;
  bool win = false;
  int playerScore = 0;
  int enemyScore = 0;
  std::vector<std::vector<int>> cards;
};

class LadderBattle : public BattleModesFixture {
 protected:
  void SetUp() override {
    BattleModesFixture::SetUp();
    NetRecorder rec({kLadderInfo, kEnemies});
    ASSERT_NE(session.ask(kLadderInfo, [] { return NetManager::getInstance()->requestLadderInfo(); }, rec), nullptr);
    ASSERT_NE(session.ask(kEnemies, [] { return NetManager::getInstance()->requestLadderEnemy(); }, rec), nullptr);
    LadderData* ladder = GetGameData()->getLadderData();
    ASSERT_GT(ladder->getEnemies()->count(), 0u);
    ladder->setCurEnemy(static_cast<LadderEnemy*>(ladder->getEnemies()->objectAtIndex(0)));
  }
  static LadderCardGroupData* group() { return GetGameData()->getLadderData()->getLadderCardGroup(); }
  // Every lane gets a card (the sample defence holds lanes 1 and 2).
  static void fillLanes() {
    for (auto [uid, pos] : {std::pair{1003, 3}, std::pair{1004, 5}, std::pair{1005, 9}}) ASSERT_EQ(group()->updateCards(uid, pos), 0);
  }
  Ending finish(PvpBattleLayer* screen) {
    Ending e;
    EXPECT_TRUE(runToEnd(screen)) << session.log();
    GameLogic* logic = GetGameLogic();
    e.turn = logic->getTurn();
    e.win = logic->isWin();
    e.playerScore = logic->getPlayerScore();
    e.enemyScore = logic->getEnemyScore();
    e.cards = cardStates(screen);
    return e;
  }
  static void expectAsHeadless(const Ending& shown, const BattleOutcome& expected) {
    EXPECT_TRUE(expected.ended);
    EXPECT_EQ(shown.turn, expected.turns);
    EXPECT_EQ(shown.win, expected.win);
    EXPECT_EQ(shown.playerScore, expected.playerScore);
    EXPECT_EQ(shown.enemyScore, expected.enemyScore);
    EXPECT_EQ(shown.cards, headlessCardStates());
  }
  LadderRecordData* fetchRecord(int id) {
    NetRecorder rec({kRecords});
    engine::Dictionary* reply = session.ask(kRecords, [] { return NetManager::getInstance()->requestLadderRecords(0); }, rec);
    engine::Array* list = WireValue::arrayForKey(responseOf(reply), "records");
    if (!list) return nullptr;
    for (engine::Ref* item : *list) {
      auto* d = dynamic_cast<engine::Dictionary*>(item);
      if (!d || WireValue::toInt(d->objectForKey(std::string("id"))) != id) continue;
      LadderRecordData* record = LadderRecordData::create();
      return record->parse(d) ? record : nullptr;
    }
    return nullptr;
  }
  // The record replayed on the ladder battle screen, to its end.
  Ending replay(LadderRecordData* record, PvpBattleLayer*& screen) {
    UIDataSharer::getInstance()->setLadderRecordData(record);
    screen = enter<PvpBattleLayer>(kGameStatePvpBattle);
    EXPECT_NE(screen, nullptr);
    if (!screen) return Ending{};
    EXPECT_TRUE(screen->isReplay());
    EXPECT_EQ(UIDataSharer::getInstance()->getLadderRecordData(), nullptr) << "the record is consumed";
    EXPECT_TRUE(until([&] { return screen->getState() == BattleLayer::kStateRunning; })) << session.log();
    step(90, 1.0f / 60);
    return finish(screen);
  }
};

TEST_F(LadderBattle, FightAndItsReplayRunAsTheHeadlessRules) {
  NetRecorder rec({kStart});
  PvpBattleLayer* screen = enter<PvpBattleLayer>(kGameStatePvpBattle);
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->isReplay());
  clearToast();
  screen->onStartBtnTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
  EXPECT_EQ(toast(), text("PVPEveryRow"));
  fillLanes();
  screen->refreshCardView();
  clearToast();
  screen->changeAuto();
  EXPECT_EQ(toast(), text("CANNOT_CHANGE_AUTO_IN_PVP"));
  EXPECT_TRUE(screen->isAuto());
  EXPECT_TRUE(GetGameLogic()->isAutoBattle());
  engine::Node* lock = findNode(screen, "auto_lock");
  ASSERT_NE(lock, nullptr);
  EXPECT_TRUE(lock->isVisible());
  step(5);
  screenshot("ladder_formation");

  screen->onStartBtnTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
  screen->onStartBtnTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
  ASSERT_TRUE(until([&] { return screen->getState() == BattleLayer::kStateRunning; })) << session.log();
  std::vector<json_t*> starts = bodies(kStart);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(json_integer_value(json_object_get(starts[0], "enemyId")), GetGameData()->getLadderData()->getCurEnemy()->getUserId());
  json_t* attack = json_object_get(starts[0], "attackGroup");
  EXPECT_EQ(json_object_size(attack), 6u) << "five cards and the leader";
  EXPECT_TRUE(json_object_get(attack, "leaderCardUid"));
  release(starts);
  EXPECT_EQ(GetGameLogic()->getBattleType(), kBattleTypePvp);

  // The opponent's formation stands mirrored: its (x, lane) at (9 - x, lane).
  engine::Dictionary* enemyInfo = GetGameData()->getLadderData()->getLadderBattleData()->getEnemyInfo();
  engine::Dictionary* defendGroup = WireValue::dictForKey(enemyInfo, "defendGroup");
  ASSERT_NE(defendGroup, nullptr);
  ASSERT_EQ(screen->getEnemyBattleCards()->count(), 5u);
  for (engine::Ref* r : *screen->getEnemyBattleCards()) {
    auto* card = static_cast<BattleCard*>(r);
    int own = WireValue::toInt(defendGroup->objectForKey(std::to_string(card->getUid())));
    EXPECT_EQ(card->getPosId(), PvpBattleLayer::mirrorPos(own)) << card->getUid();
    EXPECT_EQ(card->getCamp(), kCampEnemy);
  }
  EXPECT_EQ(PvpBattleLayer::mirrorPos(BattleMap::getPos(2, 3)), BattleMap::getPos(7, 3));
  LadderScoreBoard* board = screen->getScoreBoard();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->getLeftNameLabel()->getStringValue(), GetGameData()->getUserData()->getNickName());
  EXPECT_EQ(board->getRightNameLabel()->getStringValue(), GetGameData()->getLadderData()->getCurEnemy()->getNick());
  // Texts read the right way round, the enemy's super-skill name included.
  std::vector<std::string> mirrored;
  for (int i = 0; i < 120; ++i) {
    step(1, 1.0f / 60);
    collectMirroredTexts(game, mirrored);
  }
  EXPECT_TRUE(mirrored.empty()) << mirrored.front();
  screenshot("ladder_running");
  // The board and the countdown share the strip above the field: the time
  // left stays readable and neither covers the top lane's cards.
  auto* countdown = dynamic_cast<engine::ui::Widget*>(findNode(screen, "countdown_bar"));
  engine::Node* grid = findNode(screen, BattleBaseLayer::kGridName);
  ASSERT_TRUE(countdown && grid);
  ASSERT_TRUE(countdown->isVisible() && board->isVisible());
  engine::Rect barBox = worldBox(countdown);
  engine::Rect boardBox = worldBox(board);
  EXPECT_FALSE(barBox.intersectsRect(boardBox)) << "the board covers the countdown";
  const float fieldTop = grid->convertToWorldSpace(engine::Vec2(0, grid->getContentSize().height)).y;
  EXPECT_GE(boardBox.getMinY(), fieldTop - 0.5f) << "the board covers the top lane";
  EXPECT_GE(barBox.getMinY(), fieldTop - 0.5f) << "the countdown covers the top lane";
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  for (const engine::Rect& box : {boardBox, barBox}) {
    EXPECT_GE(box.getMinX(), 0);
    EXPECT_LE(box.getMaxX(), win.width);
    EXPECT_LE(box.getMaxY(), win.height);
  }

  Ending fought = finish(screen);
  // The sides as they fought (the ladder screen re-reads the stored defence group).
  const std::vector<SetupCard> ownSide = sideOfGroup(group());
  const std::vector<SetupCard> opponentSide = sideOfDefence(enemyInfo);
  // Every crossing's marker reaches its side of the board.
  step(150, 1.0f / 60);
  EXPECT_EQ(board->getLeftScore(), fought.playerScore);
  EXPECT_EQ(board->getRightScore(), fought.enemyScore);
  EXPECT_GT(fought.playerScore + fought.enemyScore, 0) << "no card crossed: the board was never tested";
  screenshot("ladder_end");
  ASSERT_TRUE(untilNextState(kGameStatePvp)) << session.log();
  ASSERT_TRUE(until([&] { return game->getCurLayer() != screen && game->getFadeState() == kFadeStateIdle; }));
  EXPECT_FALSE(GetGameData()->getBattleDrawCard()->canDraw()) << "a ladder fight opens no post-battle draw";

  // The fight's record: the player attacked; it replays to the same end.
  LadderRecordData* record = fetchRecord(2);
  ASSERT_NE(record, nullptr);
  record->retain();
  PvpBattleLayer* replayed = nullptr;
  Ending again = replay(record, replayed);
  ASSERT_NE(replayed, nullptr);
  EXPECT_FALSE(replayed->isPlayerDefender());
  EXPECT_EQ(again.turn, fought.turn);
  EXPECT_EQ(again.win, fought.win);
  EXPECT_EQ(again.playerScore, fought.playerScore);
  EXPECT_EQ(again.enemyScore, fought.enemyScore);
  EXPECT_EQ(again.cards, fought.cards);
  ASSERT_TRUE(untilNextState(kGameStatePvp)) << session.log();
  EXPECT_EQ(replayed->getShownWin(), again.win);
  record->release();
  // Last, as the headless run takes over the one set of rules the screens use.
  engine::Dictionary* startReply = responseOf(rec.object(kStart));
  unsigned seed = static_cast<unsigned>(WireValue::toInt(WireValue::dictForKey(startReply, "battle")->objectForKey(std::string("seed"))));
  expectAsHeadless(fought, headless(seed, ownSide, opponentSide, false));
}

TEST_F(LadderBattle, DefendedRecordReplaysAsFoughtFromThePlayersSide) {
  LadderRecordData* record = fetchRecord(1);
  ASSERT_NE(record, nullptr);
  record->retain();
  ASSERT_NE(record->getAttacker()->getUserId(), GetGameData()->getUserData()->getUserId());
  PvpBattleLayer* screen = nullptr;
  Ending shown = replay(record, screen);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->isPlayerDefender());
  // The attacker's cards advance as camp 1; the player's defence stands mirrored.
  for (engine::Ref* r : *screen->getPlayerBattleCards())
    EXPECT_TRUE(record->getAttacker()->getCards()->objectForKey(static_cast<intptr_t>(static_cast<BattleCard*>(r)->getUid())));
  EXPECT_EQ(screen->getScoreBoard()->getLeftNameLabel()->getStringValue(), record->getAttacker()->getNick());
  screenshot("ladder_replay_defended");
  ASSERT_TRUE(untilNextState(kGameStatePvp)) << session.log();
  EXPECT_EQ(screen->getShownWin(), !shown.win) << "the defender's result is the opposite of the attacker's";
  expectAsHeadless(shown, headless(static_cast<unsigned>(record->getRecordBattleData()->getSeed()),
                                   sideOfRecord(record->getAttacker(), false), sideOfRecord(record->getDefender(), true),
                                   true));
  record->release();
}

TEST_F(LadderBattle, DefenceTheScreenCannotPlaceIsLeftOut) {
  PvpBattleLayer* screen = enter<PvpBattleLayer>(kGameStatePvpBattle);
  ASSERT_NE(screen, nullptr);
  fillLanes();
  // A reply's defence with what no formation holds: a card that is no
  // dictionary, one without a place, one past the ladder's cells, one of a
  // type no table row knows, and one good card.
  auto* info = dynamic_cast<engine::Dictionary*>(JsonUtil::getCCObjectFromString(
      R"({"defendGroup":{"leaderCardUid":"7","7":"3","8":"25","9":"4","10":"x"},)"
      R"("defendCards":["junk",{"id":"7","type":"12002","level":"10","sskillLv":"1","pskillLv":"1"},)"
      R"({"id":"8","type":"12002","level":"10"},{"id":"9","type":"99999","level":"10"},)"
      R"({"id":"11","type":"12002"},{"id":"10","type":"12002"}]})"));
  ASSERT_NE(info, nullptr);
  GetGameData()->getLadderData()->getLadderBattleData()->setEnemyInfo(info);
  GetGameData()->getBattleData()->fillRandomNumbers(77);
  screen->prepareStartBattle();
  std::vector<int> placed;
  for (engine::Ref* r : *screen->getEnemyBattleCards()) placed.push_back(static_cast<BattleCard*>(r)->getUid());
  EXPECT_EQ(placed, std::vector<int>{7});
  EXPECT_EQ(static_cast<BattleCard*>(screen->getEnemyBattleCards()->objectAtIndex(0))->getPosId(), PvpBattleLayer::mirrorPos(3));
  ASSERT_TRUE(until([&] { return screen->getState() == BattleLayer::kStateRunning; })) << session.log();
  step(60, 1.0f / 60);
}

TEST_F(LadderBattle, TutorialFromTheHelperCompletesTheLadderBranch) {
  GetGameData()->getTutorialData()->setBranchs(0);
  game->setLastGameState(kGameStateHelper, 0);
  // Listening before the screen opens: its reply may come before the screen settles.
  NetRecorder rec({kCompleteBranch});
  PvpBattleLayer* screen = enter<PvpBattleLayer>(kGameStatePvpBattle);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(until([&] { return rec.count(kCompleteBranch) >= 1; })) << session.log();
  auto* overlay = dynamic_cast<TutorialLayer*>(game->getTutorialLayer());
  ASSERT_NE(overlay, nullptr);
  overlay->setTutorialSubStep(108);
  screen->checkTutorial(nullptr);
  EXPECT_TRUE(overlay->isActive());
  step(10);
  screenshot("ladder_tutorial");
  overlay->setTutorialSubStep(109);
  screen->checkTutorial(nullptr);
  EXPECT_FALSE(overlay->isActive());
  EXPECT_EQ(overlay->getTutorialSubStep(), TutorialLayer::kTutorialSubStepIdle);
  ASSERT_TRUE(until([&] { return rec.count(kCompleteBranch) >= 2; })) << session.log();
  std::vector<json_t*> sent = bodies(kCompleteBranch);
  ASSERT_GE(sent.size(), 2u);
  for (json_t* body : sent) EXPECT_EQ(json_integer_value(json_object_get(body, "branch")), PvpBattleLayer::kLadderBranch);
  release(sent);
}

class LadderBattleLeaving : public LadderBattle, public ::testing::WithParamInterface<bool> {};

TEST_P(LadderBattleLeaving, BeforeTheStartKeepsOnlyACompleteEditedGroup) {
  const bool complete = GetParam();
  PvpBattleLayer* screen = enter<PvpBattleLayer>(kGameStatePvpBattle);
  ASSERT_NE(screen, nullptr);
  if (complete) {
    fillLanes();
  } else {
    ASSERT_EQ(group()->updateCards(1003, 3), 0);
  }
  ASSERT_TRUE(group()->getIsDirty());
  NetRecorder rec({kSave, kLadderInfo});
  screen->quitBattleBeforeStart();
  // The ladder information asked for after it answers only once the save (if any) has been handled.
  ASSERT_NE(session.ask(kLadderInfo, [] { return NetManager::getInstance()->requestLadderInfo(); }, rec), nullptr);
  EXPECT_EQ(game->getNextState() == kGameStatePvp || game->m_currentState == kGameStatePvp, true);
  std::vector<json_t*> saves = bodies(kSave);
  ASSERT_EQ(saves.size(), complete ? 1u : 0u);
  if (complete) {
    json_t* defend = json_object_get(saves[0], "defendGroup");
    EXPECT_EQ(json_object_size(defend), 6u);
    EXPECT_EQ(json_integer_value(json_object_get(defend, "1005")), 9);
  }
  release(saves);
}

INSTANTIATE_TEST_SUITE_P(Leaving, LadderBattleLeaving, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Complete" : "EmptyLane"; });

class FriendChallenge : public LadderBattle {};

TEST_F(FriendChallenge, ChallengeRunsOnTheFriendsDefence) {
  NetRecorder rec({kFriends, kChallenge});
  ASSERT_NE(session.ask(kFriends, [] { return NetManager::getInstance()->requestFriendList(); }, rec), nullptr);
  FriendsData* friends = GetGameData()->getFriendsData();
  FriendData* bryn = friends->getFriendById(3001);
  ASSERT_NE(bryn, nullptr);
  friends->setCurrChallengeFriendData(bryn);
  FriendChallengeBattleLayer* screen = enter<FriendChallengeBattleLayer>(kGameStateFriendChallengeBattle);
  ASSERT_NE(screen, nullptr);
  FriendBattleDialog* dialog = screen->getFriendDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  // The sample friend has no messenger nickname: the line names her by the game's.
  ASSERT_EQ(bryn->getSNSNick(), "");
  EXPECT_EQ(dialog->getDescLabel()->getStringValue(),
            LocalizationUtil::getInstance()->getFormattedDataByKey("CHALLENGEFRIEND_TIP", "Bryn"));
  fillLanes();
  screen->refreshCardView();
  step(5);
  screenshot("friend_formation");
  screen->onStartBtnTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
  ASSERT_TRUE(until([&] { return screen->getState() == BattleLayer::kStateRunning; })) << session.log();
  std::vector<json_t*> sent = bodies(kChallenge);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(json_integer_value(json_object_get(sent[0], "friendId")), 3001);
  EXPECT_EQ(json_object_size(json_object_get(sent[0], "attackGroup")), 6u);
  release(sent);
  EXPECT_FALSE(dialog->isVisible());
  engine::Dictionary* enemyInfo = friends->getFriendBattleData()->getEnemyInfo();
  ASSERT_EQ(screen->getEnemyBattleCards()->count(), 5u);
  EXPECT_EQ(screen->getScoreBoard()->getRightNameLabel()->getStringValue(), bryn->getNickName());
  step(120, 1.0f / 60);
  screenshot("friend_running");
  Ending fought = finish(screen);
  ASSERT_TRUE(untilNextState(kGameStateFriend)) << session.log();
  engine::Dictionary* reply = responseOf(rec.object(kChallenge));
  unsigned seed = static_cast<unsigned>(WireValue::toInt(WireValue::dictForKey(reply, "battle")->objectForKey(std::string("seed"))));
  expectAsHeadless(fought, headless(seed, sideOfGroup(group()), sideOfDefence(enemyInfo), false));

  // The next friend list counts the fight and starts the friend's cool-down again.
  ASSERT_NE(session.ask(kFriends, [] { return NetManager::getInstance()->requestFriendList(); }, rec), nullptr);
  FriendData* foughtFriend = friends->getFriendById(3001);
  ASSERT_NE(foughtFriend, nullptr);
  EXPECT_EQ(foughtFriend->getChallengeCount(), 1);
  EXPECT_LT(foughtFriend->getChallengeCD(), FriendData::kChallengeCooldown);
  if (fought.win) {
    EXPECT_EQ(foughtFriend->getProduceMoney(), 0) << "a won fight takes the friend's money";
  }
}

}  // namespace
}  // namespace zr::test
