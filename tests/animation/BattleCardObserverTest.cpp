// A battle card observes its figure's animation instance: what the figure
// reports reaches the battle view with the card, and a card that goes first
// leaves no observer behind on the figure. The rules stay node-free: the
// card only forwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimationFixture.h"
#include "animation/ZRCharaInst.h"
#include "battle/rules/BattleCard.h"
#include "battle/rules/BattleViewDelegate.h"
#include "battle/rules/GameLogic.h"
#include "engine/String.h"

using namespace zr::animation;

namespace {

struct FigureView : BattleViewDelegate {
  std::vector<std::string> heard;
  BattleCard* lastCard = nullptr;
  void onCardAnimationEnded(BattleCard* card, ZRAnimation*, ZRCharaInst* inst) override {
    lastCard = card;
    heard.push_back("end " + inst->getCurrentAnimationName());
  }
  void onCardAnimationEvent(BattleCard* card, engine::String* event, ZRCharaInst*) override {
    lastCard = card;
    heard.push_back("event " + event->getString());
  }
};

class BattleCardObserver : public zr::test::AnimationTest {
 protected:
  void SetUp() override {
    AnimationTest::SetUp();
    GetGameLogic()->setView(&view);
  }
  void TearDown() override {
    GetGameLogic()->setView(nullptr);
    AnimationTest::TearDown();
  }
  FigureView view;
};

TEST_F(BattleCardObserver, FigureReportsReachTheViewWithTheCard) {
  auto* card = new BattleCard(1, 0, 0, 11001, 1, 1, 1, 0, 100000);
  ZRCharaInst* figure = ZRCharactorManager::SharedCharactorManager()->createInstanceOfId(
      "animation/fight_effects.chr", scene);
  ASSERT_NE(figure, nullptr);
  figure->setDelegate(card);
  figure->playAniByName("card_attacked", false);
  step(1, 0);
  step(15, 1 / 30.0f);
  EXPECT_EQ(view.heard, (std::vector<std::string>{"event shake,4,2", "end card_attacked"}));
  EXPECT_EQ(view.lastCard, card);

  card->release();
  EXPECT_EQ(figure->getDelegate(), nullptr);
  figure->playAniByName("card_attacked", false);
  step(15, 1 / 30.0f);
  EXPECT_EQ(view.heard.size(), 2u);
}

}  // namespace
