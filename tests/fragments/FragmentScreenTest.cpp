// The fragment screen and the item dialog against the stand-in game server:
// a complete hero fragment set merged into its card (the OK tapped twice,
// one request, one gained-card dialog, the badge and the tile redrawn); an
// item fragment set made up with universal pieces; a set completed by a
// grant raising the synthesis offer over the fragment screen, whose Combine
// tapped twice merges once with one gained-card dialog; the item dialog's
// composition page, reached from the item grid, composing once on a double tap and then, with nothing
// left to compose, sending nothing; the item-merge hint shown while its
// branch is open and the branch completed on the server at its last step;
// a drop tile refusing a locked level and jumping to an open one; a card fragment opening its card instead;
// the return going to the town without leaving the screen remembered.
#include <algorithm>
#include <cmath>
#include <string>

#include "FragmentsFixture.h"
#include "data/config/ItemInfoConfig.h"
#include "data/config/ItemInfoDat.h"
#include "data/model/BagData.h"
#include "data/model/CardBagData.h"
#include "data/model/LevelData.h"
#include "data/model/MapData.h"
#include "engine/ui/ScrollView.h"
#include "data/model/PlayerData.h"
#include "screens/cards/CardDetailLayer.h"
#include "screens/cards/DropItemMapView.h"
#include "screens/cards/FragmentLayer.h"
#include "screens/cards/FragmentSingleView.h"
#include "screens/cards/GridTableView.h"
#include "screens/cards/ItemGridView.h"
#include "screens/cards/ItemPopUpView.h"
#include "screens/cards/QuestGainCardPopUp.h"
#include "screens/cards/SynthesisPopup.h"
#include "screens/cards/WidgetText.h"
#include "screens/hub/HubTutorial.h"
#include "data/model/TutorialData.h"
#include "support/TextContrast.h"
#include "support/WindowLayout.h"
#include "engine/NotificationCenter.h"
#include "engine/RenderTexture.h"
#include "engine/SoftwareRenderer.h"
#include "engine/Sprite.h"
#include "engine/ui/Label.h"

using namespace engine;

