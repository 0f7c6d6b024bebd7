// Card groups and the collection.
// Cases: every CardGroupResult of updateCards (no card, bad position,
// leadership over and exactly at the limit, captain, friend card, friend
// position, swaps, friend moves) and of moveFriend and removeCards; the ladder
// group's 0..19 range, flat save form and lanes; the save form round trip;
// combat value and leadership sums; parseCardGroups padding (never
// overwriting a sent group, ending, capped); syncCardGroups sending only what
// is dirty, groups 0..3, nothing in the tutorial; the tutorial's card moves.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ModelFixture.h"
#include "data/model/AssistantData.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/CardGroupData.h"
#include "data/model/CardGroupSyncTarget.h"
#include "data/model/FriendsData.h"
#include "data/model/GameData.h"
#include "data/model/LadderCardGroupData.h"
#include "data/model/LadderData.h"
#include "data/model/PlayerData.h"
#include "data/model/TutorialData.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Integer.h"
#include "engine/String.h"

namespace {

// Lies outside the uids 1 to 5 that SetUp puts in the bag, so this card can only be found through
// the chosen assistant.
constexpr int kAssistUid = 100;

class CardGroupRules : public ModelTest {
 protected:
  // Cards 1 to 4 cost 3 leadership each and card 5 costs 5. The player gets 100 leadership, enough
  // for any group here, and 14 as the highest position; the cases rely on all of these numbers.
  void SetUp() override {
    ModelTest::SetUp();
    addCardRow(10001, 3);
    addCardRow(10002, 5);
    for (int uid = 1; uid <= 4; ++uid) own(uid, 10001);
    own(5, 10002);
    setPlayer(100, 14);
  }

  // Makes the friend's card available the way the group code looks it up, as the current assistant
  // in the friends data. It never enters the bag.
  void chooseAssistant() {
    AssistantData* assistant = AssistantData::create();
    CardData* card = CardData::create();
    card->loadWithData(kAssistUid, 9, 10001, 10, 1, 1, 100000);
    assistant->setCard(card);
    GetGameData()->getFriendsData()->setCurrAssistData(assistant);
  }

