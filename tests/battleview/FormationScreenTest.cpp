// The formation screen on a card group of the sample cards: the placed
// cards, the pager of the others, dragging to a cell and off the field with
// the group's refusals as toasts, a tap that is no drag, ranges and their
// cross-fade, the super-skill cells, the limit area, the scene, and the
// camera shake drawing no battle number.
// Cases: FormationScreen.ShowsTheGroupAndPagesTheRest (with the picture),
// FormationScreen.EmptyPagerIsDarkAndBounded, FormationScreen.DragACardToACell,
// FormationScreen.CaptainDraggedOffIsRefusedWithAToast, FormationScreen.OffFieldCardDroppedOutsideFliesBack,
// FormationScreen.FriendSlotMovesToAnEmptyCell, FormationScreen.ShortDragIsATap,
// FormationScreen.RangesFollowTheDraggedCard, FormationScreen.LimitsAndSuperSkillCells,
// FormationScreen.SceneOfTheMap, FormationScreen.CameraShake,
// FormationScreen.ShakeEventsOfFieldEffectsReachTheScreen, FormationScreen.LegendSwitchFlipsAndTells.
#include <string>
#include <vector>

#include "app/BaseLayer.h"
#include "app/ScreenHost.h"
#include "app/SettingCache.h"
#include "app/UserSetting.h"
#include "battle/BattleBaseLayer.h"
#include "battle/BattleCardView.h"
#include "battle/rules/GameLogic.h"
#include "data/config/MapInfoConfig.h"
#include "data/config/SkillInfoConfig.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/CardGroupData.h"
#include "data/model/GameData.h"
#include "data/model/PlayerData.h"
#include "engine/Array.h"
#include "engine/LayerColor.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "engine/String.h"
#include "engine/TouchDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "animation/ZRCharaInst.h"
#include "battleview/BattleViewFixture.h"

