// What the evolution screen draws, looked at in its rendering: the recipe's
// items as figures on their quality frames (not plain plates), the buy
// buttons green while an item is short and grey once it is held in full,
// and the evolution burst lighting the card before and then the card after,
// gone once played.
// Cases: EvolutionPictures.ItemsAndBuyButtons/{none_held,stones_held,all_held},
// EvolutionPictures.BurstLightsTheCardBeforeThenTheCardAfter.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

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

using namespace engine;
using namespace zr::test;

namespace {

constexpr int kStone = 2001, kBook = 1002;  // the first recipe's items: 2 and 5

class EvolutionPictures : public CardsTest {
 protected:
  void SetUp() override {
    CardsTest::SetUp();
    loadText(*GetEvoConfig(), sampleTable("evolution.txt"));
    NetManager::getInstance()->reset();
    startScene();
  }
  EvolutionLayer* openWithCards() {
    own(1, 11001, 30);
    own(2, 40102);
    sharer()->setEvoMainCardId(1);
    sharer()->setEvoResourceCardId(2);
    return dynamic_cast<EvolutionLayer*>(open(kGameStateEvolution, 0));
  }
  static RenderTexture* render() {
    RenderTexture* rt = RenderTexture::create(960, 640);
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
    return rt->getRenderer()->pixelAt(static_cast<int>(x), 639 - static_cast<int>(y));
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
  Dictionary* success = Dictionary::create();
  success->setObject(Integer::create(1), "type");
  success->setObject(Integer::create(0), "status");
  Dictionary* response = Dictionary::create();
  response->setObject(String::create("0"), "code");
  success->setObject(response, "response");
  screen->onReceiveEvoMsg(success);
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

}  // namespace
