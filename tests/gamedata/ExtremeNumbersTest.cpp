// Numbers at the edges of the int range, as a reply may carry them, and the
// arithmetic the model does with them: offsets, remainders and sums saturate
// instead of overflowing, and scaled attack and HP divide exactly.
// Cases: tower layer and battle offsets (reply, ranking, best climb); the
// free-draw count; resets, fights and draws left; formation columns;
// experience still needed; the tutorial card after the highest uid; attack
// and HP of a scaled card, including scales where a rounded factor is off by
// one.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "ModelFixture.h"
#include "data/config/CardInfoConfig.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/GameData.h"
#include "data/model/InfiRankData.h"
#include "data/model/InfiTopHistoryData.h"
#include "data/model/InfinityLevelData.h"
#include "data/model/LadderData.h"
#include "data/model/LuckyData.h"
#include "data/model/PlayerData.h"
#include "engine/Dictionary.h"
#include "engine/String.h"

namespace {

const std::string kMax = std::to_string(INT_MAX);
const std::string kMin = std::to_string(INT_MIN);

TEST_F(ModelTest, TowerOffsetsSaturateAtTheTop) {
  InfinityLevelData* tower = GetGameData()->getInfinityLevelData();
  engine::Dictionary* reply = engine::Dictionary::create();
  reply->setObject(dict({{"level", kMax}, {"subLevel", kMax}}), std::string("info"));
  tower->parse(reply);
  EXPECT_EQ(tower->getCurLayer(), INT_MAX);
  EXPECT_EQ(tower->getCurLevel(), INT_MAX);
  EXPECT_TRUE(tower->isPromoteQuestFinish());  // no row for the layer after the top

  InfiTopHistoryData* best = tower->getTopHistoryData();
  best->parse(dict({{"level", kMax}, {"subLevel", kMax}}));
  EXPECT_EQ(best->getLevel(), INT_MAX);
  EXPECT_EQ(best->getSubLevel(), INT_MAX);

  InfiRankData* row = InfiRankData::create();
  engine::Dictionary* entry = dict({{"nick", "n"}});
  entry->setObject(dict({{"level", kMax}, {"subLevel", kMax}}), std::string("infiLevel"));
  row->parse(1, entry);
  EXPECT_EQ(row->getInfiLevel(), INT_MAX);
  EXPECT_EQ(row->getInfiSubLevel(), INT_MAX);

  tower->setResetCount(INT_MIN);
  EXPECT_EQ(tower->getTodayCanResetCount(), INT_MAX);
}

TEST_F(ModelTest, CountsLeftSaturate) {
  PlayerData* player = GetGameData()->getPlayerData();
  const struct {
    std::string used;
    int want;
  } draws[] = {{"2", 3}, {kMin, INT_MAX}, {kMax, 5 - INT_MAX}};
  for (const auto& c : draws) {
    player->parse(dict({{"freeFPDrawCount", c.used}}));
    EXPECT_EQ(player->getCoinFreeDrawCount(), c.want) << c.used;
  }
  player->setCardPosMax(INT_MAX);
  EXPECT_EQ(player->getBattleColumnLimit(), INT_MAX / 5);

  LadderData* ladder = GetGameData()->getLadderData();
  ladder->setBuyCount(INT_MAX);
  ladder->setPlayCount(0);
  EXPECT_EQ(ladder->getTodayRemainCount(), INT_MAX);
  ladder->setBuyCount(0);
  ladder->setPlayCount(INT_MIN);
  EXPECT_EQ(ladder->getTodayRemainCount(), INT_MAX);

  LuckyData* lucky = GetGameData()->getLuckyData();
  lucky->setDrawCardLucky(INT_MIN);
  EXPECT_EQ(lucky->getRemainTimesToFull(), INT_MAX);
}

TEST_F(ModelTest, ExperienceNeededSaturates) {
  CardInfoDat* row = addCardRow(10001);
  row->setLevelLimit(10);
  row->setSpecialSkillLvLimit(5);
  row->setPassiveSkillLvLimit(5);
  CardData* card = own(1, 10001);
  card->setExp(INT_MIN);
  EXPECT_EQ(card->getUpgradeToMaxNeedExp(), INT_MAX);
  card->setSpecialSkillExp(INT_MIN);
  EXPECT_EQ(card->getSSkillUpgradeToMaxNeedExp(), INT_MAX);
  card->setPassiveSkillExp(INT_MAX);
  EXPECT_EQ(card->getPSkillUpgradeToMaxNeedExp(), 0) << "more than enough needs nothing";
}

TEST_F(ModelTest, TutorialCardAfterTheHighestUidFitsTheRange) {
  addCardRow(10001);
  addCardRow(10002);
  own(INT_MAX, 10002);
  CardBagData* bag = GetGameData()->getCardBagData();
  bag->tutorialAddCardFromRemovedCard(10001);
  EXPECT_EQ(bag->getCardCount(), 2u);
  EXPECT_EQ(bag->getCardByUid(INT_MAX)->getType(), 10002);  // the owned card is not replaced
  ASSERT_NE(bag->getCardByUid(1), nullptr);                 // the lowest free uid
  EXPECT_EQ(bag->getCardByUid(1)->getType(), 10001);
}

TEST_F(ModelTest, ScaledAttackAndHpDivideExactly) {
  struct Case {
    int base, scale, want;
  };
  // trunc(base x scale / 100000); a factor rounded first gives one less for
  // the first three.
  const Case cases[] = {{200, 14500, 29}, {400, 14500, 58}, {3000, 14500, 435}, {125, 50000, 62},
                        {10, 70000, 7},   {1, 100000, 1},   {7, 100000, 7},     {INT_MAX, 200000, INT_MAX}};
  for (const Case& c : cases) {
    GetCardInfoConfig()->reset();
    CardInfoDat* row = addCardRow(20001);
    row->setBaseAttack(c.base);
    row->setBaseHP(c.base);
    CardData* card = CardData::create();
    card->loadWithData(1, 0, 20001, 1, 1, 1, c.scale);
    EXPECT_EQ(card->getBaseAttack(), c.want) << c.base << " x " << c.scale;
    EXPECT_EQ(card->getBaseHP(), c.want) << c.base << " x " << c.scale;
  }
}

}  // namespace
