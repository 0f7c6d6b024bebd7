// The card and shop screens laid out in every resolution class, against the
// stand-in game server's sample player: every widget that draws stays inside
// the window, tab captions stay on their plates, and each screen is kept as a
// picture to look at. Cases:
//   CollectionLayout.ScreensStayInsideTheWindow   the card list, the card
//                       detail page over it (its skill names off their icons,
//                       its source inside its frame), the shop's draw tab (its
//                       panels' top rows off their borders) and a draw's
//                       result, the secret shop, upgrade, evolution, fragments
//                       (the draw result and the fragments on their own colour
//                       out to the window's edges),
//                       the book and the deck editor, at 960, 1136 and 1024 wide;
//                       nothing of the secret shop's refresh row across its
//                       frame and its cost icon clear of both texts, the
//                       fragment counter's icons apart and its tabs' red dots off
//                       their captions, the deck
//                       editor's captain skill box clear of its cards
//   CollectionLayout.VipListRunsDownToItsMargin   the shop's VIP tab: its
//                       header stays by the tabs, its list runs from under
//                       the header down to 20 above the window's bottom
//                       (longer in the 768 tall window), the table filling it
#include <string>

#include "ShopFixture.h"
#include "app/UIDataSharer.h"
#include "app/UIUtil.h"
#include "app/BaseLayer.h"
#include "battle/BattleCardView.h"
#include "battle/CardGroupEditLayer.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/GameData.h"
#include "data/model/Shops.h"
#include "engine/Array.h"
#include "engine/Director.h"
#include "engine/RenderTexture.h"
#include "engine/TableView.h"
#include "engine/ui/Layout.h"
#include "engine/Sprite.h"
#include "engine/ui/ImageView.h"
#include "screens/cards/CardDetailLayer.h"
#include "screens/cards/CardDetailSkillInfoView.h"
#include "screens/cards/CardSetLayer.h"
#include "screens/cards/DrawCardResultView.h"
#include "screens/cards/QuestGainCardPopUp.h"
#include "screens/shop/SecretShopLayer.h"
#include "screens/shop/ShopLayer.h"
#include "support/WindowCover.h"
#include "support/WindowLayout.h"

using namespace engine;

namespace zr::test {
namespace {

class CollectionLayout : public ShopTest, public ::testing::WithParamInterface<ResolutionClass> {
 protected:
  int resolutionClass() const override { return GetParam().type; }