namespace zr::test {
namespace {

constexpr int kPyromancerFrag = 3001;
constexpr int kPyromancer = 14002;
constexpr int kOracleFrag = 3002;
constexpr int kShardFrag = 3101;
constexpr int kStone = 2001;
constexpr const char* kHeroRoute = "gamelogic.itemHandler.compositeHeroFragment";
constexpr const char* kItemFragRoute = "gamelogic.itemHandler.compositeItemFragment";

class FragmentScreen : public FragmentsTest {
 protected:
  bool toastOnShow() const {
    for (Node* n : game->getMessageLayer()->getChildren()) {
      if (dynamic_cast<Sprite*>(n) && n->isVisible()) return true;
    }
    return false;
  }
  FragmentLayer* openOnTab(int tab) {
    auto* screen = open<FragmentLayer>(kGameStateFragment);
    EXPECT_NE(screen, nullptr);
    if (!screen) return nullptr;
    EXPECT_TRUE(until([] { return GetGameData()->getBagData()->getFragNumById(kPyromancerFrag, 11) > 0; }));
    if (tab != 0) tap(screen, "tag_button" + std::to_string(tab));
    frames(3);
    EXPECT_EQ(screen->getCurrentTab(), tab);
    return screen;
  }
  static ItemGridView* gridTileNamed(Node* root, const std::string& name) {
    if (auto* t = dynamic_cast<ItemGridView*>(root); t && t->isVisible() && WidgetText::get(t->getNameLabel()) == name) {
      return t;
    }
    for (Node* c : root->getChildren()) {
      if (ItemGridView* hit = gridTileNamed(c, name)) return hit;
    }
    return nullptr;
  }
  static FragmentSingleView* tileOf(Node* root, int fragmentId) {
    if (auto* t = dynamic_cast<FragmentSingleView*>(root); t && t->isVisible() && t->getFragmentId() == fragmentId) {
      return t;
    }
    for (Node* c : root->getChildren()) {
      if (FragmentSingleView* hit = tileOf(c, fragmentId)) return hit;
    }
    return nullptr;
  }
  // Taps the OK of the cost dialog twice, as a quick double tap would.
  void doubleTapOk() {
    CommonPopUpView* d = dialog();
    ASSERT_NE(d, nullptr);
    frames(20);
    for (int i = 1; i <= 3; ++i) {
      ui::Button* b = d->getButton(i);
      if (b && b->isVisible() && b->getTag() == kButtonTagOk) {
        tapAt(centreOf(b));
        tapAt(centreOf(b));
        return;
      }
    }
    FAIL() << "no OK button";
  }
};

TEST_F(FragmentScreen, HeroFragmentMergesOnceIntoItsCardWithOneGainedCardDialog) {
  FragmentLayer* screen = openOnTab(1);
  ASSERT_NE(screen, nullptr);
  ASSERT_FALSE(screen->getFragmentIds().empty());
  EXPECT_EQ(screen->getFragmentIds()[0], kPyromancerFrag);  // complete sets first
  EXPECT_TRUE(find(screen, "notice_img0")->isVisible());
  shot("fragment_card_tab");
  FragmentSingleView* tile = tileOf(screen, kPyromancerFrag);
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(WidgetText::get(tile->getNumLabel()), "20/20");
  const size_t cards = GetGameData()->getCardBagData()->getCardCount();
  tapWidget(tile->getExchangeButton());
  frames(10);
  ASSERT_NE(dialog(), nullptr) << "no cost dialog";
  shot("fragment_merge_confirm");
  doubleTapOk();
  // Asked again while the first is on its way: no second dialog, no second send.
  screen->tryExchangeItem(kPyromancerFrag);
  ASSERT_TRUE(until([&] { return GetGameData()->getCardBagData()->getCardCount() == cards + 1; })) << session.log();
  ASSERT_TRUE(until([&] { return shown<QuestGainCardPopUp>() != nullptr; }));
  frames(30);
  EXPECT_EQ(count(kHeroRoute), 1);
  EXPECT_EQ(shownCount<QuestGainCardPopUp>(), 1);
  EXPECT_EQ(shown<QuestGainCardPopUp>()->getCardType(), kPyromancer);
  EXPECT_EQ(GetGameData()->getBagData()->getFragNumById(kPyromancerFrag, 11), 0);
  EXPECT_FALSE(find(screen, "notice_img0")->isVisible()) << "badge not redrawn";
  shot("fragment_gained_card");
  QuestGainCardPopUp* gained = shown<QuestGainCardPopUp>();
  until([&] { return gained->isAnimationEnded(); });
  tapAt(Vec2(100, 100));
  EXPECT_TRUE(until([&] { return shown<QuestGainCardPopUp>() == nullptr; }));
  FragmentSingleView* after = tileOf(screen, kPyromancerFrag);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(WidgetText::get(after->getNumLabel()), "0/20");
}

TEST_F(FragmentScreen, ItemFragmentsMadeUpWithUniversalPiecesMergeIntoTheItem) {
  const int stones = GetGameData()->getBagData()->getItemNumById(kStone);
  grant("gamelogic.testHandler.playerAddUniversalFragment", "universalFragment", 4);
  ASSERT_TRUE(until([] { return GetGameData()->getPlayerData()->getUniFrag() == 4; }));
  FragmentLayer* screen = openOnTab(2);
  ASSERT_NE(screen, nullptr);
  FragmentSingleView* tile = tileOf(screen, kShardFrag);
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(WidgetText::get(tile->getNumLabel()), "6/10");
  EXPECT_TRUE(tile->getPiecesTitle()->isVisible());
  EXPECT_EQ(WidgetText::get(tile->getPiecesValue()), "4");
  shot("fragment_item_tab");
  tapWidget(tile->getExchangeButton());
  frames(10);
  doubleTapOk();
  ASSERT_TRUE(until([&] { return GetGameData()->getBagData()->getItemNumById(kStone) == stones + 1; })) << session.log();
  frames(5);
  EXPECT_EQ(count(kItemFragRoute), 1);
  EXPECT_EQ(GetGameData()->getPlayerData()->getUniFrag(), 0);
  EXPECT_EQ(toast(), LocalizationUtil::getInstance()->getDataByKey("FragExchangeSuccess"));
  EXPECT_EQ(shown<QuestGainCardPopUp>(), nullptr);
}

TEST_F(FragmentScreen, ItemDialogComposesOnceAndOnlyWhatCanBeComposed) {
  const int stones = GetGameData()->getBagData()->getItemNumById(kStone);
  grantFragments(kShardFrag, 4);
  ASSERT_TRUE(until([] { return GetGameData()->getBagData()->getFragNumById(kShardFrag, 12) == 10; }));
  FragmentLayer* screen = openOnTab(0);
  ASSERT_NE(screen, nullptr);
  shot("fragment_item_list");
  // The stone's tile in the item grid opens its dialog on the details page.
  // The tile is looked up once the screen's requests are answered: a late
  // bag reply reloads the grid and replaces its tiles.
  frames(1);
  ASSERT_TRUE(until([&] { return !game->isTouchProtected(); }));
  ItemGridView* tile = gridTileNamed(screen, GetItemInfoConfig()->getDatByID(kStone)->getItemName());
  ASSERT_NE(tile, nullptr);
  tapAt(tile->convertToWorldSpace(Vec2(76, 100)));
  ASSERT_TRUE(until([&] { return shown<ItemPopUpView>() != nullptr; }));
  frames(20);
  auto* item = shown<ItemPopUpView>();
  EXPECT_EQ(item->getItemId(), kStone);
  EXPECT_EQ(item->getReturnState(), kGameStateFragment);
  EXPECT_EQ(item->getPage(), 0);
  EXPECT_TRUE(find(item, "combine_notice_img")->isVisible());
  tapWidget(find(item, "Page_button"));
  frames(3);
  EXPECT_EQ(item->getPage(), 1);
  EXPECT_EQ(item->getComposableCount(), 1);
  EXPECT_EQ(WidgetText::get(find(item, "materical_num_val")), "10/10");
  shot("item_dialog_compose");
  ui::Widget* combine = find(item, "combine_btn");
  tapWidget(combine);
  tapAt(centreOf(combine));
  ASSERT_TRUE(until([&] { return GetGameData()->getBagData()->getItemNumById(kStone) == stones + 1; })) << session.log();
  frames(5);
  EXPECT_EQ(count(kItemFragRoute), 1);
  EXPECT_EQ(item->getComposableCount(), 0);
  EXPECT_EQ(WidgetText::get(find(item, "combine_val_notice_label")), "0");
  // Nothing left to compose: the button sends nothing.
  tapWidget(combine);
  frames(10);
  EXPECT_EQ(count(kItemFragRoute), 1);
  // A recipe needing none of its ingredient composes nothing (and divides by nothing).
  grantFragments(kShardFrag, 10);
  ItemInfoDat* shard = GetItemInfoConfig()->getDatByID(kShardFrag);
  shard->setSynthesisNum(0);
  item->refresh();
  EXPECT_EQ(item->getComposableCount(), 0);
  tapWidget(combine);
  screen->tryExchangeItem(kShardFrag);
  frames(10);
  EXPECT_EQ(count(kItemFragRoute), 1);
  EXPECT_EQ(dialog(), nullptr);
  shard->setSynthesisNum(10);
  item->refresh();
  item->setPag(0);
  // The success toast rises over the dialog's title: the picture waits for it to go.
  ASSERT_TRUE(until([&] { return !toastOnShow(); }));
  frames(2);
  shot("item_dialog_details");
  tapWidget(find(item, "button_2"));
  EXPECT_TRUE(until([&] { return shown<ItemPopUpView>() == nullptr; }));
  // A card fragment's detail is the card it makes.
  game->showItemDetail(kPyromancerFrag, kItemPopUpPlain, kGameStateFragment, 0);
  frames(3);
  EXPECT_EQ(shown<ItemPopUpView>(), nullptr);
  auto* detail = shown<CardDetailLayer>();
  ASSERT_NE(detail, nullptr);
}

// Each fixed-colour text of the details page stands out from what is drawn
// behind it (just right of its box, where no letter reaches).
TEST_F(FragmentScreen, ItemDialogTextsStandOutFromTheirBackground) {
  game->showItemDetail(kStone, kItemPopUpInItemLayer, kGameStateFragment, 0);
  ASSERT_TRUE(until([&] { return shown<ItemPopUpView>() != nullptr; }));
  frames(20);
  ItemPopUpView* item = shown<ItemPopUpView>();
  RenderTexture* rt = drawRunningScene();
  ASSERT_NE(rt, nullptr);
  for (const char* name :
       {"item_desc_label", "usage_title_label", "item_usage_label", "item_num_label", "drop_title_label"}) {
    auto* label = dynamic_cast<ui::Label*>(find(item, name));
    ASSERT_NE(label, nullptr) << name;
    ASSERT_FALSE(label->getStringValue().empty()) << name;
    EXPECT_GE(contrastBeside(rt, label), 3.0) << name << " against its background";
  }
  shot("item_dialog_texts");
}

TEST_F(FragmentScreen, ACompletedCardSetRaisesTheSynthesisOfferWhichMergesOnce) {
  FragmentLayer* screen = openOnTab(1);
  ASSERT_NE(screen, nullptr);
  grantFragments(kOracleFrag, 8);
  ASSERT_TRUE(until([&] { return shown<SynthesisPopup>() != nullptr; })) << session.log();
  frames(20);
  SynthesisPopup* offer = shown<SynthesisPopup>();
  EXPECT_EQ(offer->getFragmentId(), kOracleFrag);
  EXPECT_EQ(WidgetText::get(find(offer, "item_val_label")), "x20");
  EXPECT_EQ(WidgetText::get(find(offer, "coin_val_label")), "x5000");
  EXPECT_EQ(GetGameData()->getHasFlagCombinable(), 0);
  shot("synthesis_offer");
  ui::Widget* confirm = find(offer, "confirm_btn");
  tapWidget(confirm);
  tapAt(centreOf(confirm));
  ASSERT_TRUE(until([&] { return shown<QuestGainCardPopUp>() != nullptr; })) << session.log();
  frames(30);
  EXPECT_EQ(count(kHeroRoute), 1);
  EXPECT_EQ(shownCount<QuestGainCardPopUp>(), 1);
  EXPECT_EQ(shown<QuestGainCardPopUp>()->getCardType(), 15002);
  EXPECT_EQ(shown<SynthesisPopup>(), nullptr);
}

TEST_F(FragmentScreen, ItemMergeTutorialHintsOnceAndCompletesItsBranch) {
  TutorialData* tutorial = GetGameData()->getTutorialData();
  tutorial->setBranchs(0xFFFF & ~(1 << FragmentLayer::kItemMergeBranch));
  HubTutorial::setSubStep(HubTutorial::kSubStepIdle);
  const int shownBefore = HubTutorial::requestCount();
  auto* screen = open<FragmentLayer>(kGameStateFragment);
  ASSERT_NE(screen, nullptr);
  frames(3);
  EXPECT_GT(HubTutorial::requestCount(), shownBefore);
  EXPECT_EQ(HubTutorial::subStep(), 122);
  // The shipped merge chain carries the hint's pictures: frame and count
  // marks over each crystal, the merge arrows between them, all in the window.
  EXPECT_EQ(screen->getTeachingArt().size(), 11u);
  const Size win = Director::getInstance()->getWinSize();
  for (Node* art : screen->getTeachingArt()) {
    ASSERT_NE(art->getParent(), nullptr);
    const Vec2 at = art->getParent()->convertToWorldSpace(art->getPosition());
    EXPECT_TRUE(at.x >= 0 && at.x <= win.width && at.y >= 0 && at.y <= win.height) << at.x << "," << at.y;
  }
  // The first crystal's frame (its first picture) holds its tile's plate
  // and name.
  const auto& order = GetItemInfoConfig()->getSortedItems();
  const auto first = std::find_if(order.begin(), order.end(), [](ItemInfoDat* r) { return r->getItemId() == 1020; });
  ASSERT_NE(first, order.end());
  const int at = static_cast<int>(first - order.begin());
  auto* tile = static_cast<ItemGridView*>(nullptr);
  for (unsigned i = 0; i < screen->numberOfCellsInTableView(screen->getItemTable()) && !tile; ++i) {
    TableViewCell* cell = screen->getItemTable()->cellAtIndex(i);
    if (cell && cell->getTag() == at / FragmentLayer::kItemColumns) {
      tile = dynamic_cast<ItemGridView*>(cell->getChildByTag(at % FragmentLayer::kItemColumns));
    }
  }
  ASSERT_NE(tile, nullptr);
  Node* frame = screen->getTeachingArt().front();
  const Vec2 f0 = frame->convertToWorldSpace(Vec2(0, 0));
  const Vec2 f1 = frame->convertToWorldSpace(Vec2(frame->getContentSize().width, frame->getContentSize().height));
  for (ui::Widget* part : {find(tile, "bg_button"), tile->getNameLabel()}) {
    ASSERT_NE(part, nullptr);
    const auto [p0, p1] = windowBox(part);
    const Vec2 c((p0.x + p1.x) / 2, (p0.y + p1.y) / 2);
    EXPECT_TRUE(f0.x < c.x && c.x < f1.x && f0.y < c.y && c.y < f1.y)
        << part->getName() << " at " << c.x << "," << c.y << " outside the frame " << f0.x << "," << f0.y << " "
        << f1.x << "," << f1.y;
  }
  shot("fragment_tutorial");
  HubTutorial::setSubStep(124);
  NotificationCenter::getInstance()->postNotification(HubTutorial::kNextStepNotification);
  ASSERT_TRUE(waitFor("gamelogic.tutorialHandler.completeBranch"));
  EXPECT_TRUE(until([&] { return tutorial->isBranchComplete(FragmentLayer::kItemMergeBranch); }));
  EXPECT_EQ(HubTutorial::subStep(), HubTutorial::kSubStepIdle);
  EXPECT_TRUE(screen->getTeachingArt().empty());
}

TEST_F(FragmentScreen, DropTileJumpsToAnOpenLevelAndRefusesALockedOne) {
  constexpr int kPotion = 1001;      // dropped by 10101
  constexpr int kFarLevel = 10301;  // drops the stone; locked below
  FragmentLayer* screen = openOnTab(0);
  ASSERT_NE(screen, nullptr);
  auto dropTile = [&](ItemPopUpView* item, int mapId) -> ui::Widget* {
    for (Node* c : item->getDropScroll()->getInnerContainer()->getChildren()) {
      if (auto* tile = dynamic_cast<DropItemMapView*>(c); tile && tile->getButton()->getTag() == mapId) {
        return tile->getButton();
      }
    }
    return nullptr;
  };
  LevelData* far = GetGameData()->getMapData()->getLevelDetailData(kFarLevel);
  ASSERT_NE(far, nullptr);
  far->setState(kLevelStateLocked);
  game->showItemDetail(kStone, kItemPopUpInItemLayer, kGameStateFragment, 0);
  frames(20);
  ItemPopUpView* item = shown<ItemPopUpView>();
  ASSERT_NE(item, nullptr);
  tapWidget(dropTile(item, kFarLevel));
  frames(3);
  EXPECT_EQ(toast(), LocalizationUtil::getInstance()->getDataByKey("SelectLevel_NotOpen"));
  EXPECT_EQ(shown<ItemPopUpView>(), item);
  tapWidget(find(item, "button_2"));
  ASSERT_TRUE(until([&] { return shown<ItemPopUpView>() == nullptr; }));

  ASSERT_NE(GetGameData()->getMapData()->getLevelDetailData(10101), nullptr);
  game->showItemDetail(kPotion, kItemPopUpInItemLayer, kGameStateFragment, 0);
  frames(20);
  item = shown<ItemPopUpView>();
  ASSERT_NE(item, nullptr);
  shot("item_dialog_drops");
  bool jumped = false;
  NotificationCenter::getInstance()->addObserver(this, [&](Ref*) { jumped = true; },
                                                 ItemPopUpView::kJumpLevelNotification);
  tapWidget(dropTile(item, 10101));
  frames(2);
  NotificationCenter::getInstance()->removeAllObservers(this);
  EXPECT_TRUE(jumped);
  EXPECT_EQ(game->getNextState(), kGameStateSelectLevel);
  EXPECT_EQ(game->getLastGameState(), kGameStateFragment);
  EXPECT_EQ(GetGameData()->getMapData()->getCurrentLevelId(), 1);
  EXPECT_EQ(shown<ItemPopUpView>(), nullptr);
}

TEST_F(FragmentScreen, ReturnGoesToTheTownAndLeavesNothingRemembered) {
  auto* screen = open<FragmentLayer>(kGameStateFragment);
  ASSERT_NE(screen, nullptr);
  frames(3);
  EXPECT_EQ(game->getLastGameState(), kGameStateFragment);
  tap(screen, "return_btn");
  EXPECT_EQ(game->getNextState(), kGameStateTown);
  // Another screen's return, later, must not lead back to the fragments.
  EXPECT_EQ(game->getLastGameState(), kGameStateNone);
}

TEST_F(FragmentScreen, TilesAndTapsStayInsideTheGrid) {
  struct Case {
    float x;
    int slot;
  };
  // Five fragment columns of 184 from x = 25: the margins and the right edge pick none.
  const Case cases[] = {{0, -1}, {24.9f, -1}, {25, 0}, {208.9f, 0}, {209, 1}, {945, -1}, {1e9f, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(GridTableView::slotAt(c.x, FragmentLayer::kFragLeft, FragmentLayer::kFragStep, FragmentLayer::kFragStep,
                                    FragmentLayer::kFragColumns),
              c.slot)
        << c.x;
  }
  FragmentLayer* screen = openOnTab(1);
  ASSERT_NE(screen, nullptr);
  // A tap past the last tile of the row reaches no fragment.
  const size_t before = game->getPopUpLayer()->getChildren().size();
  GridTableView* table = screen->getFragTable();
  TableViewCell* cell = table->cellAtIndex(0);
  ASSERT_NE(cell, nullptr);
  table->setLastTouchForTests(cell->convertToWorldSpace(Vec2(25 + 184 * 4 + 90, 100)));
  screen->tableCellTouched(table, cell);
  frames(3);
  EXPECT_EQ(game->getPopUpLayer()->getChildren().size(), before);
}

}  // namespace
}  // namespace zr::test
