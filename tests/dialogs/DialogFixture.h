// A running scene with the two dialog layers of the game scene, a recording
// scene host, the built sample assets on the search path, texts of our own,
// taps on widgets by name and screenshots into the build's test output.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/BaseLayer.h"
#include "app/ScreenHost.h"
#include "app/UIUtil.h"
#include "app/util/LocalizationUtil.h"
#include "engine/Dictionary.h"
#include "engine/FileUtils.h"
#include "engine/PlistReader.h"
#include "engine/RenderTexture.h"
#include "engine/String.h"
#include "engine/ui/Helper.h"
#include "engine/ui/TouchGroup.h"
#include "engine/ui/Widget.h"
#include "ui/UiFixture.h"

namespace zr::test {

class RecordingHost : public ScreenHost {
 public:
  void checkIfHasCompleteMainQuest() override {}
  void disableTouchProtection(const std::string& key) override {}
  engine::Node* getPopUpLayer() override { return popUpLayer; }
  engine::Node* getTopPopUpLayer() override { return topPopUpLayer; }
  void showMsg(const std::string& text) override { toasts.push_back(text); }
  void showShop(int tab, bool animated) override { shops.emplace_back(tab, animated); }
  void setNextState(int state, int subState) override { states.emplace_back(state, subState); }
  void onCheckRankChange() override { ++rankChecks; }

  engine::ui::TouchGroup* popUpLayer = nullptr;
  engine::ui::TouchGroup* topPopUpLayer = nullptr;
  std::vector<std::string> toasts;
  std::vector<std::pair<int, bool>> shops;
  std::vector<std::pair<int, int>> states;
  int rankChecks = 0;
};

class DialogTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    engine::FileUtils::getInstance()->setSearchPaths({workDir() + "/", binaryDir() + "/assets/"});
    UIUtil::setUIFileResourceType(kUIFileResourceType960);
    host.popUpLayer = engine::ui::TouchGroup::create();
    host.popUpLayer->setTouchPriority(-70);
    scene->addChild(host.popUpLayer, 70);
    host.topPopUpLayer = engine::ui::TouchGroup::create();
    host.topPopUpLayer->setTouchPriority(-100);
    scene->addChild(host.topPopUpLayer, 100);
    BaseLayer::setScreenHost(&host);
    texts = engine::Dictionary::create();
    texts->retain();
    LocalizationUtil::getInstance()->setTable(texts);
  }
  void TearDown() override {
    BaseLayer::setScreenHost(nullptr);
    LocalizationUtil::getInstance()->setTable(nullptr);
    texts->release();
    UiTest::TearDown();
    EXPECT_TRUE(missing.empty()) << missing.front().second;
  }
  void setText(const std::string& key, const std::string& text) {
    texts->setObject(engine::String::create(text), key);
    LocalizationUtil::getInstance()->setTable(texts);
  }
  // The game's sample texts (the plain source of the localisation asset)
  // in place of the test's own; setText still adds to them.
  void useSampleTexts() {
    std::string path = sourceDir() + "/assets/loc/zh-Hans.plist";
    std::string bytes = engine::FileUtils::getInstance()->getStringFromFile(path);
    engine::Dictionary* sample = engine::PlistReader::dictionaryFromBuffer(bytes.data(), bytes.size());
    ASSERT_NE(sample, nullptr);
    sample->retain();
    texts->release();
    texts = sample;
    LocalizationUtil::getInstance()->setTable(texts);
  }
  // A tap at the centre of a named widget of a dialog (the frame is stepped
  // first, so world positions are current).
  void tapWidget(engine::ui::Widget* root, const std::string& name) {
    step(1, 0);
    engine::ui::Widget* w = engine::ui::Helper::seekWidgetByName(root, name);
    ASSERT_NE(w, nullptr) << name;
    const engine::Size& s = w->getSize();
    engine::Vec2 at = w->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
    tap(at);
  }
  // The running scene into <build>/test-output/dialogs/<name>.png.
  static std::string screenshot(const std::string& name) {
    std::string folder = binaryDir() + "/test-output/dialogs/";
    engine::FileUtils::getInstance()->createDirectory(folder);
    engine::RenderTexture* rt = engine::RenderTexture::create(960, 640);
    if (!rt) return std::string();
    rt->beginWithClear(0.15f, 0.2f, 0.3f, 1);
    engine::Director::getInstance()->getRunningScene()->visit();
    rt->end();
    std::string path = folder + name + ".png";
    return rt->saveToFile(path) ? path : std::string();
  }

  // A full-window layout without "popup_panel" under the test's folder.
  static void writeLayout(const std::string& file) {
    const char* json =
        "{\"version\":1,\"root\":{\"kind\":\"Layout\",\"name\":\"root\",\"size\":[960,640],"
        "\"children\":[{\"kind\":\"Layout\",\"name\":\"plain\",\"size\":[960,640]}]}}";
    std::string path = workDir() + "/" + file;
    engine::FileUtils::getInstance()->createDirectory(path.substr(0, path.rfind('/')));
    engine::FileUtils::getInstance()->writeFileAtomically(path, json, std::strlen(json));
  }

  RecordingHost host;
  engine::Dictionary* texts = nullptr;
};

}  // namespace zr::test
