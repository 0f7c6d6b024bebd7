// The ladder screens played through the game scene against the stand-in game
// server (the hub suites' fixture), with the ladder screen opened and its
// first replies in, and screenshots into <build>/test-output/ladder/.
#pragma once
#include "HubFixture.h"
#include "app/util/LocalizationUtil.h"
#include "engine/ui/Label.h"
#include "data/model/GameData.h"
#include "data/model/LadderData.h"
#include "data/model/Records.h"
#include "engine/Array.h"
#include "screens/social/PvpLayer.h"

namespace zr::test {

class LadderTest : public HubTest {
 protected:
  static LadderData* ladder() { return GetGameData()->getLadderData(); }

  // The ladder screen on show with its opponents, standing and replays in.
  PvpLayer* openLadder() {
    mark();
    PvpLayer* pvp = open<PvpLayer>(kGameStatePvp);
    EXPECT_NE(pvp, nullptr);
    std::vector<std::string> wanted = {"gamelogic.ladderHandler.ladderInfo", "gamelogic.ladderHandler.randomEnemies"};
    EXPECT_TRUE(until([&] {
      std::vector<std::string> r = routes();
      for (const std::string& w : wanted) {
        if (std::find(r.begin(), r.end(), w) == r.end()) return false;
      }
      return ladder()->getEnemies()->count() > 0 && !game->isTouchProtected();
    }));
    frames(2);
    return pvp;
  }

  static std::string shot(const std::string& name) {
    std::string folder = binaryDir() + "/test-output/ladder/";
    engine::FileUtils::getInstance()->createDirectory(folder);
    engine::RenderTexture* rt = engine::RenderTexture::create(960, 640);
    if (!rt) return std::string();
    rt->beginWithClear(0.1f, 0.1f, 0.1f, 1);
    engine::Director::getInstance()->getRunningScene()->visit();
    rt->end();
    std::string path = folder + name + ".png";
    return rt->saveToFile(path) ? path : std::string();
  }

  static std::string text(engine::Node* root, const std::string& name) {
    auto* label = dynamic_cast<engine::ui::Label*>(find(root, name));
    return label ? label->getStringValue() : std::string("<none>");
  }
  static bool shown(engine::Node* root, const std::string& name) {
    engine::ui::Widget* w = find(root, name);
    return w && w->isVisible();
  }
  // Whether any label under the node reads the text.
  static bool hasText(engine::Node* root, const std::string& wanted) {
    if (!root) return false;
    if (auto* l = dynamic_cast<engine::ui::Label*>(root)) {
      if (l->getStringValue() == wanted) return true;
    }
    for (engine::Node* c : root->getChildren()) {
      if (hasText(c, wanted)) return true;
    }
    return false;
  }
  template <class T>
  static T* childOf(engine::Node* parent) {
    for (engine::Node* c : parent->getChildren()) {
      if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
  }
  static std::string loc(const char* key) { return LocalizationUtil::getInstance()->getDataByKey(key); }
  // The route's count among the requests since mark().
  int sent(const std::string& route) {
    std::vector<std::string> r = routes();
    return static_cast<int>(std::count(r.begin(), r.end(), route));
  }
};

}  // namespace zr::test
