// The ladder's lists and last fight, and the battle records kept for replay.
// Cases: opponents and ranking replaced and ordered by rank; the last-fight
// record taking the new standing; reset dropping the chosen opponent and the
// fight; the replay result from both sides of both outcomes; the formation
// leaving out the captain entry; incomplete cards left out; ladder records
// accumulating across replies and skipping entries without "info"; the
// latest campaign clears filling kinds from the newest; the map a record
// belongs to; the campaign record's combat value; the recorded timings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Model2Fixture.h"
#include "data/model/CardData.h"
#include "data/model/GameData.h"
#include "data/model/LadderBattleData.h"
#include "data/model/LadderBattlePlayer.h"
#include "data/model/LadderData.h"
#include "data/model/LadderEnemy.h"
#include "data/model/LadderRankData.h"
#include "data/model/LadderRecordData.h"
#include "data/model/NormalMapRecordData.h"
#include "data/model/NormalRecordData.h"
#include "data/model/RecordBattleData.h"
#include "data/model/Records.h"
#include "data/model/UserData.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Integer.h"
#include "engine/String.h"

namespace {

using LadderRecords = Model2Test;

// Builds the row shape that parseEnemy and parseRanks both take. The level and card type sit in a
// nested "leaderCard" dictionary, so the 30 and 10005 checked below show that the inner dictionary
// was read and not the row itself.
engine::Dictionary* rankRow(int userId, int rank) {
  engine::Dictionary* d = Model2Test::dict({{"userId", std::to_string(userId)}, {"rank", std::to_string(rank)},
                                            {"nick", "p" + std::to_string(userId)}});
  return Model2Test::with(d, "leaderCard", Model2Test::dict({{"level", "30"}, {"type", "10005"}}));
}

TEST_F(LadderRecords, OpponentsAndRankingOrderedByRank) {
  LadderData* ladder = GetGameData()->getLadderData();
  // The ranks arrive as 40, 12 and 40 with a stray string between them. The string is skipped,
  // user 2 moves to the front with rank 12, and users 1 and 3, tied at 40, keep their order of
  // arrival, which gives 2, 1, 3.
  ladder->parseEnemy(array({rankRow(1, 40), rankRow(2, 12), engine::String::create("x"), rankRow(3, 40)}));
  std::vector<int> ids;
  for (engine::Ref* e : *ladder->getEnemies()) ids.push_back(static_cast<LadderEnemy*>(e)->getUserId());
  EXPECT_EQ(ids, (std::vector<int>{2, 1, 3}));
  auto* first = static_cast<LadderEnemy*>(ladder->getEnemies()->objectAtIndex(0));
  EXPECT_EQ(first->getCardLv(), 30);
  EXPECT_EQ(first->getCardType(), 10005);
  EXPECT_FALSE(ladder->isNeedToGetEnemies());
  // A null list is ignored and does not clear the opponents: the three from the first call are
  // still there.
  ladder->parseEnemy(nullptr);
  EXPECT_EQ(ladder->getEnemies()->count(), 3u);

  ladder->parseRanks(array({rankRow(7, 3), rankRow(8, 1)}));
  ASSERT_EQ(ladder->getRanks()->count(), 2u);
  EXPECT_EQ(static_cast<LadderRankData*>(ladder->getRanks()->objectAtIndex(0))->getUserId(), 8);

  // Chosen here so that the reset at the end of the case has an opponent to drop.
  ladder->setCurEnemy(first);
  // The standing has to be parsed before the fight. parseBattle is handed only the old values, 9
  // and 6, and the fight takes its new rank 5 and new highest rank 4 from what the ladder holds at
  // that moment.
  ladder->parse(dict({{"rank", "5"}, {"highestRank", "4"}}));
  engine::Dictionary* enemy = dict({{"nick", "p2"}});
  ladder->parseBattle(enemy, 9, 6, true);
  LadderBattleData* fight = ladder->getLadderBattleData();
  EXPECT_EQ(fight->getNewRank(), 5);
  EXPECT_EQ(fight->getNewHighestRank(), 4);
  EXPECT_EQ(fight->getOldRank(), 9);
  EXPECT_EQ(fight->getOldHighestRank(), 6);
  EXPECT_TRUE(fight->getIsWin());
  EXPECT_TRUE(fight->getIsDirty());
  EXPECT_EQ(fight->getEnemyInfo(), enemy);

  // Both the ladder and the fight are read again through pointers taken before this call, so reset
  // has to clear these objects in place. Replacing them would leave the pointers held here stale.
  GetGameData()->reset();
  EXPECT_EQ(ladder->getCurEnemy(), nullptr);
  EXPECT_TRUE(ladder->getEnemies()->empty());
  EXPECT_FALSE(fight->getIsDirty());
  EXPECT_EQ(fight->getEnemyInfo(), nullptr);
}

// One fighter of a record, with deliberate noise in it. "cards" holds a full card and one of only
// two numbers; "group" maps a card's uid to its position, but also carries "leaderCardUid", which
// names the captain, and "x", which is neither.
engine::Dictionary* side(int userId) {
  engine::Dictionary* d = Model2Test::dict({{"userId", std::to_string(userId)}, {"level", "30"}, {"nick", "n"}});
  engine::Array* shortCard = Model2Test::array({engine::String::create("9"), engine::String::create("10001")});
  Model2Test::with(d, "cards", Model2Test::array({Model2Test::wireCard(101, 10001), shortCard}));
  return Model2Test::with(d, "group", Model2Test::dict({{"101", "7"}, {"leaderCardUid", "101"}, {"x", "1"}}));
}

// Wraps two fighters and the battle input into one ladder record. The "result" inside "battledata"
// is given from the attacker's side whoever the player is, so the model has to turn it round when
// the player defended.
engine::Dictionary* ladderRecord(int id, int attacker, int defender, int attackerResult) {
  engine::Dictionary* info = Model2Test::dict({{"newRank", "3"}, {"oldRank", "8"}, {"recordTime", "t"}});
  Model2Test::with(info, "attacker", side(attacker));
  Model2Test::with(info, "defender", side(defender));
  engine::Dictionary* battle = Model2Test::dict({{"result", std::to_string(attackerResult)}, {"seed", "77"}});
  Model2Test::with(battle, "superSkillData", Model2Test::array({engine::String::create("4"), engine::String::create("9")}));
  Model2Test::with(info, "battledata", battle);
  return Model2Test::with(Model2Test::dict({{"id", std::to_string(id)}}), "info", info);
}

TEST_F(LadderRecords, ReplayResultFromThePlayersSide) {
  // Each record is judged against this id, so it must be set before the records are read.
  GetGameData()->getUserData()->setUserId(5);
  struct Case {
    int attacker;
    int attackerResult;
    int result;
  };
  // The result is 0 or 1 when the player attacked and 2 or 3 when the player defended, the higher
  // of each pair standing for an attacker result of 0. With player 5, attacker 6 and attacker
  // result 1 the answer is 2; with attacker result 0 it is 3.
  const Case cases[] = {{5, 1, 0}, {5, 0, 1}, {6, 1, 2}, {6, 0, 3}};
  for (const Case& c : cases) {
    LadderRecordData* record = LadderRecordData::create();
    // The defender is whichever of 5 and 6 is not attacking, so player 5 takes part in all four
    // records.
    ASSERT_TRUE(record->parse(ladderRecord(1, c.attacker, c.attacker == 5 ? 6 : 5, c.attackerResult)));
    EXPECT_EQ(record->getResult(), c.result) << c.attacker << "/" << c.attackerResult;
  }

  LadderRecordData* record = LadderRecordData::create();
  record->parse(ladderRecord(4, 5, 6, 1));
  LadderBattlePlayer* attacker = record->getAttacker();
  EXPECT_EQ(attacker->getCards()->count(), 1u);  // the two-number card is not a card
  EXPECT_EQ(attacker->getCardPosIds()->count(), 1u);
  // The key is spelled as intptr_t to reach the lookup by number, since the dictionary takes text
  // keys as well.
  EXPECT_EQ(static_cast<engine::Integer*>(attacker->getCardPosIds()->objectForKey(intptr_t{101}))->getValue(), 7);
  // Text that is not a number commonly converts to 0, so an entry under 0 would mean that
  // "leaderCardUid" or "x" had been filed as a card.
  EXPECT_EQ(attacker->getCardPosIds()->objectForKey(intptr_t{0}), nullptr);
  ASSERT_NE(attacker->getCaptainCard(), nullptr);
  EXPECT_EQ(attacker->getCaptainCard()->getUid(), 101);
  RecordBattleData* input = record->getRecordBattleData();
  EXPECT_EQ(input->getSeed(), 77);
  ASSERT_EQ(input->getSuperSkillData()->count(), 2u);
  EXPECT_EQ(static_cast<engine::Integer*>(input->getSuperSkillData()->objectAtIndex(1))->getValue(), 9);
  EXPECT_EQ(record->getNewRank(), 3);
  EXPECT_EQ(record->getRecordTime(), "t");
}

TEST_F(LadderRecords, LadderRecordsAccumulateAcrossReplies) {
  Records* records = GetGameData()->getRecords();
  EXPECT_EQ(records->getMaxLadderRecordId(), 0);
  for (int reply = 0; reply < 2; ++reply) {
    engine::Array* list = engine::Array::create();
    // The first reply carries ids 1 to 10 and the second 11 to 20, because reply * 10 shifts the
    // second batch. No id repeats, so all twenty are expected in the list.
    for (int i = 1; i <= 10; ++i) list->addObject(ladderRecord(reply * 10 + i, 5, 6, 1));
    list->addObject(dict({{"id", "99"}}));  // no "info"
    list->addObject(engine::String::create("stray"));
    records->parse(list);
  }
  // Both replies' records, in arrival order; the entries without "info" and the stray text are not among them.
  std::vector<int> ids;
  for (engine::Ref* r : *records->getLadderRecords()) ids.push_back(static_cast<LadderRecordData*>(r)->getLadderRecordId());
  std::vector<int> expected;
  for (int id = 1; id <= 20; ++id) expected.push_back(id);
  EXPECT_EQ(ids, expected);
  // Entry 99 was skipped for want of "info", so it must not raise the highest id either; the
  // answer is 20.
  EXPECT_EQ(records->getMaxLadderRecordId(), 20);
}

// A campaign clear comes in two shapes, with its fields under "recordInfo" or bare. The flag picks
// the shape, so the cases can show that both are read alike.
engine::Dictionary* clear(int mapId, const char* nick, bool wrapped) {
  engine::Dictionary* info = Model2Test::dict({{"mapId", std::to_string(mapId)}, {"nick", nick}, {"level", "9"}});
  if (!wrapped) return info;
  return Model2Test::with(Model2Test::dict(), "recordInfo", info);
}

TEST_F(LadderRecords, CampaignClearsByKind) {
  Records* records = GetGameData()->getRecords();
  engine::Dictionary* reply = dict();
  // The first entry of "latest" goes to kind 4, the second to 3 and the third to 2. The middle one
  // is bare, which shows that the shape has no effect on the kind it fills.
  with(reply, "latest", array({clear(10102, "a", true), clear(10102, "b", false), clear(10102, "c", true)}));
  records->parse(reply);
  NormalMapRecordData* map = records->getMapRecords(10102);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->getRecordData(4)->getNick(), "a");
  EXPECT_EQ(map->getRecordData(3)->getNick(), "b");
  EXPECT_EQ(map->getRecordData(2)->getNick(), "c");
  EXPECT_EQ(map->getRecordData(0), nullptr);