  // Captain 1 at 0, card 2 at 1, the friend marker at 5.
  static CardGroupData* standardGroup() {
    CardGroupData* g = CardGroupData::create();
    // In this flat form a key is a card uid and its value the position, apart from the two named
    // keys for captain and friend marker. The two members use 3 + 3 = 6 leadership.
    g->parse(dict({{"1", "0"}, {"2", "1"}, {"leaderCardUid", "1"}, {"friendPos", "5"}}));
    return g;
  }
};

// One call of updateCards on the standard group, with the result code and the layout expected
// afterwards.
struct PlaceCase {
  const char* name;
  bool assistant;
  int leadership;
  int uid, pos;
  int want;
  int wantPosOfUid;  // -1: not in the group
  int wantFriendPos;
  std::vector<std::pair<int, int>> others;  // uid, expected position (-1 gone)
};

TEST_F(CardGroupRules, UpdateCardsCodes) {
  // Leadership is counted as it would be after the move. Adding card 3 needs 3 + 3 + 3 = 9, so 9
  // passes and 8 fails; card 5 replacing card 2 needs 3 + 5 = 8, so 7 fails. Swapping two members
  // passes with only 3 leadership, below the 6 already in use, because a move inside the group
  // costs nothing new. An outsider can't take the captain's cell, but a member can, and the
  // captain then moves to the cell that member left.
  const PlaceCase cases[] = {
      {"uid zero", false, 100, 0, 2, kCardGroupResultNoCard, -1, 5, {}},
      {"not owned", false, 100, 99, 2, kCardGroupResultNoCard, -1, 5, {}},
      {"past cardPosMax", false, 100, 3, 15, kCardGroupResultBadPos, -1, 5, {}},
      {"negative", false, 100, 3, -1, kCardGroupResultBadPos, -1, 5, {}},
      {"new card on empty", false, 100, 3, 2, kCardGroupResultOk, 2, 5, {{1, 0}, {2, 1}}},
      {"leadership exactly", false, 9, 3, 2, kCardGroupResultOk, 2, 5, {}},
      {"leadership short", false, 8, 3, 2, kCardGroupResultLeadership, -1, 5, {}},
      {"new card on captain", false, 100, 3, 0, kCardGroupResultCaptain, -1, 5, {{1, 0}}},
      {"replace member", false, 100, 5, 1, kCardGroupResultOk, 1, 5, {{2, -1}, {1, 0}}},
      {"replace member short", false, 7, 5, 1, kCardGroupResultLeadership, -1, 5, {{2, 1}}},
      {"swap members", false, 3, 2, 0, kCardGroupResultOk, 0, 5, {{1, 1}}},
      {"outsider on friend pos, assistant", true, 100, 3, 5, kCardGroupResultFriendCard, -1, 5, {}},
      {"outsider on friend pos, none", false, 100, 3, 5, kCardGroupResultFriendPos, -1, 5, {}},
      {"member on friend pos", true, 100, 2, 5, kCardGroupResultOk, 5, 1, {{1, 0}}},
      {"assistant to empty", true, 100, kAssistUid, 7, kCardGroupResultOk, -1, 7, {{2, 1}}},
      {"assistant onto member", true, 100, kAssistUid, 1, kCardGroupResultOk, -1, 1, {{2, 5}}},
      {"assistant onto itself", true, 100, kAssistUid, 5, kCardGroupResultOk, -1, 5, {}},
      {"assistant not chosen", false, 100, kAssistUid, 7, kCardGroupResultNoCard, -1, 5, {}},
  };
  for (const PlaceCase& c : cases) {
    // The friends data outlives the loop pass, so an assistant chosen by an earlier case has to be
    // cleared before the cases that expect none.
    GetGameData()->getFriendsData()->setCurrAssistData(nullptr);
    if (c.assistant) chooseAssistant();
    GetGameData()->getPlayerData()->setLeadership(c.leadership);
    CardGroupData* g = standardGroup();
    EXPECT_EQ(g->updateCards(c.uid, c.pos), c.want) << c.name;
    // The assistant is not a member, so its uid gives -1 even after a successful move; its place
    // shows only in the friend position.
    EXPECT_EQ(g->getPosOf(c.uid), c.wantPosOfUid) << c.name;
    EXPECT_EQ(g->getFriendPosId(), c.wantFriendPos) << c.name;
    // A group is marked for saving only when its layout changed. Putting the assistant on the cell
    // it already holds returns Ok but changes nothing, so the group stays unmarked.
    EXPECT_EQ(g->getIsDirty(), c.want == kCardGroupResultOk && std::string(c.name) != "assistant onto itself")
        << c.name;
    for (const auto& other : c.others) EXPECT_EQ(g->getPosOf(other.first), other.second) << c.name;
    // The captain is kept by uid, not by cell: after the swap case card 1 stands at 1 and is still
    // captain.
    EXPECT_EQ(g->getCaptainId(), 1) << c.name;
  }
}

TEST_F(CardGroupRules, FirstCardBecomesCaptain) {
  CardGroupData* g = CardGroupData::create();
  // A group without a captain takes the first card placed as its captain, wherever it lands; the
  // second card below doesn't take over.
  EXPECT_EQ(g->updateCards(3, 4), kCardGroupResultOk);
  EXPECT_EQ(g->getCaptainId(), 3);
  EXPECT_EQ(g->getCaptainPosId(), 4);
  EXPECT_EQ(g->updateCards(4, 6), kCardGroupResultOk);
  EXPECT_EQ(g->getCaptainId(), 3);
}

TEST_F(CardGroupRules, MoveFriendCodes) {
  struct Case {
    int pos, want, wantFriend, posOfCard2;
  };
  // The friend's own cell 5 counts as a bad position here, although updateCards accepts the same
  // move for the assistant. Position 14 is the last one allowed. Moving to 1 swaps with card 2,
  // which goes to 5.
  const Case cases[] = {{5, kCardGroupResultBadPos, 5, 1},  {15, kCardGroupResultBadPos, 5, 1},
                        {-1, kCardGroupResultBadPos, 5, 1}, {7, kCardGroupResultOk, 7, 1},
                        {1, kCardGroupResultOk, 1, 5},      {14, kCardGroupResultOk, 14, 1}};
  for (const Case& c : cases) {
    CardGroupData* g = standardGroup();
    EXPECT_EQ(g->moveFriend(c.pos), c.want) << c.pos;
    EXPECT_EQ(g->getFriendPosId(), c.wantFriend) << c.pos;
    EXPECT_EQ(g->getPosOf(2), c.posOfCard2) << c.pos;
    EXPECT_EQ(g->getIsDirty(), c.want == kCardGroupResultOk) << c.pos;
  }
}

TEST_F(CardGroupRules, RemoveCardsCodes) {
  chooseAssistant();
  CardGroupData* g = standardGroup();
  EXPECT_EQ(g->removeCards(1), kCardGroupResultCaptain);
  EXPECT_EQ(g->removeCards(kAssistUid), kCardGroupResultFriendCard);
  // Card 3 is in the bag but not in this group, so for removeCards the NoCard result also covers
  // cards that are merely not placed.
  EXPECT_EQ(g->removeCards(3), kCardGroupResultNoCard);
  // Checked before the successful removal, to show that the three refused calls left the group
  // unmarked.
  EXPECT_FALSE(g->getIsDirty());
  EXPECT_EQ(g->removeCards(2), kCardGroupResultOk);
  EXPECT_FALSE(g->containCard(2));
  EXPECT_TRUE(g->getIsDirty());
}

TEST_F(CardGroupRules, LeadershipAndCombatSums) {
  CardGroupData* g = standardGroup();
  g->updateCards(5, 3);
  EXPECT_EQ(g->getCurrentNeedLeadership(), 3 + 3 + 5);
  const int one = GetGameData()->getCardBagData()->getCardByUid(1)->getCombatValue();
  const int five = GetGameData()->getCardBagData()->getCardByUid(5)->getCombatValue();
  // Card 2 has the same type as card 1, hence one * 2. The group's value is three times the sum of
  // its members' values.
  EXPECT_EQ(g->getCombatValue(), (one * 2 + five) * 3);
  EXPECT_TRUE(g->hasLimitCard(1));   // class 1 is bit 0
  EXPECT_FALSE(g->hasLimitCard(2));
  EXPECT_TRUE(g->hasCardInPosId(3));
  EXPECT_FALSE(g->hasCardInPosId(5));  // the friend marker is no card
}

TEST_F(CardGroupRules, SaveFormRoundTrip) {
  CardGroupData* g = standardGroup();
  engine::Dictionary* save = g->getSaveCardGroupJSON();
  auto* cardPos = dynamic_cast<engine::Dictionary*>(save->objectForKey(std::string("cardPos")));
  ASSERT_NE(cardPos, nullptr);
  // Only the two members are inside cardPos; captain and friend position are stored next to it.
  // This nested form is read back with parseClientCardGroupJSON, while parse takes the flat one.
  EXPECT_EQ(cardPos->count(), 2u);
  CardGroupData* copy = CardGroupData::create();
  copy->parseClientCardGroupJSON(save);
  EXPECT_EQ(copy->getPosOf(1), 0);
  EXPECT_EQ(copy->getPosOf(2), 1);
  EXPECT_EQ(copy->getCaptainId(), 1);
  EXPECT_EQ(copy->getFriendPosId(), 5);
}

TEST_F(CardGroupRules, LadderGroupRangeSaveFormAndLanes) {
  // The player's limit is raised to 30 so that the refusal of position 20 below must come from the
  // ladder group's own range, not from the player.
  setPlayer(100, 30);
  LadderCardGroupData* g = LadderCardGroupData::create();
  EXPECT_EQ(g->getFriendPosId(), -1);
  EXPECT_EQ(g->updateCards(1, 20), kCardGroupResultBadPos);
  EXPECT_EQ(g->updateCards(99, 3), kCardGroupResultNoCard);
  EXPECT_EQ(g->updateCards(1, 19), kCardGroupResultOk);
  EXPECT_EQ(g->getCaptainId(), 1);
  EXPECT_EQ(g->removeCards(1), kCardGroupResultCaptain);
  // Cards 2 to 5 go to positions 0 to 3. The lane is the position modulo 5, so card 1 at 19 covers
  // lane 4 and all five lanes are filled.
  for (int uid = 2; uid <= 5; ++uid) EXPECT_EQ(g->updateCards(uid, uid - 2), kCardGroupResultOk);
  EXPECT_TRUE(g->isAllRowHasCard());  // lanes 0 to 3, and 19 is lane 4
  EXPECT_EQ(g->getPosOf(1), 19);
  EXPECT_EQ(g->updateCards(5, 4), kCardGroupResultOk);  // lane 4 twice, lane 3 now empty
  EXPECT_FALSE(g->isAllRowHasCard());
  // 8 modulo 5 is 3, so the emptied lane is covered again from the second row of cells.
  EXPECT_EQ(g->updateCards(5, 8), kCardGroupResultOk);
  EXPECT_TRUE(g->isAllRowHasCard());

  engine::Dictionary* save = g->getSaveCardGroupJSON();
  EXPECT_EQ(save->objectForKey(std::string("friendPos")), nullptr);
  // Uids are keys of the save form itself, with no cardPos level in between, and the positions are
  // Integer objects.
  EXPECT_EQ(static_cast<engine::Integer*>(save->objectForKey(std::string("1")))->getValue(), 19);
  LadderCardGroupData* copy = LadderCardGroupData::create();
  copy->parseClientCardGroupJSON(save);
  EXPECT_EQ(copy->getCaptainId(), 1);
  EXPECT_EQ(copy->getPosOf(5), 8);
  // Even when the input names a friend position, the ladder group ignores it and stays at -1.
  copy->parse(dict({{"3", "4"}, {"leaderCardUid", "3"}, {"friendPos", "2"}}));
  EXPECT_EQ(copy->getFriendPosId(), -1);
}

TEST_F(ModelTest, ParseCardGroupsPadsWithoutOverwriting) {
  struct Case {
    std::vector<int> sent;
    int max;
    std::vector<int> want;
  };
  // Padding adds the lowest free ids until the count reaches the maximum. With 0 and 2 sent and a
  // maximum of 3, id 1 is added last, giving 0, 2, 1, since the dictionary keeps insertion order.
  // Sent groups beyond the maximum stay, as with 5, 6, 7 and a maximum of 2.
  const Case cases[] = {{{0}, 3, {0, 1, 2}},        {{0, 2}, 3, {0, 2, 1}},   {{2}, 1, {2}},
                        {{}, 2, {0, 1}},            {{5, 6, 7}, 2, {5, 6, 7}}, {{}, 0, {}}};
  for (const Case& c : cases) {
    GetGameData()->getCardBagData()->reset();
    // Must be set before parseCardGroups, which reads the maximum from the player data while it
    // pads.
    GetGameData()->getPlayerData()->setCardGroupMax(c.max);
    engine::Dictionary* groups = engine::Dictionary::create();
    for (int id : c.sent) groups->setObject(dict({{"7", "3"}, {"leaderCardUid", "7"}}), std::to_string(id));
    // The id in use is taken over as sent, without checking that such a group exists: with nothing
    // sent and a maximum of 2 the groups are 0 and 1, yet the id is 2. Coming from the server, it
    // doesn't count as a change to be saved.
    engine::Dictionary* snapshot = dict({{"usingId", "2"}});
    snapshot->setObject(groups, std::string("groups"));
    GetGameData()->getCardBagData()->parseCardGroups(snapshot);
    std::vector<int> ids;
    for (const engine::DictElement& e : GetGameData()->getCardBagData()->getCardGroups()->elements()) {
      ids.push_back(static_cast<int>(e.intKey));
      auto* g = static_cast<CardGroupData*>(e.object);
      bool sent = false;
      for (int id : c.sent) sent = sent || id == e.intKey;
      // Captain 7 marks a group that was sent; a padded one is empty and has captain 0. A sent
      // group overwritten by padding would therefore show 0.
      EXPECT_EQ(g->getCaptainId(), sent ? 7 : 0) << "group " << e.intKey;
    }
    EXPECT_EQ(ids, c.want);
    EXPECT_EQ(GetGameData()->getCardBagData()->getUsingGroupId(), 2);
    EXPECT_FALSE(GetGameData()->getCardBagData()->getIsUsingGroupIdDirty());
  }
  GetGameData()->getCardBagData()->reset();
  GetGameData()->getPlayerData()->setCardGroupMax(2000000000);
  GetGameData()->getCardBagData()->parseCardGroups(dict({{"usingId", "0"}}));
  EXPECT_EQ(GetGameData()->getCardBagData()->getCardGroupNum(), CardBagData::kMaxCardGroups);
}

// Stands in for the sender and writes down each request in the order it comes. It never answers,
// so any flag that waits for a reply stays set.
struct RecordingTarget : CardGroupSyncTarget {
  int requestSaveUsingCardGroup(int groupId) override {
    sent.push_back("using " + std::to_string(groupId));
    return 1;
  }
  int requestSaveCardGroup(int groupId) override {
    sent.push_back("group " + std::to_string(groupId));
    return 1;
  }
  std::vector<std::string> sent;
};

TEST_F(ModelTest, SyncCardGroupsSendsDirtyGroupsZeroToThree) {
  RecordingTarget target;
  CardBagData::setSyncTarget(&target);
  CardBagData* bag = GetGameData()->getCardBagData();
  // The cast picks the integer-key form of setObject, the kind of key getCardGroup looks groups up
  // by.
  for (int id = 0; id <= 4; ++id) bag->getCardGroups()->setObject(CardGroupData::create(), static_cast<intptr_t>(id));
  bag->getCardGroup(1)->setIsDirty(true);
  bag->getCardGroup(3)->setIsDirty(true);
  bag->getCardGroup(4)->setIsDirty(true);
  bag->setUsingGroupId(3);

  // Step 8 still counts as the tutorial and holds everything back; step 9 is the first that lets
  // requests through.
  GetGameData()->getTutorialData()->setStep(8);
  bag->syncCardGroups();
  EXPECT_TRUE(target.sent.empty());

  GetGameData()->getTutorialData()->setStep(9);
  bag->syncCardGroups();
  // The id in use goes out first, then the marked groups in rising order. Group 4 is marked too
  // but lies outside the range that is sent.
  EXPECT_EQ(target.sent, (std::vector<std::string>{"using 3", "group 1", "group 3"}));
  EXPECT_TRUE(bag->getIsUsingGroupIdDirty());  // cleared only by the replies
  target.sent.clear();
  bag->forceSyncCardGroups();
  // The forced form sends just the group in use, without the id request and without group 1, which
  // was marked as well.
  EXPECT_EQ(target.sent, (std::vector<std::string>{"group 3"}));

  engine::Dictionary* save = bag->getSaveGroupJSON(4);
  ASSERT_NE(save, nullptr);
  // Group 4 still has a save form although the sync never sends it. An id with no group gives
  // null.
  EXPECT_EQ(static_cast<engine::Integer*>(save->objectForKey(std::string("groupId")))->getValue(), 4);
  EXPECT_EQ(bag->getSaveGroupJSON(9), nullptr);
}

TEST_F(ModelTest, TutorialCardMoves) {
  addCardRow(10001);
  CardBagData* bag = GetGameData()->getCardBagData();
  // Nothing is owned or removed yet, so the card is made new, at level 30 and with uid 1, the
  // first in an empty bag.
  bag->tutorialAddCardFromRemovedCard(10001);
  CardData* made = bag->getCardByUid(1);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->getLevel(), 30);
  EXPECT_EQ(made->getSpecialSkillLv(), 1);

