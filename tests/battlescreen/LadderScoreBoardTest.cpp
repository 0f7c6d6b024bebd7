// The ladder battle's score board with names of every length: each name
// stays on its side of the row, between its captain's head and its score
// (the score drawn with two digits), at most one line high; a name that fits
// is shown whole, a longer one smaller or cut with "...".
// Cases: BoardNames/ScoreBoardName.KeepsBetweenHeadAndScore/{short,five,eight,latin,spaced}
#include <gtest/gtest.h>

#include <string>

#include "battle/LadderScoreBoard.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Label.h"
#include "support/WindowLayout.h"
#include "ui/UiFixture.h"

namespace zr::test {
namespace {

struct NameCase {
  const char* id;
  const char* name;
  bool whole;  // fits the row as it is
};

class ScoreBoardName : public UiTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ScoreBoardName, KeepsBetweenHeadAndScore) {
  const NameCase& c = GetParam();
  LadderScoreBoard* board = LadderScoreBoard::create();
  ASSERT_NE(board, nullptr);
  board->setPosition(engine::Vec2(290, 500));
  scene->addChild(board);
  board->load(c.name, c.name, 0, 0);
  board->addScore(board->getLeftScoreLabel(), 88);
  board->addScore(board->getRightScoreLabel(), 88);
  step(30, 1.0f / 30);  // the scores' pop has settled

  const float oneLine = [&] {
    engine::ui::Label* probe = engine::ui::Label::create();
    probe->setFontName("hanti.ttf");
    probe->setFontSize(18);
    probe->setText("M");
    return probe->getSize().height;
  }();
  struct Side {
    engine::ui::Label* name;
    const char* head;
    engine::ui::Label* score;
    bool left;
  };
  for (const Side& s : {Side{board->getLeftNameLabel(), "left_headbg", board->getLeftScoreLabel(), true},
                        Side{board->getRightNameLabel(), "right_headbg", board->getRightScoreLabel(), false}}) {
    SCOPED_TRACE(s.left ? "left" : "right");
    ASSERT_NE(s.name, nullptr);
    engine::ui::Widget* head = engine::ui::Helper::seekWidgetByName(board, s.head);
    ASSERT_NE(head, nullptr);
    const auto [nameLo, nameHi] = windowBox(s.name);
    const auto [headLo, headHi] = windowBox(head);
    const auto [scoreLo, scoreHi] = windowBox(s.score);
    if (s.left) {
      EXPECT_GE(nameLo.x, headHi.x) << "the name runs under the head";
      EXPECT_LE(nameHi.x, scoreLo.x) << "the name runs into the score";
    } else {
      EXPECT_GE(nameLo.x, scoreHi.x) << "the name runs into the score";
      EXPECT_LE(nameHi.x, headLo.x) << "the name runs under the head";
    }
    EXPECT_LE(nameHi.y - nameLo.y, oneLine + 0.5f) << "one line";
    const std::string shown = s.name->getStringValue();
    if (c.whole) {
      EXPECT_EQ(shown, c.name);
    } else {
      const bool cut = shown.size() >= 3 && shown.compare(shown.size() - 3, 3, "...") == 0;
      EXPECT_TRUE(cut || (shown == c.name && s.name->getFontSize() < 18)) << shown;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BoardNames, ScoreBoardName,
                         ::testing::Values(NameCase{"short", "勇者", true}, NameCase{"five", "冒险者阿尔", true},
                                           NameCase{"eight", "冒险者阿尔托莉雅", false},
                                           NameCase{"latin", "Maximilian_the_Great", false},
                                           NameCase{"spaced", "Sir Lancelot du Lac", false}),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace zr::test
