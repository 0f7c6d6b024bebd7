// The game scene's shared dialogs in every resolution class, with the
// game's own texts: the disconnect and reconnect alerts, a cost alert, the
// main menu and a long toast. Each panel lies inside the window, its shown
// buttons and the ink of its texts inside the panel, and no two buttons on
// each other. Screenshots into <build>/test-output/dialogs/.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "SampleTables.h"
#include "app/GameScene.h"
#include "app/dialogs/CommonPopUpView.h"
#include "app/dialogs/ReconnectPopup.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/TextScramble.h"
#include "data/model/GameData.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/LabelTTF.h"
#include "engine/PlistReader.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "support/WindowLayout.h"
#include "ui/UiFixture.h"

using namespace engine;

namespace zr::test {
namespace {

using Box = std::pair<Vec2, Vec2>;

// Both boxes are lower-left and upper-right corners, in that order. The slack absorbs rounding
// from scaled positions: against a panel ending at x = 960, a button ending at 960.4 still passes
// and one ending at 960.6 fails.
bool inside(const Box& inner, const Box& outer, float slack = 0.5f) {
  return inner.first.x >= outer.first.x - slack && inner.first.y >= outer.first.y - slack &&
         inner.second.x <= outer.second.x + slack && inner.second.y <= outer.second.y + slack;
}

// The comparisons are strict, so boxes that only share an edge do not overlap: a button ending at
// x = 100 and another starting at x = 100 count as apart.
bool overlap(const Box& a, const Box& b) {
  return a.first.x < b.second.x && b.first.x < a.second.x && a.first.y < b.second.y && b.first.y < a.second.y;
}

// The window box of what a text label draws (its texture, not its box).
Box inkBox(ui::Label* label) {
  // The size comes from the renderer inside the label, so a text drawn larger than its widget is
  // still measured in full.
  Size drawn = label->getVirtualRenderer()->getContentSize();
  Node* r = label->getVirtualRenderer();
  Vec2 lo = r->convertToWorldSpace(Vec2(0, 0));
  Vec2 hi = r->convertToWorldSpace(Vec2(drawn.width, drawn.height));
  // A negative scale in a parent would swap the two corners, and inside() gives wrong answers on
  // unordered ones, so they are sorted here for each axis.
  return {Vec2(std::min(lo.x, hi.x), std::min(lo.y, hi.y)), Vec2(std::max(lo.x, hi.x), std::max(lo.y, hi.y))};
}

// Runs each test once per resolution class, on a real GameScene brought to its idle login state.
// The resource type, the text table, the game data and the scene are global, so TearDown has to
// put them back for the suites that follow.
class SharedDialogsLayout : public UiTest, public ::testing::WithParamInterface<ResolutionClass> {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    UIUtil::setUIFileResourceType(GetParam().type);
    const Size design = UIUtil::getDesignSize(GetParam().type);
    Director* d = Director::getInstance();
    // Frame and design size are equal, so ExactFit scales by 1 on both axes and one layout unit is
    // one pixel in the checks and the pictures.
    d->getOpenGLView()->setFrameSize(design.width, design.height);
    d->getOpenGLView()->setDesignResolutionSize(design.width, design.height, ResolutionPolicy::ExactFit);
    FileUtils::getInstance()->setSearchPaths({workDir() + "/", binaryDir() + "/assets/"});
    // The game's own texts: their lengths are what must fit.
    std::string bytes = FileUtils::getInstance()->getStringFromFile(sourceDir() + "/assets/loc/zh-Hans.plist");
    texts = PlistReader::dictionaryFromBuffer(bytes.data(), bytes.size());
    ASSERT_NE(texts, nullptr);
    // The fixture holds its own reference because many frames are stepped before the test ends;
    // TearDown gives it back.
    texts->retain();
    LocalizationUtil::getInstance()->setTable(texts);
    loadSampleTables();
    // Emptied before the scene is created, so the scene never starts on data that an earlier test
    // left behind.
    GetGameData()->reset();
    TextScramble::installHook();
    game = GameScene::getInstance();
    ASSERT_NE(game, nullptr);
    d->replaceScene(game);
    // Login alone is not enough: a running fade or a queued next state would still change the
    // screen under the test. The cap of 600 frames, 20 simulated seconds at 1/30 each, keeps a
    // scene that does not settle from hanging the run.
    for (int i = 0; i < 600 && (game->m_currentState != kGameStateLogin || game->getFadeState() != kFadeStateIdle ||
                                game->getNextState() != kGameStateNone);
         ++i) {
      step(1, 1.0f / 30);
    }
    step(10, 1.0f / 30);
  }
  // The scene goes first, while its data and texts still exist, and the table is detached before
  // the dictionary is released. This also runs when an assertion stopped SetUp early, hence the
  // null check on the texts.
  void TearDown() override {
    GameScene::destroyInstanceForTests();
    GetGameData()->reset();
    LocalizationUtil::getInstance()->setTable(nullptr);
    if (texts) texts->release();
    UIUtil::setUIFileResourceType(kUIFileResourceType960);
    UiTest::TearDown();
  }
  static const char* loc(const char* key) { return LocalizationUtil::getInstance()->getDataByKey(key); }