  // Held to compare addresses later: the next reply must update the same map entry and leave this
  // record object where it is, not build an equal one.
  NormalRecordData* kept = map->getRecordData(2);
  engine::Dictionary* next = dict();
  with(next, "first", clear(10102, "first", true));
  records->parse(next);
  EXPECT_EQ(map->getRecordData(0)->getNick(), "first");
  EXPECT_EQ(map->getRecordData(2), kept);  // kinds the reply lacks stay

  struct Case {
    engine::Dictionary* reply;
    int mapId;
  };
  // The map id is taken from a record under one of the known kinds. A record without "mapId" and a
  // reply without a known kind both give 0.
  const Case cases[] = {
      {with(dict(), "lowestCombatValue", clear(10305, "l", false)), 10305},
      {with(dict(), "first", dict({{"nick", "nomap"}})), 0},
      {dict({{"other", "1"}}), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(NormalMapRecordData::findMapId(c.reply), c.mapId);
  // A reply that has content but no map is still filed, under map 0. Only the empty dictionary
  // further down files nothing, which is why the final keys are 0 and 10102.
  records->parse(dict({{"other", "1"}}));
  EXPECT_NE(records->getMapRecords(0), nullptr);
  records->parse(dict());  // empty: nothing filed
  std::vector<intptr_t> maps;
  for (const engine::DictElement& entry : records->getNormalRecords()->elements()) maps.push_back(entry.intKey);
  // Sorted so that the comparison does not depend on the order in which the dictionary walks its
  // entries.
  std::sort(maps.begin(), maps.end());
  EXPECT_EQ(maps, (std::vector<intptr_t>{0, 10102}));
}

TEST_F(LadderRecords, CampaignRecordCardsAndCombatValue) {
  addCardRow(10001, 1);
  engine::Dictionary* info = dict({{"mapId", "10101"}});
  with(info, "myCards", array({wireCard(1, 10001, 10), wireCard(2, 10001, 20), wireCard(3, 10001, 30)}));
  // Three uids with their positions, plus two named keys that must not be counted as cards. The
  // position map therefore ends with 3 entries, while the captain's uid 2 and the friend's
  // position 14 are read into fields of their own.
  with(info, "myGroup", dict({{"1", "0"}, {"2", "5"}, {"3", "10"}, {"leaderCardUid", "2"}, {"friendPos", "14"}}));
  with(info, "assistCard", wireCard(50, 10001, 40));
  NormalRecordData* record = NormalRecordData::create();
  ASSERT_TRUE(record->parse(with(dict(), "recordInfo", info)));
  EXPECT_EQ(record->getCaptainCardUid(), 2);
  EXPECT_EQ(record->getFriendPos(), 14);
  EXPECT_EQ(record->getCardPosIds()->count(), 3u);
  ASSERT_NE(record->getAssistCard(), nullptr);
  EXPECT_EQ(record->getAssistCard()->getUid(), 50);
  ASSERT_NE(record->getCaptainCard(), nullptr);

  // The expected value is built from separate cards at the group's levels 10, 20 and 30. The
  // assist card, level 40, is left out, so a record that counted it would not match.
  int sum = 0;
  for (int level : {10, 20, 30}) {
    CardData* card = CardData::create();
    card->parse(wireCard(9, 10001, level));
    sum += card->getCombatValue();
  }
  // Guards the comparison that follows: if the cards were worth nothing, zero would equal zero and
  // the check would prove nothing.
  EXPECT_GT(sum, 0);
  // The group's combat value, as the player's own groups count it.
  EXPECT_EQ(record->getCombatValue(), sum);

  // Parsing again into the same record must not keep values from the first parse. This reply has
  // no cards and no group, so the combat value drops to 0 along with the assist card.
  record->parse(dict({{"mapId", "10101"}}));  // no assist card this time
  EXPECT_EQ(record->getAssistCard(), nullptr);
  EXPECT_EQ(record->getCombatValue(), 0);
}

}  // namespace
