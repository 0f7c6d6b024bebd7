// The level screen's header in every resolution class (960 x 640, 1136 x 640,
// 1024 x 768): the stamina bar with its countdown, the lucky bar and the star
// count all stand on the header plate, clear of its border, and the screen
// keeps its own pieces inside the window; its picture goes to the test output.
#include <string>

#include "HubFixture.h"
#include "NetRecorder.h"
#include "app/widgets/StrengthView.h"
#include "data/model/GameData.h"
#include "data/model/MapData.h"
#include "engine/ui/Button.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/LoadingBar.h"
#include "screens/hub/LuckyView.h"
#include "screens/hub/SelectLevelLayer.h"
#include "support/WindowLayout.h"

using namespace engine;

namespace zr::test {
namespace {

// The plate's drawn border: a piece touching it reads as cut.
constexpr float kBorder = 3;
// Room between a text and what ends beside it, so the two read apart.
constexpr float kGap = 4;

class LevelHeaderLayout : public HubTest, public ::testing::WithParamInterface<ResolutionClass> {
 protected:
  int resolutionClass() const override { return GetParam().type; }

  template <class T>
  static T* childOf(Node* node) {
    for (Node* child : node->getChildren()) {
      if (auto* hit = dynamic_cast<T*>(child)) return hit;
    }
    return nullptr;
  }
};

TEST_P(LevelHeaderLayout, BarsAndStarCountStayOnTheHeaderPlate) {
  MapData* map = GetGameData()->getMapData();
  map->setCurrentMapBigId(MapData::bigMapIdOf(10102));
  map->manualSelectLevelId(MapData::levelIdOf(10102));
  map->setCurrentModeId(MapData::mapModeOf(10102));
  NetRecorder replies({"gamelogic.mapHandler.mapsInfo"});
  auto* level = open<SelectLevelLayer>(kGameStateSelectLevel);
  ASSERT_NE(level, nullptr);
  until([&] { return replies.count("gamelogic.mapHandler.mapsInfo") > 0; });
  frames(5);
  InsideWindowRule twoLevels;
  twoLevels.depth = 2;
  expectInsideWindow(level, "level", twoLevels);

  ui::Widget* plate = find(level, "map_img");
  ASSERT_NE(plate, nullptr);
  const auto [lo, hi] = windowBox(plate);
  auto* strength = childOf<StrengthView>(find(level, "strength_panel"));
  auto* lucky = childOf<LuckyView>(find(level, "lucky_panel"));
  ASSERT_TRUE(strength && lucky);
  struct Piece {
    const char* name;
    ui::Widget* widget;
  };
  for (const Piece& p : {Piece{"stamina bar", strength->getBar()}, Piece{"stamina", strength->getLabel1()},
                         Piece{"countdown", strength->getTimer()}, Piece{"stamina add", strength->getAddButton()},
                         Piece{"lucky bar", lucky->getBar()}, Piece{"lucky", lucky->getLabel()},
                         Piece{"lucky add", lucky->getAddButton()}, Piece{"star count", find(level, "star_label")}}) {
    ASSERT_NE(p.widget, nullptr) << p.name;
    if (!p.widget->isVisible()) continue;
    const auto [pieceLo, pieceHi] = windowBox(p.widget);
    EXPECT_GE(pieceLo.x, lo.x + kBorder) << p.name;
    EXPECT_LE(pieceHi.x, hi.x - kBorder) << p.name;
    EXPECT_GE(pieceLo.y, lo.y + kBorder) << p.name;
    EXPECT_LE(pieceHi.y, hi.y - kBorder) << p.name;
  }
  // The star count, at the plate's right end, keeps a gap to the border and
  // to the lucky bar's add button beside it: a full count ("12/12") included.
  const auto [addLo, addHi] = windowBox(lucky->getAddButton());
  const int big = map->getCurrentMapBigId();
  ASSERT_EQ(map->getGainedStar(big), map->getTotalStar(big)) << "the sample chapter is no longer full: no widest count";
  const auto [starLo, starHi] = windowBox(find(level, "star_label"));
  EXPECT_GE(starLo.x, addHi.x + kGap);
  EXPECT_LE(starHi.x, hi.x - kBorder - kGap);
  screenshot(std::string("level_header_") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Classes, LevelHeaderLayout, resolutionClasses(), resolutionClassName);

}  // namespace
}  // namespace zr::test