  own(7, 10002);
  bag->tutorialAddCardFromRemovedCard(10001);  // already owned: nothing
  EXPECT_EQ(bag->getCardCount(), 2u);
  // Cards are picked by type here, not by uid, and move to the removed list instead of being
  // destroyed.
  bag->tutorialRemoveCardFromBag(10001);
  EXPECT_EQ(bag->getCardByUid(1), nullptr);
  EXPECT_EQ(bag->getRemovedCards()->count(), 1u);
  bag->tutorialAddCardFromRemovedCard(10001);
  EXPECT_EQ(bag->getCardByUid(1), made);  // the removed one comes back
  // Bringing the card back does not take it off the removed list, so the list still counts one.
  EXPECT_EQ(bag->getRemovedCards()->count(), 1u);
}

TEST_F(ModelTest, CardBagQueries) {
  addCardRow(10001, 1, 3, 3, 0, 1);
  addCardRow(10002, 1, 4, 3, 0, 1);
  addCardRow(10003, 1, 4, 3, 0, 2);  // not a battle card
  own(1, 10001, 10);
  own(2, 10002, 10);
  own(3, 10003, 50);
  own(4, 10001, 20);
  CardBagData* bag = GetGameData()->getCardBagData();
  engine::Array* battle = bag->getAvailableBattleCards();
  ASSERT_EQ(battle->count(), 3u);
  // Card 4 leads with level 20. Cards 1 and 2 tie at level 10, and quality 4 against 3 puts card 2
  // ahead. Card 3 has the highest level but is left out for its big type 2.
  EXPECT_EQ(static_cast<CardData*>(battle->objectAtIndex(0))->getUid(), 4);
  EXPECT_EQ(static_cast<CardData*>(battle->objectAtIndex(1))->getUid(), 2);  // higher quality
  EXPECT_EQ(static_cast<CardData*>(battle->objectAtIndex(2))->getUid(), 1);
  EXPECT_TRUE(bag->isCardOwned(10003));
  EXPECT_FALSE(bag->isCardOwned(10009));
  // Despite the name, the argument acts as an upper limit: 15 finds card 1 at level 10, while 5 is
  // below every owned card and gives 0, meaning none.
  EXPECT_EQ(bag->getCardUIDByMin(15), 1);
  EXPECT_EQ(bag->getCardUIDByMin(5), 0);

  GetGameData()->getLadderData()->getLadderCardGroup()->parse(dict({{"3", "0"}}));
  // Membership in the ladder group counts too, not only in the bag's own groups.
  EXPECT_TRUE(bag->isInCardGroup(3));
  EXPECT_FALSE(bag->isInCardGroup(1));
  // Four cards are owned, so a maximum of 4 is already full and 5 leaves room for one.
  GetGameData()->getPlayerData()->setCardMax(4);
  EXPECT_FALSE(GetGameData()->getPlayerData()->canGetMoreCard());
  GetGameData()->getPlayerData()->setCardMax(5);
  EXPECT_TRUE(GetGameData()->getPlayerData()->canGetMoreCard());
}

}  // namespace