  // Every visible widget that draws (plain layouts are only holders) under
  // `root` lies inside the window.
  static void expectInsideWindow(Node* root, const std::string& screen) {
    InsideWindowRule drawn;
    drawn.skipHolders = true;
    drawn.slack = 1;
    zr::test::expectInsideWindow(root, screen, drawn);
  }
  static Rect boxOf(ui::Widget* w) {
    const auto [lo, hi] = windowBox(w);
    return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
  }
  // The named widgets under `root` lie wholly inside or wholly outside the
  // picture `frame`, none across its border.
  static void expectClearOfBorder(Node* root, const char* frame, std::initializer_list<const char*> names) {
    ui::Widget* f = in(root, frame);
    if (!f) return;
    const Rect border = boxOf(f);
    for (const char* name : names) {
      ui::Widget* w = in(root, name);
      if (!w || !w->isVisible()) continue;
      const Rect box = boxOf(w), shared = box.intersection(border);
      const float area = std::max(0.f, shared.size.width) * std::max(0.f, shared.size.height);
      EXPECT_TRUE(area <= 0 || area >= box.size.width * box.size.height - 1) << name << " across " << frame;
    }
  }
  // Two named widgets under `root` share no area.
  static void expectApart(Node* root, const char* a, const char* b) {
    ui::Widget* wa = in(root, a);
    ui::Widget* wb = in(root, b);
    if (!wa || !wb) return;
    const Rect shared = boxOf(wa).intersection(boxOf(wb));
    EXPECT_FALSE(shared.size.width > 0 && shared.size.height > 0) << a << " over " << b;
  }
  static bool shareArea(const Rect& a, const Rect& b) {
    const Rect shared = a.intersection(b);
    return shared.size.width > 0 && shared.size.height > 0;
  }
  // The card detail's texts keep off the pictures they belong to: each skill
  // tile's name below its icon and border (an icon larger than its border
  // would put its edge under the name) and over its level; the card's source
  // inside the page's frame, clear of its border and rounded corners, and of
  // the story above it, in a colour that stands out from the page.
  static void expectDetailTextsClear(Node* popups) {
    CardDetailLayer* page = nullptr;
    for (Node* n : popups->getChildren())
      if (!page) page = dynamic_cast<CardDetailLayer*>(n);
    ASSERT_NE(page, nullptr);
    int tiles = 0;
    for (int type = 1; type <= CardDetailLayer::kSkillTiles; ++type) {
      CardDetailSkillInfoView* tile = page->getSkillTile(type);
      if (!tile || !tile->isVisible()) continue;
      ++tiles;
      const Rect name = boxOf(tile->getNameLabel());
      const auto [iconLo, iconHi] = windowBox(tile->getIcon(), tile->getIcon()->getContentSize());
      const Rect icon(iconLo.x, iconLo.y, iconHi.x - iconLo.x, iconHi.y - iconLo.y);
      EXPECT_FALSE(shareArea(name, icon)) << "skill " << type << ": name on the icon";
      EXPECT_FALSE(shareArea(name, boxOf(tile->getBorderImg()))) << "skill " << type << ": name on the border";
      if (tile->getLevelLabel()->isVisible()) {
        EXPECT_FALSE(shareArea(name, boxOf(tile->getLevelLabel()))) << "skill " << type << ": name on the level";
      }
    }
    EXPECT_GE(tiles, 2) << "the sample card shows its skills";
    ui::Widget* source = in(page, "card_drop_label");
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->isVisible());
    const Rect box = boxOf(source), frame = boxOf(in(page, "bg"));
    constexpr float kFrameEdge = 6;
    EXPECT_GE(box.getMinX(), frame.getMinX() + kFrameEdge);
    EXPECT_LE(box.getMaxX(), frame.getMaxX() - kFrameEdge);
    EXPECT_GE(box.getMinY(), frame.getMinY() + kFrameEdge) << "the source on the frame's bottom edge";
    EXPECT_LE(box.getMaxY(), frame.getMaxY() - kFrameEdge);
    EXPECT_FALSE(shareArea(box, boxOf(in(page, "card_desc_scroll")))) << "the source on the story";
    auto* sourceText = dynamic_cast<ui::Label*>(source);
    RenderTexture* drawn = drawRunningScene();
    ASSERT_TRUE(sourceText && drawn);
    EXPECT_GE(contrastBeside(drawn, sourceText), 3) << "the source stands out from the page";
  }
  static std::string shotAtWindow(const std::string& name) {
    std::string folder = binaryDir() + "/test-output/shop/";
    FileUtils::getInstance()->createDirectory(folder);
    const Size win = Director::getInstance()->getWinSize();
    RenderTexture* rt = RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (!rt) return std::string();
    rt->beginWithClear(0.1f, 0.1f, 0.1f, 1);
    Director::getInstance()->getRunningScene()->visit();
    rt->end();
    std::string path = folder + name + ".png";
    return rt->saveToFile(path) ? path : std::string();
  }
  std::string named(const char* screen) const { return std::string("layout_") + screen + "_" + GetParam().name; }
};

TEST_P(CollectionLayout, ScreensStayInsideTheWindow) {
  ASSERT_EQ(Director::getInstance()->getWinSize().width, UIUtil::getDesignSize(GetParam().type).width);

  CardSetLayer* list = open<CardSetLayer>(kGameStateCardSet, 0);
  ASSERT_NE(list, nullptr);
  frames(5);
  expectInsideWindow(list, "card list");
  expectTabCaptionsOnPlates(list, "card list");
  shotAtWindow(named("cardset"));

  CardData* card = GetGameData()->getCardBagData()->getCardByUid(list->getListedCards().front()->getUid());
  ASSERT_NE(card, nullptr);
  game->showCardDetail(card, 1);
  frames(20);
  expectInsideWindow(game->getPopUpLayer(), "card detail");
  expectDetailTextsClear(game->getPopUpLayer());
  shotAtWindow(named("carddetail"));

  game->showShop(0, false);
  frames(10);
  auto* shop = dynamic_cast<ShopLayer*>(game->layerByType(kGameStateShop, 0));
  ASSERT_NE(shop, nullptr);
  expectInsideWindow(shop, "shop");
  expectTabCaptionsOnPlates(shop, "shop");
  // The draw panels' top rows, the rare-card count and the friend-point title, on their plates.
  expectClearOfBorder(shop, "gem_draw_bg", {"gem_draw_tip_img", "gem_draw_tip"});
  expectClearOfBorder(shop, "coin_draw_bg", {"coin_draw_title"});
  shotAtWindow(named("shop"));
  // The free single draw, its result laid inside the shop once revealed.
  tapIn(shop, "gem_one_draw_btn");
  ASSERT_TRUE(until([&] { return shop->getResultShowCount() == 1; }));
  auto* result = dynamic_cast<DrawCardResultView*>(game->layerByType(kGameStateDrawCardResult, 0));
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(until([&] {
    for (Node* n : game->getPopUpLayer()->getChildren()) {
      // A good card's dialog holds the reveal until it closes.
      auto* d = dynamic_cast<QuestGainCardPopUp*>(n);
      if (d && !d->isHiding()) d->hideAnimation();
    }
    return !result->isRevealing();
  }));
  frames(2);
  expectInsideWindow(result, "draw result");
  expectPlainBackground(in(result, "panel"), "draw result");
  shotAtWindow(named("drawresult"));
  result->onReturnTouched(nullptr, ui::TOUCH_EVENT_ENDED);
  game->hideShop();
  frames(2);

  SecretShopLayer* secret = open<SecretShopLayer>(kGameStateSecretShop, 1);
  ASSERT_NE(secret, nullptr);
  EXPECT_TRUE(until([] { return GetGameData()->getShops()->getShopByType(1) != nullptr; }));
  frames(2);
  expectInsideWindow(secret, "secret shop");
  expectClearOfBorder(secret, "shop_frame",
                      {"refresh_btn", "timer_title", "timer_value", "cost_title", "cost_img", "cost_value", "free_num"});
  // The paid refresh's row: title, icon, value, left to right with room between.
  ui::Widget* costTitle = in(secret, "cost_title");
  ui::Widget* costIcon = in(secret, "cost_img");
  ui::Widget* costValue = in(secret, "cost_value");
  ASSERT_TRUE(costTitle && costIcon && costValue);
  ASSERT_TRUE(costIcon->isVisible()) << "the sample shop's refresh costs gems";
  EXPECT_GE(boxOf(costIcon).getMinX() - boxOf(costTitle).getMaxX(), 4) << "icon against its title";
  EXPECT_GE(boxOf(costValue).getMinX() - boxOf(costIcon).getMaxX(), 4) << "icon against the cost";
  shotAtWindow(named("secretshop"));

  // The growth screens with the first listed card chosen, the fragments and the book.
  UIDataSharer::getInstance()->setUpgradeMainCardId(card->getUid());
  UIDataSharer::getInstance()->setEvoMainCardId(card->getUid());
  struct Screen {
    int state;
    const char* name;
  };
  for (const Screen& s : {Screen{kGameStateUpgrade, "upgrade"}, Screen{kGameStateEvolution, "evolution"},
                          Screen{kGameStateFragment, "fragment"}, Screen{kGameStateBook, "book"}}) {
    BaseLayer* screen = open<BaseLayer>(s.state, 0);
    ASSERT_NE(screen, nullptr) << s.name;
    frames(10);
    expectInsideWindow(screen, s.name);
    expectTabCaptionsOnPlates(screen, s.name);
    if (s.state == kGameStateFragment) {
      expectPlainBackground(in(screen, "root"), s.name);
      // The universal pieces' icon, its help button and the count side by side.
      expectApart(screen, "frag_image", "frag_help_btn");
      expectApart(screen, "frag_help_btn", "my_value");
      // The red dots by the fragment tabs keep off their captions all
      // through their jump (a second, then two at rest).
      for (int frame = 0; frame < 90 && !HasFailure(); ++frame) {
        expectApart(screen, "notice_img0", "tag_label1");
        expectApart(screen, "notice_img1", "tag_label2");
        frames(1);
      }
    }
    shotAtWindow(named(s.name));
  }

  CardGroupEditLayer* editor = open<CardGroupEditLayer>(kGameStateCardGroupEdit, 0);
  ASSERT_NE(editor, nullptr);
  frames(10);
  ASSERT_NE(find(editor, "BattleUIView"), nullptr);
  expectInsideWindow(find(editor, "BattleUIView"), "deck editor");
  // The captain's skill box shows and covers none of the placed cards.
  ui::Widget* skills = in(editor, "skill_bg");
  ASSERT_NE(skills, nullptr);
  EXPECT_TRUE(skills->isVisible()) << "the sample captain has a captain skill";
  ASSERT_GT(editor->getOnFieldCardViews()->count(), 0u);
  for (Ref* r : *editor->getOnFieldCardViews()) {
    auto* view = dynamic_cast<BattleCardView*>(r);
    ASSERT_NE(view, nullptr);
    const Rect shared = boxOf(skills).intersection(boxOf(view));
    EXPECT_FALSE(shared.size.width > 0 && shared.size.height > 0) << "skill box over the card at " << view->getTag();
  }
  shotAtWindow(named("cardgroup"));
}

TEST_P(CollectionLayout, VipListRunsDownToItsMargin) {
  open<BaseLayer>(kGameStateTown);
  game->showShop(kShopTabVip, false);
  frames(10);
  auto* shop = dynamic_cast<ShopLayer*>(game->layerByType(kGameStateShop, kShopTabVip));
  ASSERT_NE(shop, nullptr);
  const Size win = Director::getInstance()->getWinSize();
  // The centred content moves by half the window's growth.
  const float dx = (win.width - 960) / 2, dy = (win.height - 640) / 2;

  // The header keeps its 960 design's place beside the tabs.
  const struct {
    const char* name;
    float x, y;  // centre in the 960 design's window
  } header[] = {{"vip_title", 59, 498}, {"vip_bar_bg", 339, 498}, {"vip_desc_label", 609, 498},
                {"vip_iap_btn", 849, 498}, {"tag_button0", 250, 548}};
  for (const auto& h : header) {
    ui::Widget* w = in(shop, h.name);
    ASSERT_NE(w, nullptr) << h.name;
    const auto [lo, hi] = windowBox(w);
    EXPECT_NEAR((lo.x + hi.x) / 2, h.x + dx, 0.5f) << h.name;
    EXPECT_NEAR((lo.y + hi.y) / 2, h.y + dy, 0.5f) << h.name;
  }
  // The list keeps the design's margin to the window's bottom and its top
  // under the header.
  ui::Widget* box = in(shop, "vip_tableview_container");
  ASSERT_NE(box, nullptr);
  const auto [b0, b1] = windowBox(box);
  EXPECT_NEAR(b0.x, 9 + dx, 0.5f);
  EXPECT_NEAR(b0.y, 20, 0.5f);
  EXPECT_NEAR(b1.y, 460 + dy, 0.5f);
  EXPECT_LE(b1.y, windowBox(in(shop, "vip_bar_bg")).first.y);
  // The table shown is as tall as the list.
  TableView* table = shop->getVipTable();
  ASSERT_NE(table, nullptr);
  const auto [t0, t1] = windowBox(table, table->getViewSize());
  EXPECT_NEAR(t0.y, b0.y, 0.5f);
  EXPECT_NEAR(t1.y, b1.y, 0.5f);
  expectInsideWindow(shop, "vip tab");
  shotAtWindow(named("vip"));
}

INSTANTIATE_TEST_SUITE_P(Classes, CollectionLayout,
                         resolutionClasses(),
                         resolutionClassName);

}  // namespace
}  // namespace zr::test