  // The panel inside the window; its shown buttons and the ink of its
  // texts inside it; buttons apart.
  void expectLaidOut(PopUpAnimationLayer* dialog, const std::string& what) {
    // A failed ASSERT leaves only this helper, so the calling test goes on with its next step.
    ASSERT_NE(dialog, nullptr) << what;
    step(20, 1.0f / 30);  // the pop-in animation ends at full scale
    ui::Widget* panel = dialog->getPopupPanel();
    ASSERT_NE(panel, nullptr) << what;
    const Size win = Director::getInstance()->getWinSize();
    const Box panelBox = windowBox(panel);
    EXPECT_TRUE(inside(panelBox, {Vec2(0, 0), Vec2(win.width, win.height)})) << what << ": panel off the window";
    // Filled during the walk. Each button is compared with those found before it, so every pair is
    // tested once: three buttons give three comparisons.
    std::vector<std::pair<std::string, Box>> buttons;
    std::function<void(Node*)> walk = [&](Node* n) {
      for (Node* child : n->getChildren()) {
        // Skipping here also skips the whole subtree, as a visible child of a hidden node is not
        // drawn either.
        if (!child->isVisible()) continue;
        if (auto* button = dynamic_cast<ui::Button*>(child)) {
          Box b = windowBox(button);
          EXPECT_TRUE(inside(b, panelBox)) << what << ": button " << button->getName() << " off the panel";
          for (const auto& [name, other] : buttons) {
            EXPECT_FALSE(overlap(b, other)) << what << ": " << button->getName() << " on " << name;
          }
          buttons.emplace_back(button->getName(), b);
        }
        // An empty label draws nothing, so its position does not matter.
        if (auto* label = dynamic_cast<ui::Label*>(child); label && !label->getStringValue().empty()) {
          Box ink = inkBox(label);
          EXPECT_TRUE(inside(ink, panelBox)) << what << ": text " << label->getName() << " off the panel: "
                                             << label->getStringValue();
        }
        // The walk goes on into buttons and labels too, so a text placed inside a button is held
        // to the panel as well.
        walk(child);
      }
    };
    walk(panel);
  }
  // Draws the running scene off screen at window size. The class name ends the file name, so the
  // pictures of the different classes do not overwrite each other.
  void picture(const std::string& name) {
    const Size win = Director::getInstance()->getWinSize();
    std::string folder = binaryDir() + "/test-output/dialogs/";
    FileUtils::getInstance()->createDirectory(folder);
    RenderTexture* rt = RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    ASSERT_NE(rt, nullptr);
    rt->beginWithClear(0.15f, 0.2f, 0.3f, 1);
    Director::getInstance()->getRunningScene()->visit();
    rt->end();
    EXPECT_TRUE(rt->saveToFile(folder + name + "_" + GetParam().name + ".png"));
  }
  // The dialog pointer must not be used after this call, since the parent may have held the last
  // reference.
  void close(PopUpAnimationLayer* dialog) {
    dialog->removeFromParentAndCleanup(true);
    step(2, 1.0f / 30);
  }

