// Signing in against the stand-in game server, as the game's model sees the
// replies: today's sign-in once a day (a repeat is answered as the first); a late sign-in spends gems to make up
// a missed earlier day of the month, is refused with no missed day, and is
// refused without enough gems; the signed count and the gems follow.
#include "RewardsRoad.h"
#include "NetRecorder.h"
#include "data/model/GameData.h"
#include "data/model/GiftsData.h"
#include "data/model/PlayerData.h"
#include "data/model/SignInData.h"

using namespace engine;
using zr::test::NetRecorder;
using zr::test::RewardsRoad;

namespace {

constexpr const char* kSignIn = "gamelogic.giftHandler.signIn";
constexpr const char* kNextDay = "gamelogic.testHandler.clearUserDailyData";

class SignInRoad : public RewardsRoad {
 protected:
  // Signs in and answers whether the server agreed.
  bool signIn(bool useCoin) {
    Dictionary* reply = session.ask(kSignIn, [&] { return NetManager::getInstance()->requestSignIn(useCoin); }, rec);
    return NetManager::getInstance()->isMsgSuccess(reply);
  }
  void nextDay() {
    session.ask(kNextDay, [] { return NetManager::getInstance()->requestClearDailyData(); }, rec);
  }
  static int times() { return GetGameData()->getGiftsData()->getSignInData()->getTimes(); }
  static int gems() { return GetGameData()->getPlayerData()->getGem(); }

  NetRecorder rec{{kSignIn, kNextDay, "gamelogic.giftHandler.gifts", "gamelogic.testHandler.playerAddCoin"}};
};

TEST_F(SignInRoad, OnTimeOnceADayAndLateForGemsOnlyForAMissedDay) {
  session.ask("gamelogic.giftHandler.gifts", [] { return NetManager::getInstance()->requestGiftList(); }, rec);
  ASSERT_NE(GetGameData()->getGiftsData()->getSignInData(), nullptr);
  ASSERT_EQ(times(), 0);
  int startGems = gems();

  EXPECT_TRUE(signIn(false));
  EXPECT_EQ(times(), 1);
  EXPECT_FALSE(GetGameData()->getGiftsData()->getSignInData()->canSign());
  signIn(false);  // a repeat the same day gets the first answer, nothing more
  EXPECT_EQ(times(), 1);
  EXPECT_FALSE(signIn(true));   // no day missed yet
  EXPECT_EQ(gems(), startGems);

  nextDay();
  nextDay();  // day 3, day 2 missed
  EXPECT_TRUE(signIn(false));
  EXPECT_EQ(times(), 2);
  EXPECT_TRUE(signIn(true));
  EXPECT_EQ(times(), 3);
  EXPECT_EQ(gems(), startGems + 20 - 10) << "the second day's 20 gems, 10 paid for the missed one";
  EXPECT_FALSE(signIn(true));  // nothing left to make up
  EXPECT_EQ(times(), 3);

  nextDay();
  nextDay();  // day 5, day 4 missed, today open
  session.ask("gamelogic.testHandler.playerAddCoin",
              [&] { return NetManager::getInstance()->requestPlayerAddCoin(5 - gems()); }, rec);
  EXPECT_FALSE(signIn(true));  // 5 gems are not enough
  EXPECT_EQ(times(), 3);
  EXPECT_TRUE(signIn(false));
  EXPECT_EQ(times(), 4);
}

}  // namespace