namespace zr::test {
namespace {

// Drives a formation screen with real touches and checks what the screen, the card group and the
// host end up holding. The fixture installs a recording host, and open() fills the bag and the
// group, puts the screen on stage and runs a few frames. Tests then send touches through the
// dispatcher or call the screen directly. drag() runs no frames itself, so a test that expects an
// animation to be over must step() first. The bag and the host pointer are global state, which
// TearDown resets.
class ToastHost : public ScreenHost {
 public:
  void checkIfHasCompleteMainQuest() override {}
  void disableTouchProtection(const std::string&) override {}
  void showMsg(const std::string& text) override { toasts.push_back(text); }
  std::vector<std::string> toasts;
};

// The smallest screen on the base: it shows one group.
class TestFormation : public BattleBaseLayer {
 public:
  ZR_SCREEN_CREATE_FUNC(TestFormation)
  CardGroupData* getCardGroupData() override { return group; }
  // Records the card instead of opening a page, so a test can tell a tap from a drag by looking at
  // detailOf.
  void showCardDetailWhenTouchCardView(CardData* card) override { detailOf = card; }
  // An object that is not an engine String is dropped, because the cast then gives null.
  void receiveAniEvent(engine::Ref* object) override {
    if (auto* text = dynamic_cast<engine::String*>(object)) events.push_back(text->getCString());
  }
  std::vector<std::string> events;
  // A plain pointer with no reference of its own: the fixture's retain keeps the group alive while
  // the screen uses it.
  CardGroupData* group = nullptr;
  CardData* detailOf = nullptr;
};

// GoogleTest builds a new fixture object for each test, so the toasts and the screen pointer start
// empty every time.
class FormationScreen : public BattleViewTest {
 protected:
  void SetUp() override {
    BattleViewTest::SetUp();
    BaseLayer::setScreenHost(&host);
    PlayerData* player = GetGameData()->getPlayerData();
    player->setLeadership(999);
    player->setCardPosMax(24);
    bag = GetGameData()->getCardBagData();
    bag->reset();
    group = CardGroupData::create();
    // This reference belongs to the fixture and is paired with the release in TearDown.
    group->retain();
  }
  void TearDown() override {
    // The pointer is null when a test has already taken the screen down itself, or when open() was
    // never reached.
    if (screen) screen->removeFromParent();
    // A frame of zero length runs after the removal and before the release, while the group the
    // screen points to is still held.
    step(1, 0);
    group->release();
    bag->reset();
    // The host is a member of this fixture, so BaseLayer must let go of it before the fixture is
    // destroyed.
    BaseLayer::setScreenHost(nullptr);
    BattleViewTest::TearDown();
  }
  // Puts a new card in the global bag and returns it. open() calls this before it hands the same
  // uid to the group.
  CardData* addCard(int uid, int type, int level) {
    CardData* c = CardData::create();
    c->loadWithData(uid, 1, type, level, 1, 1, 100000);
    bag->addCardData(c);
    return c;
  }
  // Three placed (the first the captain) and `offField` more in the bag.
  void open(int offField) {
    static const int kTypes[] = {11001, 12001, 13001, 14001, 15001, 11002, 12002, 13002, 14002, 15002, 11003, 12003};
    for (int i = 0; i < 3; ++i) {
      addCard(100 + i, kTypes[i], 10);
      // Gives cells 1, 7 and 13 for uids 100, 101 and 102. Tests that need a free target cell must
      // keep clear of these three.
      ASSERT_EQ(group->updateCards(100 + i, i * 5 + 1 + i), kCardGroupResultOk);
    }
    // Levels fall from 30 as the uid rises from 200, so uid 200 comes first in a list sorted by
    // level. The types go on from the fourth entry and wrap: with i = 9 the index is 12 % 12 = 0,
    // the captain's type again under another uid.
    for (int i = 0; i < offField; ++i) addCard(200 + i, kTypes[(i + 3) % 12], 30 - i);
    screen = TestFormation::create();
    ASSERT_NE(screen, nullptr);
    // Must come before addChild: getCardGroupData() hands out this pointer, which is null until
    // now.
    screen->group = group;
    scene->addChild(screen, 1);
    step(1, 0);
    screen->refreshCardView();
    step(2, 1 / 30.0f);
  }
  // A node's position is in its parent's space, so the parent does the conversion; the node must
  // have one.
  static engine::Vec2 worldOf(engine::Node* node) {
    return node->getParent()->convertToWorldSpace(node->getPosition());
  }
  // Sends a whole touch at once, with evenly spaced moves, the last of them on `to` itself. With
  // six steps the third move is half way. No frame passes between the events.
  static void drag(engine::Vec2 from, engine::Vec2 to, int steps = 6) {
    auto* touches = engine::Director::getInstance()->getTouchDispatcher();
    touches->touchBegan(1, from);
    for (int i = 1; i <= steps; ++i) touches->touchMoved(1, from + (to - from) * (static_cast<float>(i) / steps));
    touches->touchEnded(1, to);
  }
  // Layout 1 holds the current page whichever it is: the paging test finds the first card there on
  // page 0 and the eleventh there on page 2. Tiles are tagged 0 to 4.
  BattleCardView* pageView(int j) { return static_cast<BattleCardView*>(screen->getPageLayout(1)->getChildByTag(j)); }
  // The (43, 53) added here is the same offset the tests add to a view's position, so both ends of
  // a drag are measured alike.
  engine::Vec2 cellCentre(int pos) {
    BattleMap::ScreenPoint p = GetBattleMap()->getCardButtonPosition(pos);
    return engine::Vec2(p.x + 43, p.y + 53);
  }

