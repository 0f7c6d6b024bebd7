// The card detail page and the card book through the game scene: the action
// buttons by mode (upgrade without evolution for a card that cannot evolve,
// nothing for a fodder card, promote disabled for the current captain), the
// skill tiles and a skill's bubble, the super skill's text fitted inside its
// panel, the story whole (a long one scrolls in its box), the lock sent once
// for a double tap and its reply's toast, the tap outside closing the page
// with its notice; the book's handbook request, count and heads (a head never met ignores taps, a
// known one opens a level-1 display card).
#include <gtest/gtest.h>

#include "CardsFixture.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/CardInfoDat.h"
#include "data/config/SkillInfoConfig.h"
#include "data/model/HandbookData.h"
#include "engine/Bool.h"
#include "engine/Image.h"
#include "engine/ui/ImageView.h"
#include "engine/TableViewCell.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "screens/cards/BookHeadView.h"
#include "screens/cards/BookLayer.h"
#include "screens/cards/CardDetailLayer.h"
#include "screens/cards/CardDetailMode.h"
#include "screens/cards/CardDetailSkillInfoView.h"
#include "screens/cards/GridTableView.h"
#include "screens/cards/WidgetText.h"

using namespace engine;
using namespace zr::test;

namespace {

constexpr const char* kLockRoute = "gamelogic.cardHandler.lock";

class CardDetail : public CardsTest {
 protected:
  void SetUp() override {
    CardsTest::SetUp();
    startScene();
    // A screen of the game under the page, so the logo's timer never takes the stage.
    open(kGameStateCardSet, 0);
  }
  CardDetailLayer* show(CardData* card, int mode) {
    game->showCardDetail(card, mode);
    settle();
    for (Node* child : game->getPopUpLayer()->getChildren())
      if (auto* d = dynamic_cast<CardDetailLayer*>(child)) return d;
    return nullptr;
  }
  static bool on(ui::Button* b) { return b->isTouchEnabled() && b->isBright(); }
};

TEST_F(CardDetail, ButtonsByMode) {
  CardData* evolves = own(1, 11001, 5);
  CardData* last = own(2, 11002, 5);
  CardData* fodder = own(3, 40101);
  group({1, 2});
  CardDetailLayer* page = show(evolves, kCardDetailGrowth);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(on(page->getButton2()));
  EXPECT_TRUE(on(page->getButton1()));
  EXPECT_FALSE(screenshot("carddetail_growth_evolves").empty());
  show(last, kCardDetailGrowth);
  EXPECT_TRUE(on(page->getButton2()));
  EXPECT_FALSE(on(page->getButton1()));
  show(fodder, kCardDetailGrowth);
  EXPECT_FALSE(on(page->getButton2()));
  EXPECT_FALSE(on(page->getButton1()));
  // The current captain cannot be promoted; another member can.
  show(evolves, kCardDetailFromEmbattle);
  EXPECT_FALSE(on(page->getButton2()));
  show(last, kCardDetailFromEmbattle);
  EXPECT_TRUE(on(page->getButton2()));
  tapWidget(rootOf(page), "card_enhance_btn");
  EXPECT_EQ(bag()->getCardGroup(0)->getCaptainId(), 2);
  EXPECT_EQ(page->getParent(), nullptr);
  // Plain: no action at all.
  show(last, kCardDetailPlain);
  EXPECT_FALSE(on(page->getButton1()));
  EXPECT_FALSE(on(page->getButton2()));
}

TEST_F(CardDetail, SkillTilesAndBubble) {
  CardData* card = own(1, 11002, 9);
  CardDetailLayer* page = show(card, kCardDetailPlain);
  ASSERT_NE(page, nullptr);
  for (int type = 1; type <= 4; ++type) {
    CardDetailSkillInfoView* tile = page->getSkillTile(type);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->isVisible(), type != 4 || card->getCaptainSkillId() >= 1) << type;
    // The skill's name sits under its picture, above the level line.
    ui::Widget* name = ui::Helper::seekWidgetByName(tile, "name");
    ASSERT_NE(name, nullptr);
    EXPECT_FALSE(overlaps(name, tile->getBorderImg())) << type;
    EXPECT_FALSE(overlaps(name, tile->getLevelLabel())) << type;
  }
  EXPECT_TRUE(page->getSkillTile(2)->getLevelLabel()->isVisible());
  EXPECT_FALSE(page->getSkillTile(1)->getLevelLabel()->isVisible());
  EXPECT_FALSE(screenshot("carddetail_plain").empty());
  page->onSkillTouched(page->getSkillTile(2)->getBorderImg(), ui::TOUCH_EVENT_ENDED);
  EXPECT_TRUE(page->getSkillBubble()->isVisible());
  EXPECT_FALSE(screenshot("carddetail_skill_bubble").empty());
  step(150, 1.0f / 30);
  EXPECT_FALSE(page->getSkillBubble()->isVisible());
}

