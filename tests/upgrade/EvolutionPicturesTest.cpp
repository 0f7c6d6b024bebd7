// What the evolution screen draws, looked at in its rendering: the recipe's
// items as figures on their quality frames (not plain plates), the buy
// buttons green while an item is short and grey once it is held in full,
// and the evolution burst lighting the card before and then the card after,
// gone once played, its light centred on each card in every resolution class;
// and the upgrade screen's empty slot, a hollow with a plus.
// Cases: EvolutionPictures.ItemsAndBuyButtons/{none_held,stones_held,all_held},
// EvolutionPictures.BurstLightsTheCardBeforeThenTheCardAfter,
// Classes/BurstPlace.CentredOnTheCards/{960,wide,tall}, GrowthPictures.EmptyUpgradeSlotIsAHollowWithAPlus.
#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <utility>

#include "CardsFixture.h"
#include "data/config/EvoConfig.h"
#include "data/model/BagData.h"
#include "engine/Integer.h"
#include "engine/RenderTexture.h"
#include "engine/SoftwareRenderer.h"
#include "engine/String.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "network/NetManager.h"
#include "screens/cards/EvolutionLayer.h"
#include "support/WindowLayout.h"

using namespace engine;
using namespace zr::test;

namespace {

constexpr int kStone = 2001, kBook = 1002;  // the first recipe's items: 2 and 5

class EvolutionPictures : public CardsTest {
 protected:
  // The resolution class the screen is laid out in; the window takes its design size.
  virtual int resolutionClass() const { return kUIFileResourceType960; }
  void SetUp() override {
    CardsTest::SetUp();
    UIUtil::setUIFileResourceType(resolutionClass());
    const Size design = UIUtil::getDesignSize(resolutionClass());
    Director::getInstance()->getOpenGLView()->setFrameSize(design.width, design.height);
    Director::getInstance()->getOpenGLView()->setDesignResolutionSize(design.width, design.height,
                                                                      ResolutionPolicy::ExactFit);
    loadText(*GetEvoConfig(), sampleTable("evolution.txt"));
    NetManager::getInstance()->reset();
    startScene();
  }
  void TearDown() override {
    CardsTest::TearDown();
    UIUtil::setUIFileResourceType(kUIFileResourceType960);
  }
  EvolutionLayer* openWithCards() {
    own(1, 11001, 30);
    own(2, 40102);
    sharer()->setEvoMainCardId(1);
    sharer()->setEvoResourceCardId(2);
    return dynamic_cast<EvolutionLayer*>(open(kGameStateEvolution, 0));
  }
  static RenderTexture* render() {
    const Size win = Director::getInstance()->getWinSize();
    RenderTexture* rt = RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (!rt) return nullptr;
    rt->beginWithClear(0, 0, 0, 1);
    Director::getInstance()->getRunningScene()->visit();
    rt->end();
    return rt;
  }
  // A widget's box in window pixels, y up.
  static Rect box(ui::Widget* root, const std::string& name) {
    ui::Widget* w = ui::Helper::seekWidgetByName(root, name);
    return w ? worldBox(w) : Rect();
  }
  static Color4B pixel(RenderTexture* rt, float x, float y) {
    const int height = static_cast<int>(Director::getInstance()->getWinSize().height);
    return rt->getRenderer()->pixelAt(static_cast<int>(x), height - 1 - static_cast<int>(y));
  }
  static std::set<std::tuple<int, int, int>> colours(RenderTexture* rt, const Rect& r) {
    std::set<std::tuple<int, int, int>> seen;
    for (float y = r.getMinY() + 1; y < r.getMaxY() - 1; y += 1)
      for (float x = r.getMinX() + 1; x < r.getMaxX() - 1; x += 1) {
        const Color4B p = pixel(rt, x, y);
        seen.insert({p.r, p.g, p.b});
      }
    return seen;
  }
  // The server's reply to a successful evolution.
  static Dictionary* evolved() {
    Dictionary* success = Dictionary::create();
    success->setObject(Integer::create(1), "type");
    success->setObject(Integer::create(0), "status");
    Dictionary* response = Dictionary::create();
    response->setObject(String::create("0"), "code");
    success->setObject(response, "response");
    return success;
  }
  static int changed(RenderTexture* a, RenderTexture* b, const Rect& r) {
    int n = 0;
    for (float y = r.getMinY(); y < r.getMaxY(); y += 1)
      for (float x = r.getMinX(); x < r.getMaxX(); x += 1) {
        const Color4B p = pixel(a, x, y), q = pixel(b, x, y);
        n += p.r != q.r || p.g != q.g || p.b != q.b;
      }
    return n;
  }
};

struct HoldCase {
  const char* name;
  int stones, books;
};

class ItemsAndBuyButtons : public EvolutionPictures, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(ItemsAndBuyButtons, ShowFiguresAndTheirState) {
  const HoldCase& c = GetParam();
  if (c.stones > 0) GetGameData()->getBagData()->addItem(kStone, c.stones);
  if (c.books > 0) GetGameData()->getBagData()->addItem(kBook, c.books);
  EvolutionLayer* screen = openWithCards();
  ASSERT_NE(screen, nullptr);
  settle();
  ui::Widget* root = rootOf(screen);
  RenderTexture* rt = render();
  ASSERT_NE(rt, nullptr);
  const bool short1 = c.stones < 2, short2 = c.books < 5;
  for (int i = 1; i <= 2; ++i) {
    const std::string n = std::to_string(i);
    // A figure is drawn in many shades; a plate is its fill and its border.
    const Rect picture = box(root, "evo_item_" + n);
    ASSERT_GT(picture.size.width, 20) << n;
    EXPECT_GT(colours(rt, picture).size(), 12u) << "item " << n << " is a drawn figure";
    // The frame shows around the figure, in the corners of the picture.
    const Color4B corner = pixel(rt, picture.getMinX() + 2, picture.getMinY() + 2);
    const Rect frame = box(root, "evo_item_bg_button_" + n);
    const Color4B frameColour = pixel(rt, frame.getMinX() + 6, frame.getMidY());
    EXPECT_TRUE(corner.r == frameColour.r && corner.g == frameColour.g && corner.b == frameColour.b)
        << "item " << n << ": its picture's ground is clear";
    // The buy button's plate, off its "+": green while short, grey when held.
    auto* add = dynamic_cast<ui::Button*>(ui::Helper::seekWidgetByName(root, "evo_add_button" + n));
    ASSERT_NE(add, nullptr);
    const bool isShort = i == 1 ? short1 : short2;
    EXPECT_EQ(add->isTouchEnabled(), isShort) << n;
    const Rect plate = worldBox(add);
    const Color4B p = pixel(rt, plate.getMidX() - plate.size.width * 0.3f, plate.getMidY() - plate.size.height * 0.1f);
    const bool green = p.g > p.r + 40 && p.g > p.b + 40;
    const bool grey = std::abs(p.r - p.g) < 16 && std::abs(p.g - p.b) < 16;
    EXPECT_EQ(green, isShort) << "button " << n << " (" << int(p.r) << "," << int(p.g) << "," << int(p.b) << ")";
    EXPECT_EQ(grey, !isShort) << "button " << n << " (" << int(p.r) << "," << int(p.g) << "," << int(p.b) << ")";
  }
  screenshot(std::string("evolution_items_") + c.name);
}

INSTANTIATE_TEST_SUITE_P(EvolutionPictures, ItemsAndBuyButtons,
                         ::testing::Values(HoldCase{"none_held", 0, 0}, HoldCase{"stones_held", 2, 1},
                                           HoldCase{"all_held", 3, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EvolutionPictures, BurstLightsTheCardBeforeThenTheCardAfter) {
  EvolutionLayer* screen = openWithCards();
  ASSERT_NE(screen, nullptr);
  settle();
  ui::Widget* root = rootOf(screen);
  const Rect before = box(root, "evo_card_button1"), after = box(root, "evo_card_button2");
  screen->onReceiveEvoMsg(evolved());
  Node* burst = screen->getChildByTag(EvolutionLayer::kAnimationTag);
  ASSERT_NE(burst, nullptr);
  // The light the burst adds over each card at a point of its play.
  auto lit = [&](int frames, const char* shot) {
    step(frames, 1.0f / 30);
    RenderTexture* with = render();
    screenshot(shot);
    burst->setVisible(false);
    RenderTexture* without = render();
    burst->setVisible(true);
    const int area = static_cast<int>(before.size.width * before.size.height);
    return std::make_pair(changed(with, without, before) * 100 / area, changed(with, without, after) * 100 / area);
  };
  const auto flare = lit(8, "evolution_burst_before");
  lit(9, "evolution_burst_star");
  EXPECT_GE(flare.first, 25) << "the card before lights up";
  EXPECT_LE(flare.second, 5) << "the card after is not shown yet";
  const auto arrival = lit(13, "evolution_burst_after");
  EXPECT_GE(arrival.second, 25) << "the card after bursts into light";
  step(30, 1.0f / 30);
  EXPECT_FALSE(screen->isAnimating()) << "played once, it is gone";
}

// Where the burst's light falls: the middle of the pixels it changes around
// each card, against the card's middle, in every resolution class.
class BurstPlace : public EvolutionPictures, public ::testing::WithParamInterface<ResolutionClass> {
 protected:
  int resolutionClass() const override { return GetParam().type; }
  // The middle of the pixels that differ between the two drawings inside r.
  static Vec2 middleOfChange(RenderTexture* a, RenderTexture* b, const Rect& r) {
    double sx = 0, sy = 0;
    int n = 0;
    for (float y = r.getMinY(); y < r.getMaxY(); y += 1)
      for (float x = r.getMinX(); x < r.getMaxX(); x += 1) {
        const Color4B p = pixel(a, x, y), q = pixel(b, x, y);
        if (p.r == q.r && p.g == q.g && p.b == q.b) continue;
        sx += x + 0.5, sy += y + 0.5, ++n;
      }
    return n ? Vec2(static_cast<float>(sx / n), static_cast<float>(sy / n)) : Vec2(-1, -1);
  }
};

TEST_P(BurstPlace, CentredOnTheCards) {
  ASSERT_EQ(Director::getInstance()->getWinSize().width, UIUtil::getDesignSize(GetParam().type).width);
  EvolutionLayer* screen = openWithCards();
  ASSERT_NE(screen, nullptr);
  settle();
  ui::Widget* root = rootOf(screen);
  screen->onReceiveEvoMsg(evolved());
  Node* burst = screen->getChildByTag(EvolutionLayer::kAnimationTag);
  ASSERT_NE(burst, nullptr);
  struct Moment {
    const char* card;
    int frames;  // after the previous moment
  };
  // The card before at its flare's peak, the card after as its light opens.
  for (Moment m : {Moment{"evo_card_button1", 8}, Moment{"evo_card_button2", 22}}) {
    SCOPED_TRACE(m.card);
    step(m.frames, 1.0f / 30);
    RenderTexture* with = render();
    burst->setVisible(false);
    RenderTexture* without = render();
    burst->setVisible(true);
    const Rect card = box(root, m.card);
    ASSERT_GT(card.size.width, 20);
    // The card and a band around it: the halo reaches past the card's edges.
    const Rect around(card.getMinX() - 40, card.getMinY() - 40, card.size.width + 80, card.size.height + 80);
    const Vec2 lit = middleOfChange(with, without, around);
    EXPECT_NEAR(lit.x, card.getMidX(), 3) << "the light's middle across";
    EXPECT_NEAR(lit.y, card.getMidY(), 3) << "the light's middle up";
  }
  screenshot(std::string("evolution_burst_place_") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Classes, BurstPlace, resolutionClasses(), resolutionClassName);

// The upgrade screen's empty slot: a hollow (darker, see-through) inside a
// light rim, with a light plus across its middle; no plain disc.
TEST(GrowthPictures, EmptyUpgradeSlotIsAHollowWithAPlus) {
  Image picture;
  ASSERT_TRUE(picture.initWithImageFile(binaryDir() + "/assets/UI/upgrade_960/slot_add.png"));
  const int w = picture.getWidth(), h = picture.getHeight();
  auto at = [&](float u, float v) {
    const unsigned char* p = &picture.getData()[(static_cast<size_t>(v * h) * w + static_cast<size_t>(u * w)) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
  };
  auto light = [](Color4B c) { return c.a == 255 && c.r > 200 && c.g > 200 && c.b > 200; };
  EXPECT_EQ(at(0.01f, 0.01f).a, 0) << "a rounded corner";
  EXPECT_TRUE(light(at(0.5f, 0.5f))) << "the plus's middle";
  EXPECT_TRUE(light(at(0.5f, 0.3f))) << "the plus's upper arm";
  EXPECT_TRUE(light(at(0.3f, 0.5f))) << "the plus's left arm";
  EXPECT_TRUE(light(at(0.5f, 0.03f))) << "the rim";
  for (auto [u, v] : {std::pair{0.25f, 0.25f}, std::pair{0.75f, 0.75f}}) {
    const Color4B hollow = at(u, v);
    EXPECT_GT(hollow.a, 0) << "the hollow at " << u << ", " << v;
    EXPECT_LT(hollow.a, 200) << "the slot under it shows through at " << u << ", " << v;
    EXPECT_LT(hollow.r + hollow.g + hollow.b, 150) << "the hollow is dark at " << u << ", " << v;
  }
}

}  // namespace