  ToastHost host;
  CardBagData* bag = nullptr;
  CardGroupData* group = nullptr;
  TestFormation* screen = nullptr;
};

TEST_F(FormationScreen, ShowsTheGroupAndPagesTheRest) {
  open(11);
  EXPECT_EQ(screen->getOnFieldCardViews()->count(), 3u);
  EXPECT_EQ(screen->getOffFieldCards()->count(), 11u);
  // Five tiles to a page: 11 cards fill two pages and leave one card on a third.
  EXPECT_EQ(screen->getPageNum(), 3);
  EXPECT_EQ(screen->getPageView()->getPages()->count(), 3u);
  EXPECT_EQ(screen->getPageUpArrow()->getTextureNormal(), "UI/battle_960/mycard_buttonup_dark.png");
  EXPECT_EQ(screen->getPageDownArrow()->getTextureNormal(), "UI/battle_960/mycard_buttondown_light.png");
  // Highest level first.
  EXPECT_EQ(pageView(0)->getData()->getUid(), 200);
  screen->loadMapId(2);
  step(3, 1 / 30.0f);
  screenshot("formation.png");
  screen->getPageView()->jumpToPage(2);
  screen->reloadPageViews();
  // Page 2 starts at index 2 * 5 = 10, the last of the 11 cards, so the four tiles after it have
  // nothing to show and must be disabled.
  EXPECT_EQ(pageView(0)->getData(), screen->getOffFieldCards()->objectAtIndex(10));
  for (int j = 1; j < 5; ++j) EXPECT_FALSE(pageView(j)->isEnabled()) << j;
  EXPECT_EQ(screen->getPageDownArrow()->getTextureNormal(), "UI/battle_960/mycard_buttondown_dark.png");
}

TEST_F(FormationScreen, EmptyPagerIsDarkAndBounded) {
  open(0);
  EXPECT_EQ(screen->getPageNum(), 0);
  EXPECT_EQ(screen->getPageView()->getPages()->count(), 0u);
  EXPECT_EQ(screen->getPageUpArrow()->getTextureNormal(), "UI/battle_960/mycard_buttonup_dark.png");
  EXPECT_EQ(screen->getPageDownArrow()->getTextureNormal(), "UI/battle_960/mycard_buttondown_dark.png");
  // With no pages there is nowhere to go, so the index must stay at 0 and the reload must cope
  // with an empty list.
  screen->pageDown();
  screen->reloadPageViews();
  EXPECT_EQ(screen->getPageView()->getCurPageIndex(), 0);
}

TEST_F(FormationScreen, DragACardToACell) {
  open(4);
  BattleCardView* source = pageView(0);
  // Read before the drag: once the card is placed the pager drops it, and the tile may then show
  // another card.
  CardData* card = source->getData();
  ASSERT_NE(card, nullptr);
  int target = 12;
  // Cell 12 is none of the cells open() fills. The finger is released (40, 25) away from the
  // cell's centre, so the drop need not be exact.
  drag(worldOf(source) + engine::Vec2(43, 53), cellCentre(target) + engine::Vec2(40, 25) - engine::Vec2(0, 0));
  step(10, 1 / 30.0f);
  EXPECT_TRUE(group->containCard(card->getUid()));
  EXPECT_EQ(screen->getOnFieldCardViews()->count(), 4u);
  EXPECT_EQ(screen->getOffFieldCards()->count(), 3u) << "the pager drops the placed card";
  EXPECT_FALSE(screen->getDragView()->isVisible());
  EXPECT_TRUE(host.toasts.empty());
}

TEST_F(FormationScreen, CaptainDraggedOffIsRefusedWithAToast) {
  open(2);
  BattleCardView* captain = nullptr;
  for (engine::Ref* r : *screen->getOnFieldCardViews()) {
    // The captain's view is found by uid, so the test does not depend on the order of the views.
    auto* v = static_cast<BattleCardView*>(r);
    if (v->getData()->getUid() == group->getCaptainId()) captain = v;
  }
  ASSERT_NE(captain, nullptr);
  int before = group->getPosOf(group->getCaptainId());
  drag(worldOf(captain) + engine::Vec2(43, 53), engine::Vec2(480, 610));
  step(10, 1 / 30.0f);
  // An assertion rather than an expectation, because the next line indexes the first toast.
  ASSERT_EQ(host.toasts.size(), 1u);
  EXPECT_EQ(host.toasts[0], LocalizationUtil::getInstance()->getDataByKey("CardGroupError_RemoveLead"));
  EXPECT_EQ(group->getPosOf(group->getCaptainId()), before) << "the group is unchanged";
  EXPECT_TRUE(captain->isVisible()) << "its view shows again";
  EXPECT_FALSE(screen->getDragView()->isVisible());
}

TEST_F(FormationScreen, OffFieldCardDroppedOutsideFliesBack) {
  open(3);
  BattleCardView* source = pageView(0);
  size_t placed = group->getCards()->count();
  drag(worldOf(source) + engine::Vec2(43, 53), engine::Vec2(480, 615));
  // Checked before any frame has run, while the flight is still under way. The ten frames below, a
  // third of a second, must be enough to finish it.
  EXPECT_TRUE(screen->getDragView()->isVisible()) << "it flies back to its tile";
  step(10, 1 / 30.0f);
  EXPECT_FALSE(screen->getDragView()->isVisible());
  EXPECT_FLOAT_EQ(screen->getDragView()->getScaleX(), 1.0f);
  EXPECT_TRUE(source->isVisible());
  EXPECT_EQ(group->getCards()->count(), placed);
  // Dropping a card that was never placed is not a refusal, so the player is told nothing.
  EXPECT_TRUE(host.toasts.empty());
}

TEST_F(FormationScreen, FriendSlotMovesToAnEmptyCell) {
  open(0);
  ASSERT_TRUE(screen->getFriendArea()->isVisible());
  int from = group->getFriendPosId();
  engine::Vec2 start = worldOf(screen->getFriendArea()) + engine::Vec2(43, 53);
  int to = 3;
  // The finger moves by the distance between the two cells' centres, so the slot is carried from
  // its own cell to cell 3 wherever it was grabbed.
  drag(start, start + (cellCentre(to) - cellCentre(from)));
  EXPECT_EQ(group->getFriendPosId(), to);
  EXPECT_EQ(screen->getFriendArea()->getTag(), to);
  EXPECT_TRUE(screen->getFriendArea()->isVisible());
}

TEST_F(FormationScreen, ShortDragIsATap) {
  open(2);
  BattleCardView* view = static_cast<BattleCardView*>(screen->getOnFieldCardViews()->objectAtIndex(0));
  engine::Vec2 at = worldOf(view) + engine::Vec2(43, 53);
  int pos = group->getPosOf(view->getData()->getUid());
  // Two moves of five points each, which must stay below the distance that starts a drag.
  drag(at, at + engine::Vec2(10, 0), 2);
  EXPECT_EQ(screen->detailOf, view->getData()) << "ten points is a tap: the detail opens";
  EXPECT_EQ(group->getPosOf(view->getData()->getUid()), pos);
}

TEST_F(FormationScreen, RangesFollowTheDraggedCard) {
  open(1);
  screen->showSkillRange(11001, 6);
  EXPECT_TRUE(screen->getCommonRange()->isVisible());
  EXPECT_GT(screen->getCommonRange()->getContentSize().width + screen->getCommonRange()->getChildByTag(0)->getContentSize().width, 0);
  screen->showSkillRange(11001, 50);
  EXPECT_FALSE(screen->getCommonRange()->isVisible()) << "past the prepared cells nothing is drawn";
  // An id with no range to show must hide the shape left by the earlier call.
  screen->showSkillRange(99999, 3);
  EXPECT_FALSE(screen->getSpecialRange()->isVisible());
  // The two shapes cross-fade over 3.2 s.
  screen->showSkillRange(11001, 6);
  // The clock may already have run during the frames of open(), so the next update is shortened by
  // t0 to land on 1.15 s.
  float t0 = screen->getRangeClock();
  screen->updateRange(1.15f - t0);
  // Half of the full opacity of 150: the first shape is in the middle of its fade.
  EXPECT_NEAR(screen->getCommonRange()->getBackGroundColorOpacity(), 75, 2);
  screen->updateRange(1.0f);
  EXPECT_EQ(screen->getSpecialRange()->getBackGroundColorOpacity(), 150);
  EXPECT_EQ(screen->getCommonRange()->getBackGroundColorOpacity(), 0);
  // The steps add up to 1.15 + 1.0 + 1.2 = 3.35 s, past the 3.2 s cycle, so the clock must have
  // wrapped round.
  screen->updateRange(1.2f);
  EXPECT_LT(screen->getRangeClock(), 3.2f);
}

TEST_F(FormationScreen, LimitsAndSuperSkillCells) {
  open(1);
  screen->showLimitArea(6);
  EXPECT_TRUE(screen->getLimitArea()->isVisible());
  // The field is 820 wide with columns of 82, so a limit of 6 leaves 820 - 492 = 328.
  EXPECT_FLOAT_EQ(screen->getLimitArea()->getContentSize().width, 820 - 6 * 82);
  // 14 columns would give 820 - 1148 = -328, so the area is hidden instead.
  screen->showLimitArea(14);
  EXPECT_FALSE(screen->getLimitArea()->isVisible()) << "no negative area past the field";
  // A negative limit counts as 0 and gives the full 820, not 820 + 246.
  screen->showLimitArea(-3);
  EXPECT_FLOAT_EQ(screen->getLimitArea()->getContentSize().width, 820);
  screen->hideLimitArea();
  EXPECT_FALSE(screen->getLimitArea()->isVisible());
  const SkillInfoDat* super = GetSkillInfoConfig()->getDatByID(5001);
  ASSERT_NE(super, nullptr);
  screen->showSuperSkillRange(super, 27, 1);
  EXPECT_GT(screen->getSuperSkillCells()->getChildrenCount(), 0u);
  size_t cells = screen->getSuperSkillCells()->getChildrenCount();
  screen->showSuperSkillRange(super, 3, 1);
  EXPECT_EQ(screen->getSuperSkillCells()->getChildrenCount(), cells) << "the same skill is not drawn again";
  screen->hideSuperSkillRange();
  // A null skill must simply be accepted.
  screen->showSuperSkillRange(nullptr, 3, 1);
}

TEST_F(FormationScreen, SceneOfTheMap) {
  std::string rows = engine::FileUtils::getInstance()->getStringFromFile(sourceDir() + "/assets/tables/mapinfo.txt");
  ASSERT_FALSE(rows.empty());
  // Maps whose scene list holds a short name, and none at all.
  std::string first = rows.substr(0, rows.find('\n'));
  // Skips the seven characters of ",map_1,", then the scene list up to the next comma. What is
  // left begins with that comma and holds the remaining columns, so a new row can put its own
  // scene list in front. The table's first row must contain ",map_1,".
  std::string tail = first.substr(first.find(",map_1,") + 7);
  tail = tail.substr(tail.find(','));
  // Row 99001 gets the scene list "ab" and row 99002 an empty one. The leading line break keeps
  // 99001 off the table's last row.
  rows += "\n99001,name,d,map_1,ab" + tail + "\n99002,name,d,map_1," + tail + "\n";
  loadTableText(GetMapInfoConfig(), rows);
  open(0);
  screen->loadMapId(2);
  EXPECT_EQ(screen->getScenePicture(), "level03.jpg");
  ASSERT_NE(screen->getSceneAnimation(), nullptr);
  // The 03 of level03.jpg returns in scene_03a: the picture's name supplies the animation's
  // number.
  EXPECT_EQ(screen->getSceneAnimation()->getCurrentAnimationName(), "scene_03a");
  EXPECT_EQ(screen->getFightUIAnimation()->getCurrentAnimationName(), "ui_ft_jewel_a");
  screen->loadMapId(10101);
  const std::string& picture = screen->getScenePicture();
  // Either picture is accepted, since this map has more than one to choose from.
  EXPECT_TRUE(picture == "scene_1.jpg" || picture == "fg_1.jpg") << picture;
  // Copied now, to compare with what is playing after the next map is loaded.
  std::string playing = screen->getSceneAnimation()->getCurrentAnimationName();
  screen->loadMapId(99001);
  EXPECT_EQ(screen->getScenePicture(), "ab.jpg");
  EXPECT_EQ(screen->getSceneAnimation()->getCurrentAnimationName(), playing)
      << "a name too short to number asks for no animation past its end";
  screen->loadMapId(99002);
  EXPECT_TRUE(screen->getScenePicture().empty()) << "an empty scene list draws nothing";
  screen->loadMapId(987654);  // no row: no picture, nothing drawn at random
  EXPECT_TRUE(screen->getScenePicture().empty());
  screen->loadMapId(-1);
  EXPECT_TRUE(screen->getScenePicture().empty());
}

TEST_F(FormationScreen, CameraShake) {
  open(0);
  // Taken before any shake, so the check at the end covers both of them.
  int reads = GetGameLogic()->getRandomReadIndex();
  screen->shakeCamera(0.5f, 0);
  screen->updateCameraShake(0.1f);
  EXPECT_FALSE(screen->isShaking()) << "no amplitude: reset at once";
  screen->shakeCamera(0.5f, 6);
  // Four updates reach 0.4 s of the 0.5 s shake, so the offset must still be within the amplitude
  // of 6. The 0.2 s update after the loop passes the end and must put the camera back at exactly
  // zero.
  for (int i = 0; i < 4; ++i) {
    screen->updateCameraShake(0.1f);
    engine::Vec2 at = screen->getCameraRoot()->getPosition();
    EXPECT_LE(std::abs(at.x), 6.0f);
    EXPECT_LE(std::abs(at.y), 6.0f);
  }
  screen->updateCameraShake(0.2f);
  EXPECT_FALSE(screen->isShaking());
  EXPECT_EQ(screen->getCameraRoot()->getPosition(), engine::Vec2(0, 0));
  // An extra read would shift the numbers the battle logic draws next, so the shake has to get its
  // offsets elsewhere.
  EXPECT_EQ(GetGameLogic()->getRandomReadIndex(), reads) << "the battle's stream is not drawn from";
}

// Field effects and the cards' figures both post their keyframe events as
// "battle_ani_event"; the screen on stage hears them (the battle screen
// turns "shake,frames,amplitude" into a shake).
TEST_F(FormationScreen, ShakeEventsOfFieldEffectsReachTheScreen) {
  open(0);
  GetAnimationMgr()->actionOnCustomEvent(engine::String::create("shake,4,2"), nullptr);
  ASSERT_EQ(screen->events, std::vector<std::string>{"shake,4,2"});
  // Keeps the screen alive after it leaves the stage, so its event list can still be read. The
  // pointer is cleared after the release so that TearDown does not touch it.
  screen->retain();
  screen->removeFromParent();
  GetAnimationMgr()->actionOnCustomEvent(engine::String::create("shake,4,2"), nullptr);
  EXPECT_EQ(screen->events.size(), 1u) << "off stage it hears nothing";
  screen->release();
  screen = nullptr;
}

TEST_F(FormationScreen, LegendSwitchFlipsAndTells) {
  auto* setting = new UserSetting();
  setting->load(7);
  SettingCache::getInstance()->setUserSetting(setting);
  int told = 0;
  // The address of `told` serves as the observer's key. The lambda writes to that local, so the
  // observer is removed before the test returns.
  engine::NotificationCenter::getInstance()->addObserver(&told, [&told](engine::Ref*) { ++told; },
                                                         "notify_battlelegendstatus");
  open(0);
  LocalizationUtil* loc = LocalizationUtil::getInstance();
  EXPECT_EQ(screen->getSoundLabel()->getStringValue(), loc->getDataByKey("BattleMenu_LegendOn"));
  screen->changeLegendState();
  const std::string key = UserSetting::getKey(kUserSettingBattleLegendAnimation, 0);
  // The stored value runs opposite to the label: 0 means the animation is on, 1 means it is off.
  EXPECT_EQ(setting->getValue(key, 0), 1);
  EXPECT_EQ(screen->getSoundLabel()->getStringValue(), loc->getDataByKey("BattleMenu_LegendOff"));
  EXPECT_EQ(screen->getSoundButton()->getTextureNormal(), "UI/battle_960/button_effectoff.png");
  screen->changeLegendState();
  EXPECT_EQ(setting->getValue(key, 0), 0);
  // One notice for each of the two flips.
  EXPECT_EQ(told, 2);
  engine::NotificationCenter::getInstance()->removeAllObservers(&told);
  // The cache is global, so the setting is taken out again before other tests run.
  SettingCache::getInstance()->setUserSetting(nullptr);
}

}  // namespace
}  // namespace zr::test