// The super skill's text, with its effect lines, stays inside its panel and
// under the skill's name: a short text at its own size, longer ones smaller,
// and past the smallest size the last lines give way to "...".
TEST_F(CardDetail, SuperSkillTextStaysInsideItsPanel) {
  const std::string sample = LocalizationUtil::getInstance()->getDataByKey("SkillIntro_5001");
  const std::string longLine = "燃烧的陨石如暴雨般落下，砸向施法者周围一大圈范围内的每一个敌人";
  struct Case {
    int type;
    std::string detail;  // empty: the sample text
    const char* shot;
  } cases[] = {
      {11002, "", nullptr},
      {12002, "", "carddetail_super_two_lines"},
      {15002, "", nullptr},
      {12002, longLine + "\n灼烧目标一段时间\n并使其减速\n并击碎他们的护盾", "carddetail_super_cut"},
      {12002, longLine + "，被砸倒在地之后还会继续灼烧很长一段时间，让他们久久无法起身", nullptr},
  };
  CardDetailLayer* page = show(own(1, 11002), kCardDetailPlain);
  ASSERT_NE(page, nullptr);
  ui::Widget* root = rootOf(page);
  ASSERT_NE(root, nullptr);
  ui::Widget* panel = ui::Helper::seekWidgetByName(root, "superview_panel");
  ui::Widget* name = ui::Helper::seekWidgetByName(root, "superskillname");
  auto* desc = dynamic_cast<ui::Label*>(ui::Helper::seekWidgetByName(root, "superskilldesc"));
  ASSERT_TRUE(panel && name && desc);
  int uid = 1;
  for (const Case& c : cases) {
    if (!c.detail.empty()) setText("SkillIntro_5001", c.detail);
    GetSkillInfoConfig()->updateLocalizedStrings();
    page->loadCard(own(++uid, c.type, 5));
    const std::string shown = desc->getStringValue();
    ASSERT_TRUE(panel->isVisible()) << c.type;
    ASSERT_TRUE(desc->isVisible()) << c.type;
    const Rect box = worldBox(desc), room = worldBox(panel);
    EXPECT_GE(box.getMinX(), room.getMinX()) << shown;
    EXPECT_LE(box.getMaxX(), room.getMaxX()) << shown;
    EXPECT_GE(box.getMinY(), room.getMinY()) << shown;
    EXPECT_LE(box.getMaxY(), room.getMaxY()) << shown;
    EXPECT_FALSE(overlaps(desc, name)) << shown;
    EXPECT_GE(desc->getFontSize(), 11) << shown;
    if (c.type == 11002) {
      EXPECT_EQ(desc->getFontSize(), 18) << "a one-line text keeps its size";
    }
    if (c.shot) {
      EXPECT_FALSE(screenshot(c.shot).empty());
    }
  }
  // Four effect lines cannot all fit: the first ones stay, the cut is marked.
  setText("SkillIntro_5001", cases[3].detail);
  GetSkillInfoConfig()->updateLocalizedStrings();
  page->loadCard(own(++uid, 12002, 5));
  EXPECT_EQ(desc->getStringValue().rfind("...") + 3, desc->getStringValue().size());
  EXPECT_EQ(desc->getStringValue().rfind(longLine, 0), 0u);
  setText("SkillIntro_5001", sample);
  GetSkillInfoConfig()->updateLocalizedStrings();
}

