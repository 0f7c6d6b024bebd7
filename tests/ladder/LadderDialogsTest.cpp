// The ladder's result dialog and record rows, the ranking dialog of both
// types and the campaign replay row, against the stand-in game server.
// Cases: LadderResult.Reads (won and climbed, won without a move, a new best
// rank with its gems, a first placing from rank 0, lost), LadderRecordRow.Reads
// (each result code, a code outside them), LadderRecordTime.ServerStampsReadAsUtc,
// Rankings.BothTypesEachReloadOnTheirTurn (the list opens on rank 1; the
// player's tower place is the tower's own rank),
// CampaignRecordRow.ShowsTheCaptainAndReplays.
#include "LadderFixture.h"
#include "app/UIDataSharer.h"
#include "app/dialogs/DialogText.h"
#include "app/util/DateTime.h"
#include "app/widgets/MaskSprite.h"
#include "data/config/LadderRewardConfig.h"
#include "data/model/InfinityLevelData.h"
#include "data/model/LadderBattleData.h"
#include "data/model/LadderEnemy.h"
#include "data/model/LadderRankData.h"
#include "data/model/LadderRecordData.h"
#include "data/model/NormalMapRecordData.h"
#include "data/model/NormalRecordData.h"
#include "data/model/UserData.h"
#include "engine/TableView.h"
#include "engine/ui/ImageView.h"
#include "network/JsonUtil.h"
#include "network/NetManager.h"
#include "screens/social/LadderRecordView.h"
#include "screens/social/LadderResultPopUp.h"
#include "screens/social/RankCell.h"
#include "screens/social/RankPopUpView.h"
#include "screens/social/RecordSubView.h"

