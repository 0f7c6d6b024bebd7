// The game's battle environment reads the game data: battle data, tutorial
// step and the chosen assistant; and the automatic formation takes the
// player's cards from the card bag.
// Cases: GameBattleEnvironment.ReadsTheGameData, GameBattleEnvironment.AssistantKinds,
// GameBattleEnvironment.FreeSuperRestartsTheFriendsCooldown, GameBattleEnvironment.FormationFromTheCardBag.
#include <gtest/gtest.h>

#include "battle/EmbattleUtil.h"
#include "battle/rules/EnemyEmbattleInfo.h"
#include "battle/rules/GameBattleEnvironment.h"
#include "battle/rules/GameLogic.h"
#include "battle/support/BattleTables.h"
#include "data/model/AssistantData.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/CardGroupData.h"
#include "data/model/FriendData.h"
#include "data/model/FriendsData.h"
#include "data/model/GameData.h"
#include "data/model/TutorialData.h"
#include "engine/Dictionary.h"
#include "engine/Integer.h"

namespace zr::test {
namespace {

// Checks that the battle environment answers from the shared game data, and that the automatic
// formation without a lookup finds its cards in the card bag. Each test writes into the objects
// behind GetGameData() and then asks env, which is given no data of its own. Because that game
// data outlives a test, TearDown takes back the assistant, the friends and the tutorial step.
class GameBattleEnvironmentTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // A leftover assistant would break ReadsTheGameData, which expects to find none.
    GetGameData()->getFriendsData()->setCurrAssistData(nullptr);
    GetGameData()->getFriendsData()->getFriends()->removeAllObjects();
    GetGameData()->getTutorialData()->setStep(0);
  }
  GameBattleEnvironment env;
};

TEST_F(GameBattleEnvironmentTest, ReadsTheGameData) {
  EXPECT_EQ(env.getBattleData(), GetGameData()->getBattleData());
  GetGameData()->getTutorialData()->setStep(4);
  EXPECT_EQ(env.getTutorialStep(), 4);
  EXPECT_EQ(GetGameLogic()->environment()->getTutorialStep(), 4) << "the rules' environment by default";
  EXPECT_EQ(GetGameLogic()->battleData(), GetGameData()->getBattleData());
  // Without an assistant the questions answer false, and reporting a used free super skill has to
  // pass without touching a friend.
  EXPECT_FALSE(env.hasCurrentAssistant());
  EXPECT_FALSE(env.currentAssistantCanUseFreeSuperSkill());
  env.onCurrentAssistantFreeSuperUsed();
}

TEST_F(GameBattleEnvironmentTest, AssistantKinds) {
  CardRow withSuper;
  withSuper.type = 401;
  withSuper.super = 10;
  // A copy, so the two rows differ only in type and super skill.
  CardRow without = withSuper;
  without.type = 402;
  without.super = 0;
  // No skill rows are loaded, so the free super check has to be satisfied by the card row's super
  // column alone.
  loadBattleTables({withSuper, without}, {}, {});
  AssistantData* assistant = AssistantData::create();
  CardData* card = CardData::create();
  card->loadWithData(1, 0, 401, 1, 1, 1, 100000);
  assistant->setCard(card);
  assistant->setKind(kAssistantKindFriend);
  assistant->setFreeSuper(1);
  GetGameData()->getFriendsData()->setCurrAssistData(assistant);
  EXPECT_TRUE(env.hasCurrentAssistant());
  EXPECT_FALSE(env.isCurrentAssistantStranger());
  EXPECT_TRUE(env.currentAssistantCanUseFreeSuperSkill());
  assistant->setFreeSuper(0);
  EXPECT_FALSE(env.currentAssistantCanUseFreeSuperSkill());
  // Set back to 1 so that the card's missing super skill is the only reason left for a refusal.
  assistant->setFreeSuper(1);
  // Loads the same card object again as type 402; the assistant is not given a new card and has to
  // see the change.
  card->loadWithData(1, 0, 402, 1, 1, 1, 100000);
  EXPECT_FALSE(env.currentAssistantCanUseFreeSuperSkill()) << "a card without a super skill lends none";
  assistant->setKind(kAssistantKindStranger);
  EXPECT_TRUE(env.isCurrentAssistantStranger());
}

TEST_F(GameBattleEnvironmentTest, FreeSuperRestartsTheFriendsCooldown) {
  FriendData* lender = FriendData::create();
  lender->setUserId(42);
  lender->setFreeSuperCD(90000);
  FriendData* other = FriendData::create();
  other->setUserId(43);
  other->setFreeSuperCD(90000);
  // Friends are stored under their user id, the same number the assistant carries, and that is how
  // the lender is told from the other friend.
  GetGameData()->getFriendsData()->getFriends()->setObject(lender, static_cast<intptr_t>(42));
  GetGameData()->getFriendsData()->getFriends()->setObject(other, static_cast<intptr_t>(43));
  AssistantData* assistant = AssistantData::create();
  assistant->setUserId(42);
  GetGameData()->getFriendsData()->setCurrAssistData(assistant);
  // Both friends start at 90000, so a reset that ignored the user id would show up in the second
  // one.
  env.onCurrentAssistantFreeSuperUsed();
  EXPECT_EQ(lender->getFreeSuperCD(), 0);
  EXPECT_EQ(other->getFreeSuperCD(), 90000) << "only the lending friend cools down";
}

TEST_F(GameBattleEnvironmentTest, FormationFromTheCardBag) {
  CardRow support;
  support.type = 501;
  support.cardClass = 5;
  loadBattleTables({support}, {}, {});
  CardData* card = CardData::create();
  card->loadWithData(77, 0, 501, 1, 1, 1, 100000);
  GetGameData()->getCardBagData()->addCardData(card);
  CardGroupData* group = CardGroupData::create();
  ASSERT_TRUE(group->setCardPosInAutoEmbattle(12, 77, false));
  // The group accepts a uid without checking that the player owns the card; only the formation
  // finds out, when the bag has nothing for 78.
  ASSERT_TRUE(group->setCardPosInAutoEmbattle(13, 78, false));  // not in the bag
  EnemyEmbattleInfo enemy;
  // With no enemies the lanes tie, and a supporting card then takes the highest one: column 0,
  // lane 4, which is position 4.
  EmbattleUtil::autoEmbattle(group, nullptr, &enemy, 2);
  auto* pos = dynamic_cast<engine::Integer*>(group->getCards()->objectForKey(static_cast<intptr_t>(77)));
  // Stops here when card 77 was dropped, since the next line reads through the pointer.
  ASSERT_NE(pos, nullptr);
  EXPECT_EQ(pos->getValue(), 4);
  EXPECT_EQ(group->getCards()->objectForKey(static_cast<intptr_t>(78)), nullptr) << "a card not owned is dropped";
}

}  // namespace
}  // namespace zr::test