  GameScene* game = nullptr;
  Dictionary* texts = nullptr;
};

// The dialogs share one scene and are shown one after another; each is taken down before the next,
// so that the checks and pictures see it alone.
TEST_P(SharedDialogsLayout, AlertsMenuAndToastFitTheWindow) {
  game->showDisconnectPopUp(nullptr);
  CommonPopUpView* disconnect = game->getDisconnectPopUp();
  expectLaidOut(disconnect, "disconnect");
  picture("shared_disconnect");
  game->resetDisconnect();
  step(2, 1.0f / 30);

  // The reconnect alert counting down, then ready.
  ReconnectPopup* reconnect = game->getReconnectPopup();
  ASSERT_NE(reconnect, nullptr);
  reconnect->showInParent(game->getTopPopUpLayer(), 0);
  expectLaidOut(reconnect, "reconnect counting");
  picture("shared_reconnect_countdown");
  // 150 frames at 1/30 are five seconds, on top of the 20 frames expectLaidOut has already run.
  step(150, 1.0f / 30);
  expectLaidOut(reconnect, "reconnect ready");
  close(reconnect);

  CommonPopUpView* cost = CommonPopUpView::create();
  ASSERT_NE(cost, nullptr);
  const std::string question = LocalizationUtil::getInstance()->getFormattedDataByKey("BuyStrength_Cost", 10);
  cost->setupCost(question.c_str(), 1, 50, nullptr, nullptr);
  cost->showInParent(game->getPopUpLayer(), 0);
  expectLaidOut(cost, "cost");
  picture("shared_cost");
  close(cost);

  PopUpAnimationLayer* menu = game->popupByType(kPopUpMenu);
  ASSERT_NE(menu, nullptr);
  menu->showInParent(game->getPopUpLayer(), 0);
  expectLaidOut(menu, "menu");
  picture("shared_menu");
  close(menu);

  // A toast longer than its plate widens the plate and stays in the window.
  const std::string longText = std::string(loc("DisconnectWithServer")) + loc("NetworkReconnect");
  game->showMsg(longText);
  step(1, 1.0f / 30);
  Sprite* plate = nullptr;
  // If several sprites are visible, the last child wins.
  for (Node* child : game->getMessageLayer()->getChildren())
    if (auto* s = dynamic_cast<Sprite*>(child); s && s->isVisible()) plate = s;
  ASSERT_NE(plate, nullptr);
  const Size win = Director::getInstance()->getWinSize();
  // This box is in the message layer's space, while the label corners below are in world space.
  // The two compare directly only as long as that layer sits unscaled at the window's origin.
  const Rect drawn = plate->boundingBox();
  EXPECT_GE(drawn.getMinX(), 0);
  EXPECT_LE(drawn.getMaxX(), win.width);
  for (Node* inner : plate->getChildren()) {
    if (auto* label = dynamic_cast<LabelTTF*>(inner)) {
      Vec2 lo = label->convertToWorldSpace(Vec2(0, 0));
      Vec2 hi = label->convertToWorldSpace(Vec2(label->getContentSize().width, label->getContentSize().height));
      EXPECT_GE(lo.x, drawn.getMinX());
      EXPECT_LE(hi.x, drawn.getMaxX());
    }
  }
  picture("shared_toast");
}

INSTANTIATE_TEST_SUITE_P(Classes, SharedDialogsLayout, resolutionClasses(), resolutionClassName);

}  // namespace
}  // namespace zr::test