namespace zr::test {
namespace {

// Gives null when the text does not parse to a dictionary at its top level, since the cast then
// fails; an array at the root would count as such a failure.
engine::Dictionary* json(const std::string& text) {
  return dynamic_cast<engine::Dictionary*>(JsonUtil::getCCObjectFromString(text.c_str()));
}

// One fight's outcome and how the dialog must read after it. A smaller rank is better, and 0
// stands for no rank held yet. The two best ranks are separate from the two current ones, so a
// fight can climb without setting a new best: 120 to 115 with the best staying at 98.
struct ResultCase {
  const char* name;
  bool win;
  int oldRank, newRank, oldBest, newBest;
  const char* desc;
  // True when the description sits kDescDrop lower than its layout position; in the cases below
  // this goes together with a hidden arrow.
  bool dropped;
  const char* climbed;  // null: no arrow
  // Covers the four reward parts as one: they are either all shown or all hidden.
  bool gain;
};

// LadderTest already brings in the gtest base class, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second copy of that base.
class LadderResult : public LadderTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(LadderResult, Reads) {
  const ResultCase& c = GetParam();
  auto* popup = dynamic_cast<LadderResultPopUp*>(game->popupByType(kPopUpLadderResult));
  ASSERT_NE(popup, nullptr);
  // This is the result object held by the ladder data, not a fresh one, so each case sets the win
  // flag and all four ranks and leaves nothing from an earlier fight.
  LadderBattleData* data = ladder()->getLadderBattleData();
  data->setIsWin(c.win);
  data->setOldRank(c.oldRank);
  data->setNewRank(c.newRank);
  data->setOldHighestRank(c.oldBest);
  data->setNewHighestRank(c.newBest);
  popup->loadLadderBattleData(data);
  popup->showInParent(game->getPopUpLayer(), 0);
  frames(12);
  shot(std::string("result_") + c.name);
  EXPECT_EQ(text(popup, "title_label"), loc(c.win ? "PVP_RESULT_WIN" : "PVP_RESULT_LOSE"));
  EXPECT_EQ(text(popup, "desc"), loc(c.desc));
  // The expected height is worked out from the layout position the popup reports, so moving the
  // description in the layout does not break the test; only the extra drop is checked.
  float expectedY = popup->getDescLayoutPosition().y - (c.dropped ? LadderResultPopUp::kDescDrop : 0);
  EXPECT_FLOAT_EQ(find(popup, "desc")->getPosition().y, expectedY);
  EXPECT_EQ(shown(popup, "up_rank"), c.climbed != nullptr);
  EXPECT_EQ(shown(popup, "up_img"), c.climbed != nullptr);
  // The text is compared only where an arrow is expected, because a hidden label may hold
  // anything.
  if (c.climbed) {
    EXPECT_EQ(text(popup, "up_rank"), c.climbed);
  }
  for (const char* part : {"desc2", "gain", "rewardimg", "rewardnum"}) EXPECT_EQ(shown(popup, part), c.gain) << part;
  if (c.gain) {
    // The gem count is asked from the reward config with the same two best ranks, so a change to
    // the reward table needs no change here.
    EXPECT_EQ(text(popup, "rewardnum"), std::to_string(GetLadderRewardConfig()->getNewHighestRankGem(c.oldBest, c.newBest)));
    // The number of places gained on the old best must occur in the text: from 100 to 95 that is
    // 5.
    EXPECT_NE(text(popup, "desc2").find(std::to_string(c.oldBest - c.newBest)), std::string::npos);
    // Looks for the two characters backslash and n, which would appear on screen if the text's
    // escaped break were shown as it is stored.
    EXPECT_EQ(text(popup, "desc2").find("\\n"), std::string::npos) << "the line break is real";
  }
}

// Two cases guard the edges. "climbed" moves up 120 - 115 = 5 places but keeps its best of 98, so
// there is an arrow and no reward. "first_place" goes from 0 to 500, which is neither a climb nor
// a beaten best even though both values change, so arrow and reward stay hidden.
INSTANTIATE_TEST_SUITE_P(
    Cases, LadderResult,
    ::testing::Values(ResultCase{"climbed", true, 120, 115, 98, 98, "PVP_RESULT_WIN_DESC", false, "5", false},
                      ResultCase{"unmoved", true, 120, 120, 98, 98, "PVP_RESULT_DRAW_DESC", true, nullptr, false},
                      ResultCase{"best", true, 100, 95, 100, 95, "PVP_RESULT_WIN_DESC", false, "5", true},
                      ResultCase{"first_place", true, 0, 500, 0, 500, "PVP_RESULT_WIN_DESC", true, nullptr, false},
                      ResultCase{"lost", false, 120, 120, 98, 98, "PVP_RESULT_LOSE_DESC", true, nullptr, false}),
    [](const auto& info) { return std::string(info.param.name); });

// One record as the server sends it and the row it must give. The ranks are the player's own,
// while battleResult is told from the attacker's side, so the same code means opposite things
// depending on playerAttacks.
struct RowCase {
  const char* name;
  bool playerAttacks;
  int battleResult;  // 1: the attacker won
  int oldRank, newRank;
  const char* picture;
  const char* desc;
  const char* move;  // null: hidden
};

class LadderRecordRow : public LadderTest, public ::testing::WithParamInterface<RowCase> {};

// Builds the record as JSON and sends it through parse and load, so the reading of the fields is
// tested along with the row's texts.
TEST_P(LadderRecordRow, Reads) {
  const RowCase& c = GetParam();
  // The player's side carries the current user's id, read at run time, and the opponent the fixed
  // 4001. Swapping the two between attacker and defender below gives both points of view.
  int me = GetGameData()->getUserData()->getUserId();
  std::string player = "{\"userId\": " + std::to_string(me) + ", \"nick\": \"Aster\", \"level\": 12, \"cards\": []}";
  // The nick is awkward on purpose: inside a format string, %d would be taken for a conversion and
  // the last % for an unfinished one.
  std::string other = "{\"userId\": 4001, \"nick\": \"%d 50%\", \"level\": 11, \"cards\": []}";
  std::string info = "{\"id\": 9, \"info\": {\"battleType\": 100, \"recordTime\": \"2026-12-01 20:00:00\", \"oldRank\": " +
                     std::to_string(c.oldRank) + ", \"newRank\": " + std::to_string(c.newRank) + ", \"attacker\": " +
                     (c.playerAttacks ? player : other) + ", \"defender\": " + (c.playerAttacks ? other : player) +
                     ", \"battledata\": {\"result\": " + std::to_string(c.battleResult) + ", \"seed\": 1}}}";
  LadderRecordData* record = LadderRecordData::create();
  ASSERT_TRUE(record->parse(json(info)));
  LadderRecordView* row = LadderRecordView::create();
  ASSERT_NE(row, nullptr);
  row->load(record);
  // The opponent's nick goes in whole as an argument, its % signs untouched.
  EXPECT_EQ(text(row, "desc"), DialogText::format(c.desc, std::string("%d 50%")));
  auto* status = dynamic_cast<engine::ui::ImageView*>(find(row, "status"));
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->getTextureFile(), c.picture);
  // The move is hidden when the rank did not change and also when it started at 0, where a
  // difference would mean nothing.
  EXPECT_EQ(shown(row, "rank"), c.move != nullptr);
  if (c.move) {
    EXPECT_EQ(text(row, "rank"), c.move);
  }
}

// "defended_won" shows the turn of view: result 0 means the attacker failed, so the player gets
// the same picture as in "attacked_won". For the move, 120 to 110 reads 10↑ and 110 to 120 reads
// 10↓.
INSTANTIATE_TEST_SUITE_P(
    Codes, LadderRecordRow,
    ::testing::Values(RowCase{"attacked_won", true, 1, 120, 110, "UI/pvp_960/text_sheng.png", "PVP_Me_Win_Opt_Txt", "10↑"},
                      RowCase{"attacked_lost", true, 0, 120, 120, "UI/pvp_960/text_bai.png", "PVP_Me_Lose_Opt_Txt", nullptr},
                      RowCase{"defended_lost", false, 1, 110, 120, "UI/pvp_960/text_bai.png", "PVP_Opt_Win_Me_Txt", "10↓"},
                      RowCase{"defended_won", false, 0, 120, 120, "UI/pvp_960/text_sheng.png", "PVP_Opt_Lose_Me_Txt", nullptr},
                      RowCase{"first_place", true, 1, 0, 500, "UI/pvp_960/text_sheng.png", "PVP_Me_Win_Opt_Txt", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

using LadderRecordTime = LadderTest;

// The game server stamps a record in UTC as "YYYY-MM-DD HH:MM:SS"; the row
// tells its age from that, whatever the phone's zone.
TEST_F(LadderRecordTime, ServerStampsReadAsUtc) {
  // The expected ages are built from the same text table the game uses, so only the number and the
  // choice of unit are fixed here.
  LocalizationUtil* texts = LocalizationUtil::getInstance();
  // ago is in seconds before now. The values leave room for a slow run: 300 s reads as 5 minutes
  // until 360 s have passed, and 3 * 3600 + 100 = 10900 s stays at 3 hours until 14400 s.
  struct {
    int64_t ago;
    bool serverForm;
    std::string text;
  } cases[] = {
      {0, true, "刚刚挑战"},  // a fight just recorded
      {300, true, texts->getFormattedDataByKey("TIME_AGO_MINUTE", 5)},
      {300, false, texts->getFormattedDataByKey("TIME_AGO_MINUTE", 5)},
      {3 * 3600 + 100, true, texts->getFormattedDataByKey("TIME_AGO_HOUR", 3)},
      {2 * 86400 + 100, true, texts->getFormattedDataByKey("TIME_AGO_DAY", 2)},
  };
  for (auto& c : cases) {
    // A stamp of now is a second ahead, so a tick while the test runs cannot age it.
    std::string stamp = DateTime(DateTime::getNow().getSecondsSince1970() - c.ago + (c.ago ? 0 : 1)).getUTCString();
    // Joins the ten characters of the date and the eight of the time, starting at index 11, with a
    // space; the separator at index 10 and whatever follows the seconds are dropped. Cases without
    // serverForm keep the string as getUTCString wrote it, so the parser has to take both forms.
    if (c.serverForm) stamp = stamp.substr(0, 10) + " " + stamp.substr(11, 8);
    LadderRecordData* record = LadderRecordData::create();
    // This record names neither attacker nor defender, so parsing and loading must also manage
    // without them.
    ASSERT_TRUE(record->parse(json("{\"id\": 9, \"info\": {\"battleType\": 100, \"recordTime\": \"" + stamp +
                                   "\", \"oldRank\": 5, \"newRank\": 4, \"battledata\": {\"result\": 1}}}")));
    LadderRecordView* row = LadderRecordView::create();
    ASSERT_NE(row, nullptr);
    row->load(record);
    EXPECT_EQ(text(row, "time"), c.text) << stamp;
  }
}

using Rankings = LadderTest;

// The table counts its cells from the bottom, so the top row has the last index: with 10 cells,
// fromTop 0 is cell 9 and fromTop 3 is cell 6. fromTop must be less than the cell count. The
// result is null when the table has no cell there or the cell has no RankCell under kCellTag.
RankCell* rowAtTop(RankPopUpView* dialog, int fromTop) {
  engine::TableView* table = dialog->getTable();
  engine::TableViewCell* cell = table->cellAtIndex(table->getCellCount() - 1 - fromTop);
  return cell ? dynamic_cast<RankCell*>(cell->getChildByTag(RankPopUpView::kCellTag)) : nullptr;
}

// One dialog is taken from the ladder type to the tower type and back, and each step relies on the
// list state left by the one before, so the order of the blocks matters.
TEST_F(Rankings, BothTypesEachReloadOnTheirTurn) {
  PvpLayer* pvp = openLadder();
  ASSERT_NE(pvp, nullptr);
  // Requests are counted from here, so this comes before the tap; marking afterwards could miss
  // the very request the tap sends.
  mark();
  tap(pvp, "rank_btn");
  RankPopUpView* ranks = nullptr;
  ASSERT_TRUE(until([&] { return (ranks = childOf<RankPopUpView>(pvp)) != nullptr; }));
  ASSERT_TRUE(waitFor("gamelogic.ladderHandler.getTopRanks"));
  // A sent request does not mean the rows are in. This waits until the table has as many cells as
  // the list, and for at least four of them, because the fourth row is read below.
  ASSERT_TRUE(until([&] { return ranks->getTable()->getCellCount() == ladder()->getRanks()->count() &&
                                 ladder()->getRanks()->count() > 3; }));
  frames(12);
  shot("ranking_ladder");
  EXPECT_EQ(ranks->getType(), kRankPopUpLadder);
  EXPECT_FALSE(ranks->getTipsLabel()->isVisible());
  RankCell* first = rowAtTop(ranks, 0);
  ASSERT_NE(first, nullptr);
  {
    // The list opens on rank 1, whole inside the view, not on its last rows.
    engine::Size row = first->getSize();
    engine::Vec2 rowTop = first->convertToWorldSpace(engine::Vec2(0, row.height));
    engine::Vec2 viewTop = ranks->getTable()->convertToWorldSpace(
        engine::Vec2(0, ranks->getTable()->getViewSize().height));
    // The row's top may stand at most half a unit above the view's top and at most one row height
    // below it. With a view top of 500 and a row of 100, anything from 400 to 500.5 passes.
    EXPECT_LE(rowTop.y, viewTop.y + 0.5f);
    EXPECT_GE(rowTop.y, viewTop.y - row.height);
  }
  // Compares the objects themselves: the top row must hold the list's first entry, although the
  // table's indices run the other way.
  EXPECT_EQ(dynamic_cast<LadderRankData*>(first->getData()), ladder()->getRanks()->objectAtIndex(0));
  EXPECT_TRUE(shown(first, "rank_img"));
  EXPECT_EQ(dynamic_cast<engine::ui::ImageView*>(find(first, "rank_img"))->getTextureFile(), "UI/pvp_960/rank1.png");
  EXPECT_TRUE(first->getHead()->isVisible()) << "the leader card's head";
  RankCell* fourth = rowAtTop(ranks, 3);
  ASSERT_NE(fourth, nullptr);
  // Past the third place the picture gives way to a number, which must be the rank in the data,
  // not the row's position.
  EXPECT_FALSE(shown(fourth, "rank_img"));
  auto* fourthRow = dynamic_cast<LadderRankData*>(fourth->getData());
  ASSERT_NE(fourthRow, nullptr);
  EXPECT_GT(fourthRow->getRank(), 3);
  EXPECT_EQ(text(fourth, "rank_label"), std::to_string(fourthRow->getRank()));
  // The offered opponents stand in the ranking at the places they are offered at.
  int listed = 0;
  // Matches by user id, since an opponent need not be in the top list. Those not found are
  // skipped, so the count checked after the loop keeps the test from passing with nothing
  // compared.
  for (int i = 0; i < static_cast<int>(ladder()->getEnemies()->count()); ++i) {
    auto* enemy = static_cast<LadderEnemy*>(ladder()->getEnemies()->objectAtIndex(i));
    for (int r = 0; r < static_cast<int>(ladder()->getRanks()->count()); ++r) {
      auto* row = static_cast<LadderRankData*>(ladder()->getRanks()->objectAtIndex(r));
      if (row->getUserId() != enemy->getUserId()) continue;
      ++listed;
      EXPECT_EQ(row->getRank(), enemy->getRank()) << enemy->getNick();
    }
  }
  EXPECT_GT(listed, 0) << "no opponent in the ranking";

  // The tower type: the table changes with the type at once, before any reply.
  InfinityLevelData* tower = GetGameData()->getInfinityLevelData();
  // Emptied before the switch, so that zero cells can only mean the table left the ladder list,
  // which still has its rows. It also makes the later wait for a first cell depend on the new
  // reply.
  tower->getRanks()->removeAllObjects();
  ranks->setType(kRankPopUpTower);
  EXPECT_EQ(ranks->getTable()->getCellCount(), 0u);
  EXPECT_TRUE(ranks->getTipsLabel()->isVisible());
  mark();
  NetManager::getInstance()->requestInfinityTopRanks();
  ASSERT_TRUE(until([&] { return ranks->getTable()->getCellCount() > 0; }));
  frames(3);
  shot("ranking_tower");
  EXPECT_TRUE(ranks->getTipsLabel()->isVisible());
  EXPECT_EQ(text(rowAtTop(ranks, 0), "combat"), loc("INFI_RANK_PARAM"));
  // The top place: the player's level, the floor reached (counted from 1) and the leader's head.
  EXPECT_EQ(text(rowAtTop(ranks, 0), "lv"), "Lv14");
  EXPECT_EQ(text(rowAtTop(ranks, 0), "combat_value"), "10-3");
  ASSERT_NE(rowAtTop(ranks, 0)->getHead(), nullptr);
  EXPECT_TRUE(rowAtTop(ranks, 0)->getHead()->isVisible());
  // The player's own place reads as the tower screen's best rank.
  NetManager::getInstance()->requestInfinityInfo();
  ASSERT_TRUE(until([&] { return tower->getMyRank() > 3; })) << tower->getMyRank();
  // The player stands in the second row but holds a tower rank above 3, so a label made from the
  // row's position would read differently and fail.
  RankCell* mine = rowAtTop(ranks, 1);
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(text(mine, "rank_label"), std::to_string(tower->getMyRank()));

  // A failed reply reloads what is held: a ladder list changed meanwhile shows.
  ranks->setType(kRankPopUpLadder);
  // Emptied after the switch back, when the table has already loaded the old rows; the zero count
  // below therefore has to come from the reload on the failed reply.
  ladder()->getRanks()->removeAllObjects();
  // Posted straight to the notification centre under the route's name, which gives a failing reply
  // without needing the server to produce one.
  engine::Dictionary* failed = json("{\"route\": \"gamelogic.ladderHandler.getTopRanks\", \"response\": {\"code\": 2}}");
  engine::NotificationCenter::getInstance()->postNotification("gamelogic.ladderHandler.getTopRanks", failed);
  EXPECT_EQ(ranks->getTable()->getCellCount(), 0u);
}

using CampaignRecordRow = LadderTest;

TEST_F(CampaignRecordRow, ShowsTheCaptainAndReplays) {
  mark();
  NetManager::getInstance()->requestNormalRecords(30201);
  // The records for this map arrive with the reply, so the first one can be read only once the map
  // has an entry.
  ASSERT_TRUE(until([&] { return GetGameData()->getRecords()->getMapRecords(30201) != nullptr; }));
  NormalRecordData* record = GetGameData()->getRecords()->getMapRecords(30201)->getRecordData(0);
  ASSERT_NE(record, nullptr);
  RecordSubView* row = RecordSubView::create();
  ASSERT_NE(row, nullptr);
  row->setPosition(engine::Vec2(270, 280));
  // The row has to hang in the running scene to be in the screenshot, which draws that scene.
  game->getPopUpLayer()->addChild(row);
  row->load(record);
  frames(2);
  shot("campaign_record_row");
  EXPECT_EQ(text(row, "name_label"), "Bryn");
  EXPECT_EQ(text(row, "lv_label"), "Lv12");
  EXPECT_EQ(text(row, "combat_label"), loc("PVP_RANK_PARAM") + std::to_string(record->getCombatValue()));
  ASSERT_NE(record->getCaptainCard(), nullptr);
  EXPECT_TRUE(row->getHead()->isVisible());

  // A record whose captain is not among its cards keeps no head of the last one.
  NormalRecordData* headless = NormalRecordData::create();
  // The leader's uid 5 matches nothing in the empty card list, so this record has no captain. It
  // goes into the row that has just shown a head, which must then be hidden.
  headless->parse(json("{\"recordInfo\": {\"nick\": \"X\", \"myCards\": [], \"myGroup\": {\"leaderCardUid\": 5}}}"));
  row->load(headless);
  EXPECT_FALSE(row->getHead()->isVisible());
  // Puts the full record back, because the replay check below expects this one to be handed on,
  // not the headless one.
  row->load(record);

  // The row's own button (the hub's records screen hosts it in a touch group).
  row->onReplayTouched(row->getReplayButton(), engine::ui::TOUCH_EVENT_ENDED);
  // The tap only sets the state to come; the record travels to the battle through the data sharer
  // and must be the same object the row was loaded with.
  EXPECT_EQ(game->getNextState(), kGameStateBattle);
  EXPECT_EQ(UIDataSharer::getInstance()->getNormalRecordData(), record);
  row->removeFromParentAndCleanup(true);
}

}  // namespace
}  // namespace zr::test
