// The game against a stand-in game server that spoils every successful reply
// and push of one kind (servers/game/lib/hollow.js), the login road spared.
// Cases: HollowReplies.PostLoginPullIsAnsweredAndKeepsTheSnapshot (table of
// the six kinds: every request of the pull answered, nothing left waiting;
// with every key dropped the login snapshot stays as it was).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameServerSession.h"
#include "data/model/CardBagData.h"
#include "data/model/GameData.h"
#include "data/model/PlayerData.h"
#include "data/model/UserData.h"
#include "engine/Array.h"
#include "engine/AutoreleasePool.h"

using zr::test::GameServerSession;
using zr::test::NetRecorder;

namespace {

class HollowReplies : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    session = std::make_unique<GameServerSession>();
    session->setHollow(std::string("7,") + GetParam());
    ASSERT_TRUE(session->start()) << session->log();
    ASSERT_NO_FATAL_FAILURE(session->login());
  }
  void TearDown() override {
    if (session) session->stop();
    engine::AutoreleasePool::getInstance()->clear();
  }
  std::unique_ptr<GameServerSession> session;
};

TEST_P(HollowReplies, PostLoginPullIsAnsweredAndKeepsTheSnapshot) {
  GameData* g = GetGameData();
  ASSERT_EQ(g->getUserData()->getNickName(), "Aster") << "the login snapshot is spared";
  const int level = g->getPlayerData()->getLevel();
  const int coins = g->getPlayerData()->getCoin();
  const size_t cards = g->getCardBagData()->getCards()->count();

  NetRecorder rec({"notify_responseMsg"});
  NetManager* net = NetManager::getInstance();
  net->postLogin();
  const size_t sent = net->getSendedMsgs()->count();
  ASSERT_GT(sent, 0u);
  ASSERT_TRUE(GameServerSession::pumpUntil([&] { return rec.count("notify_responseMsg") == sent; }))
      << session->log();
  EXPECT_EQ(net->getSendedMsgs()->count(), 0u) << "no request left waiting";
  g->updateData(0.5);

  EXPECT_EQ(g->getCardBagData()->getCards()->count(), cards);
  if (std::string(GetParam()) == "drop-all") {
    EXPECT_EQ(g->getPlayerData()->getLevel(), level);
    EXPECT_EQ(g->getPlayerData()->getCoin(), coins);
    EXPECT_EQ(g->getUserData()->getNickName(), "Aster");
    EXPECT_NE(g->getCardBagData()->getCardGroup(1), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, HollowReplies,
                         ::testing::Values("drop-all", "drop-one", "num-text", "text-num", "array-obj", "null-one"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name;
                           for (const char* c = info.param; *c; ++c) name += *c == '-' ? '_' : *c;
                           return name;
                         });

}  // namespace
