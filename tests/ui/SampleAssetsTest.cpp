// The sample UI assets the build generates: every variant of the shared
// dialog layout loads with its pictures and bitmap-font labels in place.
#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "engine/FileUtils.h"
#include "engine/LabelBMFont.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/LayoutReader.h"

using namespace engine;
using zr::test::UiTest;

namespace {

// Loads each variant of the shared dialog layout from the build's asset folder and checks that the
// parts a dialog relies on are there. SetUp points the file lookup at those assets, then the one
// test body runs once per file name suffix. Widgets are fetched with requireWidget, so each name
// that is not found also lands in `missing`, which must be empty at the end.
class SampleAssets : public UiTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Set after the base SetUp, so that this list is the one in force when the test body starts.
    FileUtils::getInstance()->setSearchPaths({zr::test::binaryDir() + "/assets/"});
  }
};

TEST_P(SampleAssets, DialogLayoutLoadsWithPicturesAndFonts) {
  std::string file = std::string("UI/CommonPopUpView") + GetParam() + ".json";
  ui::Widget* root = ui::LayoutReader::getInstance()->widgetFromFile(file);
  ASSERT_NE(root, nullptr) << ui::LayoutReader::getInstance()->getLastError();
  for (const char* name : {"popup_panel", "title_label", "message_label", "custom_panel", "bg_img"}) {
    EXPECT_NE(ui::Helper::requireWidget(root, name), nullptr) << name;
  }
  for (int i = 1; i <= 3; ++i) {
    auto* button = ui::Helper::requireWidgetAs<ui::Button>(root, "button_" + std::to_string(i));
    ASSERT_NE(button, nullptr);
    EXPECT_NE(dynamic_cast<Sprite*>(button->getVirtualRenderer())->getTexture(), nullptr);
    // Searched from its own button, not from the root: "label_2" under another button would be a
    // miss.
    auto* label = ui::Helper::requireWidgetAs<ui::LabelBMFont>(button, "label_" + std::to_string(i));
    ASSERT_NE(label, nullptr);
    EXPECT_GT(label->getSize().width, 0) << "label_" << i << " has no glyphs";
  }
  EXPECT_TRUE(missing.empty());
}

// The empty suffix is the plain 960x640 layout; the other two are the endings that
// UIUtil::getRealUIFileName adds for classes 1 and 2.
INSTANTIATE_TEST_SUITE_P(Variants, SampleAssets, ::testing::Values("", "_iphone5", "_ipad"));

}  // namespace