// The card's story stays in its box under the card, clear of the source
// line: a short one at its own size, a longer one wrapped and smaller but
// whole, and one too long even at the smallest size cut with "...".
// A story is shown whole: a short one in the box's middle at its size, a
// longer one wrapped and a little smaller, and one past what the box holds
// scrolls from its first line; a drag on it brings its end into the box and
// leaves the page open.
TEST_F(CardDetail, StoryIsWholeAndALongOneScrollsInItsBox) {
  const std::string sentence = "身经百战的盾卫，稳稳接下重击。";  // 15 characters
  struct Case {
    std::string story;
    bool scrolls;
    const char* shot;
  } cases[] = {
      {sentence, false, nullptr},
      {sentence + sentence, false, "carddetail_story_wrapped"},
      {sentence + sentence + sentence + sentence + sentence + sentence, true, "carddetail_story_scrolls"},
  };
  CardInfoDat* row = GetCardInfoConfig()->getDatByID(11002);
  ASSERT_NE(row, nullptr);
  const std::string sample = row->getCardDetail();
  CardDetailLayer* page = show(own(1, 11002), kCardDetailPlain);
  ASSERT_NE(page, nullptr);
  ui::Widget* root = rootOf(page);
  auto* story = dynamic_cast<ui::Label*>(ui::Helper::seekWidgetByName(root, "card_desc_label"));
  ui::Widget* source = ui::Helper::seekWidgetByName(root, "card_drop_label");
  ui::Widget* card = ui::Helper::seekWidgetByName(root, "card_container");
  ui::ScrollView* scroll = page->getStoryScroll();
  ASSERT_TRUE(story && source && card && scroll);
  int uid = 1;
  for (const Case& c : cases) {
    row->setCardDetail(c.story);
    page->loadCard(own(++uid, 11002, 5));
    settle();
    EXPECT_EQ(story->getStringValue(), c.story) << "never cut";
    EXPECT_GE(story->getFontSize(), 14) << c.story;
    const Rect view = worldBox(scroll), text = worldBox(story);
    EXPECT_FALSE(overlaps(scroll, source)) << c.story;
    EXPECT_FALSE(overlaps(scroll, card)) << c.story;
    EXPECT_LE(text.size.width, view.size.width + 0.5f) << c.story;
    EXPECT_EQ(text.size.height > view.size.height + 0.5f, c.scrolls) << c.story;
    if (!c.scrolls) {
      EXPECT_NEAR(text.getMidY(), view.getMidY(), 0.5f) << "a story that fits sits in the box's middle";
    } else {
      EXPECT_NEAR(text.getMaxY(), view.getMaxY(), 0.5f) << "a long story starts at its first line";
    }
    if (c.story == sentence) {
      EXPECT_EQ(story->getFontSize(), 17) << "a one-line story keeps its size";
    }
    if (c.shot) {
      EXPECT_FALSE(screenshot(c.shot).empty());
    }
  }
  // The finger pulls the long story up until its last line is in the box.
  const Rect view = worldBox(scroll);
  drag(Vec2(view.getMidX(), view.getMinY() + 4), Vec2(view.getMidX(), view.getMinY() + 4 + 200), 8);
  settle();
  EXPECT_NEAR(worldBox(story).getMinY(), view.getMinY(), 0.5f) << "the story's end in the box";
  EXPECT_NE(page->getParent(), nullptr) << "a drag on the story keeps the page open";
  EXPECT_FALSE(screenshot("carddetail_story_scrolled").empty());
  row->setCardDetail(sample);
}

TEST_F(CardDetail, LockIsSentOnceAndItsReplyShows) {
  CardData* card = own(7, 12001, 3);
  CardDetailLayer* page = show(card, kCardDetailGrowth);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->getLockButton()->isTouchEnabled());
  // A double tap: the second finds the first in flight.
  tapWidget(rootOf(page), "lock_button");
  EXPECT_TRUE(page->isLockInFlight());
  tapWidget(rootOf(page), "lock_button");
  EXPECT_EQ(sentCount(kLockRoute), 1);
  Dictionary* echo = Dictionary::create();
  echo->setObject(String::create("7"), "cardUid");
  echo->setObject(Bool::create(true), "lock");
  reply(kLockRoute, nullptr, echo);
  EXPECT_TRUE(card->isLock());
  EXPECT_EQ(toast(), LocalizationUtil::getInstance()->getDataByKey("CardLock"));
  EXPECT_FALSE(page->isLockInFlight());
  EXPECT_FALSE(screenshot("carddetail_locked").empty());
  // Answered, the next tap unlocks.
  tapWidget(rootOf(page), "lock_button");
  EXPECT_EQ(sentCount(kLockRoute), 2);
  EXPECT_EQ(lastBody(kLockRoute)->objectForKey(std::string("lock")) != nullptr, true);
  // A display card (not owned) cannot be locked.
  game->showCardDetail(11003, kCardDetailPlain);
  settle();
  EXPECT_FALSE(page->getLockButton()->isTouchEnabled());
}

