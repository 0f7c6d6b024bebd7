// The card-group editor through the game scene against the stand-in game
// server. Cases:
//   CardGroupEdit.NormalModePagesEndOnTheLadderGroup   the normal groups then the defence group as the last
//                       page: its title, its dim right arrow
//   CardGroupEdit.SavedGroupLeavesAfterTheServerTookIt  an edited group is sent, the editor waits for the
//                       replies, then opens the card list
//   CardGroupEdit.CaptainChosenFromTheSecondPageComesBackToIt   the captain
//                       choice leaves for the card list and comes back to the page
//   CardGroupEdit.RefusedSaveKeepsTheEditorOpen   a refused save tells the player and keeps the group dirty;
//                       the next finish saves it
//   CardGroupEdit.LadderDefenceGroupSavesOnlyWhenComplete   mode 1: unchanged leaves at once sending nothing;
//                       a lane left empty is toasted and not sent; a refused save stays; a complete one is sent
//                       and leaves for the ladder
#include "StoryServerFixture.h"
#include "app/GameState.h"
#include "app/util/LocalizationUtil.h"
#include "battle/BattleCardView.h"
#include "battle/CardGroupEditLayer.h"
#include "data/model/CardBagData.h"
#include "data/model/CardGroupData.h"
#include "data/model/LadderCardGroupData.h"
#include "data/model/LadderData.h"
#include "engine/Array.h"
#include "engine/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "screens/cards/CardSetLayer.h"
#include "screens/cards/CardSetMode.h"
#include "data/model/CardData.h"
#include "support/WindowLayout.h"