// The lock shows a padlock, open while the card is free and closed once
// locked: not a plain plate, and the two told apart by the shackle's right leg.
TEST_F(CardDetail, LockPicturesArePadlocksOpenAndClosed) {
  struct Lock {
    const char* file;
    bool closed;
  };
  for (Lock lock : {Lock{"iconlock.png", false}, Lock{"iconlock1.png", true}}) {
    Image picture;
    ASSERT_TRUE(picture.initWithImageFile(binaryDir() + "/assets/UI/carddetail_960/" + lock.file)) << lock.file;
    const int w = picture.getWidth(), h = picture.getHeight();
    auto alpha = [&](float u, float v) {
      const int x = static_cast<int>(u * w), y = static_cast<int>(v * h);
      return picture.getData()[(static_cast<size_t>(y) * w + x) * 4 + 3];
    };
    EXPECT_EQ(alpha(0.02f, 0.02f), 0) << lock.file << ": a corner is see-through";
    EXPECT_EQ(alpha(0.5f, 0.38f), 0) << lock.file << ": the shackle is open in its middle";
    EXPECT_GT(alpha(0.5f, 0.7f), 0) << lock.file << ": the body";
    EXPECT_GT(alpha(0.26f, 0.44f), 0) << lock.file << ": the shackle's left leg";
    EXPECT_EQ(alpha(0.74f, 0.44f) > 0, lock.closed) << lock.file << ": the right leg reaches the body only when closed";
  }
}

TEST_F(CardDetail, TapOutsideClosesAndSaysSo) {
  CardData* card = own(1, 11001);
  CardDetailLayer* page = show(card, kCardDetailPlain);
  ASSERT_NE(page, nullptr);
  int closed = 0;
  NotificationCenter::getInstance()->addObserver(this, [&closed](Ref*) { ++closed; },
                                                 CardDetailLayer::kCloseNotification);
  settle();
  tap(Vec2(8, 8));
  step(2, 1.0f / 30);
  NotificationCenter::getInstance()->removeObserver(this, CardDetailLayer::kCloseNotification);
  EXPECT_EQ(page->getParent(), nullptr);
  EXPECT_EQ(closed, 1);
}

TEST_F(CardDetail, BookHeadsAndTheirTaps) {
  own(1, 11001);
  auto* book = dynamic_cast<BookLayer*>(open(kGameStateBook, 0));
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(sentCount("gamelogic.handbookHandler.handbook"), 1);
  Dictionary* met = Dictionary::create();
  met->setObject(String::create("1"), "3");  // the book entry (DirId) of 12001
  Dictionary* handbook = Dictionary::create();
  handbook->setObject(met, "handbook");
  reply("gamelogic.handbookHandler.handbook", handbook, nullptr);
  settle();
  EXPECT_EQ(WidgetText::get(book->getCountLabel()).rfind("已收集", 0), 0u) << WidgetText::get(book->getCountLabel());
  EXPECT_FALSE(screenshot("card_book").empty());
  // Find the heads of a never-met card and of a met one among the loaded rows.
  BookHeadView* unknown = nullptr;
  BookHeadView* known = nullptr;
  for (unsigned int i = 0; i < book->getTableView()->getCellCount(); ++i) {
    TableViewCell* cell = book->getTableView()->cellAtIndex(i);
    for (int k = 0; cell && k < BookLayer::kPerRow; ++k) {
      auto* head = dynamic_cast<BookHeadView*>(cell->getChildByTag(k));
      if (!head || !head->isVisible()) continue;
      if (head->getCardStatus() == 0 && !unknown) unknown = head;
      if (head->getCardStatus() != 0 && !known) known = head;
    }
  }
  ASSERT_NE(unknown, nullptr);
  ASSERT_NE(known, nullptr);
  tap(unknown->convertToWorldSpace(Vec2(48, 48)));
  settle();
  for (Node* child : game->getPopUpLayer()->getChildren()) EXPECT_EQ(dynamic_cast<CardDetailLayer*>(child), nullptr);
  tap(known->convertToWorldSpace(Vec2(48, 48)));
  settle();
  CardDetailLayer* page = nullptr;
  for (Node* child : game->getPopUpLayer()->getChildren())
    if (auto* d = dynamic_cast<CardDetailLayer*>(child)) page = d;
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->getCardData()->getType(), known->getCardType());
  EXPECT_EQ(page->getCardData()->getLevel(), 1);
  EXPECT_EQ(page->getCardData()->getUid(), 0);
}

}  // namespace