namespace zr::test {
namespace {

constexpr const char* kSaveGroup = "gamelogic.cardHandler.saveCardGroup";
constexpr const char* kSaveDefence = "gamelogic.ladderHandler.saveDefendGroup";

std::string loc(const char* key) { return LocalizationUtil::getInstance()->getDataByKey(key); }

class CardGroupEdit : public StoryServerTest {
 protected:
  void SetUp() override {
    StoryServerTest::SetUp();
    NetRecorder rec({"gamelogic.ladderHandler.ladderInfo"});
    ASSERT_GT(NetManager::getInstance()->requestLadderInfo(), 0);
    ASSERT_TRUE(until([&] { return rec.count("gamelogic.ladderHandler.ladderInfo") == 1; }));
    ASSERT_GT(GetGameData()->getLadderData()->getLadderCardGroup()->getCards()->count(), 0u);
  }
  CardGroupEditLayer* editor(int mode) {
    CardGroupEditLayer* e = open<CardGroupEditLayer>(kGameStateCardGroupEdit, mode);
    if (e) {
      EXPECT_EQ(e->getType(), mode);
    }
    frames(2);
    return e;
  }
  // Drags the placed card standing on `from` to `to`, as the drag's end does.
  static void moveCard(CardGroupEditLayer* e, int from, int to) {
    for (engine::Ref* r : *e->getOnFieldCardViews()) {
      auto* view = static_cast<BattleCardView*>(r);
      if (view->getTag() == from) {
        e->moveCardToPos(view, to);
        return;
      }
    }
    ADD_FAILURE() << "no card on " << from;
  }
  bool left(int state) {
    return until([&] { return game->m_currentState == state && game->getFadeState() == kFadeStateIdle; });
  }
};

TEST_F(CardGroupEdit, NormalModePagesEndOnTheLadderGroup) {
  CardGroupEditLayer* e = editor(kCardGroupEditNormal);
  ASSERT_NE(e, nullptr);
  int groups = GetGameData()->getCardBagData()->getCardGroupNum();
  ASSERT_EQ(e->getPageCount(), groups + 1);
  EXPECT_EQ(e->getCurrentIndex(), 0);
  shot("cardgroup", "edit_group_1");
  for (int i = 0; i < groups + 3; ++i) e->rightGroup();
  EXPECT_EQ(e->getCurrentIndex(), groups) << "stops on the last page";
  EXPECT_TRUE(e->isCurLadderGroup());
  EXPECT_EQ(e->getCardGroupData(), GetGameData()->getLadderData()->getLadderCardGroup());
  auto* title = dynamic_cast<engine::ui::Label*>(find(e, "cardset_label"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getStringValue(), loc("Pvp_DefenseTitle"));
  auto* right = dynamic_cast<engine::ui::Button*>(find(e, "right_button"));
  ASSERT_NE(right, nullptr);
  EXPECT_FALSE(right->isBright());
  shot("cardgroup", "edit_ladder_page");
}

// The group title, moved left of the finish buttons, keeps an arrow on each
// side of it, clear of the card bar's page buttons and of the finish buttons.
TEST_F(CardGroupEdit, GroupTitleStandsBetweenItsArrows) {
  CardGroupEditLayer* e = editor(kCardGroupEditNormal);
  ASSERT_NE(e, nullptr);
  // A second entry must not move anything again.
  e->customInitUI();
  frames(2);
  engine::ui::Widget* title = find(e, "cardset_label");
  engine::ui::Widget* left = find(e, "left_button");
  engine::ui::Widget* right = find(e, "right_button");
  ASSERT_TRUE(title && left && right);
  const auto [titleLo, titleHi] = windowBox(title);
  EXPECT_LE(windowBox(left).second.x, titleLo.x) << "the left arrow stands left of the title";
  EXPECT_GE(windowBox(right).first.x, titleHi.x) << "the right arrow stands right of the title";
  auto overlap = [](engine::ui::Widget* a, engine::ui::Widget* b) {
    auto [a0, a1] = windowBox(a);
    auto [b0, b1] = windowBox(b);
    return a0.x < b1.x && b0.x < a1.x && a0.y < b1.y && b0.y < a1.y;
  };
  for (engine::ui::Widget* arrow : {left, right}) {
    for (const char* other : {"pageup", "pagedown", "EditCardGroup_Finish", "EditCardGroup_ChangeLead"}) {
      engine::ui::Widget* w = find(e, other);
      if (w && w->isVisible()) {
        EXPECT_FALSE(overlap(arrow, w)) << arrow->getName() << " on " << other;
      }
    }
  }
  expectInsideWindow(find(e, "cardset_panel"), "group title");
  // Each arrow's picture points its way.
  for (bool toLeft : {true, false}) {
    engine::Image picture;
    const std::string file = toLeft ? "arrow_left.png" : "arrow_right.png";
    ASSERT_TRUE(picture.initWithImageFile(binaryDir() + "/assets/UI/battle_960/" + file)) << file;
    const int w = picture.getWidth(), h = picture.getHeight();
    auto alpha = [&](int x, int y) { return picture.getData()[(static_cast<size_t>(y) * w + x) * 4 + 3]; };
    // The head is wide where the shaft, on the other side, is narrow.
    const int headX = static_cast<int>(w * (toLeft ? 0.44f : 0.56f)), y = static_cast<int>(h * 0.16f);
    EXPECT_GT(alpha(headX, y), 0) << file << ": the head on its own side";
    EXPECT_EQ(alpha(w - 1 - headX, y), 0) << file << ": the narrow shaft on the other";
    EXPECT_EQ(alpha(1, 1), 0) << file << ": a corner";
  }
  shot("cardgroup", "edit_group_title");
}

TEST_F(CardGroupEdit, SavedGroupLeavesAfterTheServerTookIt) {
  CardGroupEditLayer* e = editor(kCardGroupEditNormal);
  ASSERT_NE(e, nullptr);
  moveCard(e, 11, 12);
  ASSERT_TRUE(GetGameData()->getCardBagData()->getCardGroup(0)->getIsDirty());
  mark();
  tap(e, "EditCardGroup_Finish");
  EXPECT_GT(e->getPendingSaves(), 0) << "waits for the reply";
  EXPECT_EQ(game->getNextState(), kGameStateNone);
  ASSERT_TRUE(left(kGameStateCardSet));
  std::vector<std::string> sent = bodiesOf(kSaveGroup);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find("\"1002\":12"), std::string::npos) << sent[0];
  EXPECT_NE(sent[0].find("\"groupId\":0"), std::string::npos) << sent[0];
  EXPECT_FALSE(GetGameData()->getCardBagData()->getCardGroup(0)->getIsDirty());
}

TEST_F(CardGroupEdit, CaptainChosenFromTheSecondPageComesBackToIt) {
  CardGroupEditLayer* e = editor(kCardGroupEditNormal);
  ASSERT_NE(e, nullptr);
  CardBagData* bag = GetGameData()->getCardBagData();
  ASSERT_GE(bag->getCardGroupNum(), 2);
  e->rightGroup();
  ASSERT_EQ(e->getCurrentIndex(), 1);
  CardGroupData* group = bag->getCardGroup(1);
  tap(e, "EditCardGroup_ChangeLead");
  ASSERT_TRUE(left(kGameStateCardSet));
  auto* list = dynamic_cast<CardSetLayer*>(game->getCurLayer());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->getType(), kCardSetGroupCaptain);
  // The list holds the second group's cards; one that is not its captain yet.
  CardData* chosen = nullptr;
  for (CardData* c : list->getListedCards()) {
    EXPECT_TRUE(group->containCard(c->getUid())) << c->getUid();
    if (c->getUid() != group->getCaptainId()) chosen = c;
  }
  ASSERT_NE(chosen, nullptr);
  frames(2);
  list->onCardTapped(list->viewOfUid(chosen->getUid()), chosen, false);
  ASSERT_TRUE(left(kGameStateCardGroupEdit));
  frames(2);
  EXPECT_EQ(game->getCurLayer(), e);
  EXPECT_EQ(e->getCurrentIndex(), 1) << "back on the page the captain was chosen for";
  EXPECT_EQ(group->getCaptainId(), chosen->getUid());
  EXPECT_EQ(e->getCardGroupData(), group);
}

TEST_F(CardGroupEdit, RefusedSaveKeepsTheEditorOpen) {
  CardGroupEditLayer* e = editor(kCardGroupEditNormal);
  ASSERT_NE(e, nullptr);
  moveCard(e, 7, 12);
  failNext("cardHandler.saveCardGroup", 2);
  tap(e, "EditCardGroup_Finish");
  ASSERT_TRUE(until([&] { return e->getPendingSaves() == 0; }));
  frames(5);
  EXPECT_EQ(game->getCurLayer(), e);
  EXPECT_EQ(game->getNextState(), kGameStateNone);
  EXPECT_EQ(toast(), loc("EditCardGroup_SaveFail"));
  EXPECT_TRUE(GetGameData()->getCardBagData()->getCardGroup(0)->getIsDirty());
  shot("cardgroup", "edit_save_refused");
  tap(e, "EditCardGroup_Finish");
  ASSERT_TRUE(left(kGameStateCardSet));
  EXPECT_EQ(bodiesOf(kSaveGroup).size(), 2u);
}

TEST_F(CardGroupEdit, LadderDefenceGroupSavesOnlyWhenComplete) {
  CardGroupEditLayer* e = editor(kCardGroupEditLadderDefence);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->getPageCount(), 1);
  tap(e, "EditCardGroup_Finish");
  EXPECT_EQ(game->getNextState(), kGameStatePvp) << "nothing changed: straight back";
  EXPECT_TRUE(bodiesOf(kSaveDefence).empty());
  e = editor(kCardGroupEditLadderDefence);
  ASSERT_NE(e, nullptr);
  LadderCardGroupData* ladder = GetGameData()->getLadderData()->getLadderCardGroup();
  moveCard(e, 7, 12);
  ASSERT_TRUE(ladder->getIsDirty());
  ASSERT_FALSE(ladder->isAllRowHasCard());
  tap(e, "EditCardGroup_Finish");
  frames(2);
  EXPECT_EQ(toast(), loc("PVPEveryRow"));
  EXPECT_EQ(game->getNextState(), kGameStateNone);
  EXPECT_TRUE(bodiesOf(kSaveDefence).empty()) << "an incomplete group is never sent";
  // Fill the empty lanes with cards from the bag.
  for (auto [uid, pos] : std::vector<std::pair<int, int>>{{1003, 0}, {1004, 3}, {1005, 4}})
    EXPECT_EQ(ladder->updateCards(uid, pos), kCardGroupResultOk) << uid;
  e->refreshCardView();
  ASSERT_TRUE(ladder->isAllRowHasCard());
  shot("cardgroup", "edit_ladder_defence");
  failNext("ladderHandler.saveDefendGroup", 2);
  tap(e, "EditCardGroup_Finish");
  ASSERT_TRUE(until([&] { return e->getPendingSaves() == 0 && bodiesOf(kSaveDefence).size() == 1; }));
  frames(5);
  EXPECT_EQ(game->getNextState(), kGameStateNone);
  EXPECT_EQ(toast(), loc("EditCardGroup_SaveFail"));
  EXPECT_TRUE(ladder->getIsDirty());
  tap(e, "EditCardGroup_Finish");
  ASSERT_TRUE(until([&] { return game->getNextState() == kGameStatePvp || game->m_currentState == kGameStatePvp; }));
  std::vector<std::string> sent = bodiesOf(kSaveDefence);
  ASSERT_EQ(sent.size(), 2u);
  for (const char* placed : {"\"1003\":0", "\"1004\":3", "\"1005\":4", "\"1001\":12", "\"leaderCardUid\":1001"})
    EXPECT_NE(sent[1].find(placed), std::string::npos) << sent[1];
  EXPECT_FALSE(ladder->getIsDirty());
}

}  // namespace
}  // namespace zr::test
