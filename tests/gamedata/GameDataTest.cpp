// The game-data hub.
// Cases: the flags after reset; updateData fans out in its fixed order with
// the opening-server countdown stepped (and clamped) before the friends; reset
// runs the managers in its fixed order with the re-request timers last; a
// setter keeps one reference to the new manager and lets go of the old one,
// refuses null and survives setting the same manager twice; the rank-changed
// friend list; destroying a filled game-data object builds no engine object
// (it runs during static destruction at exit).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ModelFixture.h"
#include "data/model/ActivityList.h"
#include "data/model/BagData.h"
#include "data/model/CardBagData.h"
#include "data/model/ChatDataMgr.h"
#include "data/model/FriendsData.h"
#include "data/model/GameData.h"
#include "data/model/GiftsData.h"
#include "data/model/HandbookData.h"
#include "data/model/IapData.h"
#include "data/model/InfinityLevelData.h"
#include "data/model/LadderData.h"
#include "data/model/LuckyData.h"
#include "data/model/MailsData.h"
#include "data/model/MapData.h"
#include "data/model/NicknameData.h"
#include "data/model/NoticeDataMgr.h"
#include "data/model/OSAActDatas.h"
#include "data/model/PlayerData.h"
#include "data/model/QuestsData.h"
#include "data/model/Records.h"
#include "data/model/ResUpdateDataMgr.h"
#include "data/model/Servers.h"
#include "data/model/Shops.h"
#include "data/model/SyncUIData.h"
#include "data/model/TimeData.h"
#include "data/model/UserData.h"
#include "data/model/VipData.h"
#include "data/config/MapInfoConfig.h"
#include "data/config/MapInfoDat.h"
#include "engine/Array.h"
#include "engine/AutoreleasePool.h"

namespace {

// One log shared by all recorders, so that the order of calls across different managers can be
// compared. It lives for the whole run, which is why the fixture empties it after each test.
std::vector<std::string>& calls() {
  static std::vector<std::string> log;
  return log;
}

template <class Base>
struct ResetRecorder : Base {
  explicit ResetRecorder(const char* n) : name(n) {}
  void reset() override {
    // Noted before the real reset runs, so if that reset triggers another recorder, the outer name
    // still comes first.
    calls().push_back(name);
    Base::reset();
  }
  // Holds just the pointer; the tests pass string literals, which outlive the recorder.
  const char* name;
};

// Dt is a parameter because some managers take the time step as double and others as float. With
// the wrong one, override fails to compile, so a recorder can't silently miss the call.
template <class Base, class Dt>
struct UpdateRecorder : ResetRecorder<Base> {
  explicit UpdateRecorder(const char* n) : ResetRecorder<Base>(n) {}
  void updateData(Dt dt) override {
    // The explicit this-> is required: name sits in a base class that depends on a template
    // parameter, where a plain name is not looked up.
    calls().push_back(std::string("update:") + this->name);
    Base::updateData(dt);
  }
};

// The friends' step also notes the opening-server countdown it finds.
struct FriendsRecorder : UpdateRecorder<FriendsData, float> {
  FriendsRecorder() : UpdateRecorder<FriendsData, float>("friends") {}
  void updateData(float dt) override {
    // Read before the friends' own step runs, so the logged number shows whether the hub had
    // already stepped the countdown by then.
    calls().push_back("osa:" + std::to_string(static_cast<int>(GetGameData()->getOpenServerActs()->getCd())));
    UpdateRecorder<FriendsData, float>::updateData(dt);
  }
};

// Installs recorders for the test and puts the real managers back afterwards.
class GameDataHub : public ModelTest {
 protected:
  template <class T>
  struct Slot {
    T* (GameData::*get)() const;
    void (GameData::*set)(T*);
  };

  // Replaces one manager through the hub's own getter and setter and remembers how to undo it. Use
  // it at most once per manager in a test: the undo steps run in the order they were added, so a
  // second install would end with the first recorder back in place.
  template <class T, class R>
  void install(T* (GameData::*get)() const, void (GameData::*set)(T*), R* recorder) {
    T* original = (GetGameData()->*get)();
    // The setter lets go of the manager it replaces. Without this extra reference the real manager
    // could be destroyed here, and the saved pointer would dangle until the restore.
    original->retain();
    m_restore.push_back([original, set] {
      (GetGameData()->*set)(original);
      // Given back only after the setter has taken its own reference, so the count never touches
      // zero in between.
      original->release();
    });
    (GetGameData()->*set)(recorder);
    // Drops the reference that came with new. The hub is then the only owner, and the restore
    // destroys the recorder.
    recorder->release();
  }

  void TearDown() override {
    // The real managers go back before the base class cleans up, so that its clean-up doesn't run
    // on recorders.
    for (auto& restore : m_restore) restore();
    m_restore.clear();
    calls().clear();
    ModelTest::TearDown();
  }

  std::vector<std::function<void()>> m_restore;
};

TEST_F(GameDataHub, ResetRestoresFlags) {
  GameData* g = GetGameData();
  // Each value is first moved away from its default; otherwise a reset that did nothing would
  // pass.
  g->setShowNoticePicture(false);
  g->setEnableShowPopup(false);
  g->setServerId(3);
  g->setZoneId(4);
  g->setHasFlagCombinable(5);
  g->setbShowInquiry(true);
  g->setInquiryURL("u");
  g->setInviteCode("c");
  g->setLoginTime(12.5);
  g->getPlayerData()->setCardGroupMax(4);
  g->reset();
  EXPECT_TRUE(g->getShowNoticePicture());
  EXPECT_TRUE(g->getEnableShowPopup());
  EXPECT_EQ(g->getServerId(), 0);
  EXPECT_EQ(g->getZoneId(), 0);
  EXPECT_EQ(g->getHasFlagCombinable(), 0);
  EXPECT_FALSE(g->getbShowInquiry());
  EXPECT_EQ(g->getInquiryURL(), "");
  EXPECT_EQ(g->getInviteCode(), "");
  // This one belongs to the player manager, so it shows that the hub's reset reaches the managers
  // as well as its own fields.
  EXPECT_EQ(g->getPlayerData()->getCardGroupMax(), 1);
  // The login time is the exception: reset leaves it as it was.
  EXPECT_DOUBLE_EQ(g->getLoginTime(), 12.5);
  EXPECT_NE(g->getUnlockSysIDs(), nullptr);
}

TEST_F(GameDataHub, UpdateDataFansOutInOrder) {
  // The second template argument must match the step type of that manager's updateData; only the
  // shops and the friends take float.
  install(&GameData::getPlayerData, &GameData::setPlayerData, new UpdateRecorder<PlayerData, double>("player"));
  install(&GameData::getCardBagData, &GameData::setCardBagData, new UpdateRecorder<CardBagData, double>("cards"));
  install(&GameData::getTimeData, &GameData::setTimeData, new UpdateRecorder<TimeData, double>("time"));
  install(&GameData::getGiftsData, &GameData::setGiftsData, new UpdateRecorder<GiftsData, double>("gifts"));
  install(&GameData::getActivities, &GameData::setActivities, new UpdateRecorder<ActivityList, double>("acts"));
  install(&GameData::getLadderData, &GameData::setLadderData, new UpdateRecorder<LadderData, double>("ladder"));
  install(&GameData::getShops, &GameData::setShops, new UpdateRecorder<Shops, float>("shops"));
  install(&GameData::getFriendsData, &GameData::setFriendsData, new FriendsRecorder());
  // The open-server manager stays the real one, since its countdown is what the friends' recorder
  // reads: 10 - 4 = 6 after the first update, then 6 - 7 = -1, held at 0.
  GetGameData()->getOpenServerActs()->setCd(10);

  GetGameData()->updateData(4);
  GetGameData()->updateData(7);
  const std::vector<std::string> once = {"update:player", "update:cards", "update:time", "update:gifts",
                                         "update:acts",   "update:ladder", "update:shops"};
  // Two full rounds are expected. The friends are kept out of the common list because the
  // countdown entry, different in each round, comes right before them.
  std::vector<std::string> want = once;
  want.push_back("osa:6");
  want.push_back("update:friends");
  want.insert(want.end(), once.begin(), once.end());
  want.push_back("osa:0");  // clamped, not -1
  want.push_back("update:friends");
  EXPECT_EQ(calls(), want);
}

TEST_F(GameDataHub, ResetRunsManagersInOrderTimersLast) {
  install(&GameData::getUserData, &GameData::setUserData, new ResetRecorder<UserData>("user"));
  install(&GameData::getPlayerData, &GameData::setPlayerData, new ResetRecorder<PlayerData>("player"));
  install(&GameData::getCardBagData, &GameData::setCardBagData, new ResetRecorder<CardBagData>("cards"));
  install(&GameData::getBagData, &GameData::setBagData, new ResetRecorder<BagData>("bag"));
  install(&GameData::getVipData, &GameData::setVipData, new ResetRecorder<VipData>("vip"));
  install(&GameData::getTimeData, &GameData::setTimeData, new ResetRecorder<TimeData>("time"));
  install(&GameData::getIapData, &GameData::setIapData, new ResetRecorder<IapData>("iap"));
  install(&GameData::getLuckyData, &GameData::setLuckyData, new ResetRecorder<LuckyData>("lucky"));
  install(&GameData::getInfinityLevelData, &GameData::setInfinityLevelData,
          new ResetRecorder<InfinityLevelData>("tower"));
  install(&GameData::getMailsData, &GameData::setMailsData, new ResetRecorder<MailsData>("mails"));
  install(&GameData::getNickData, &GameData::setNickData, new ResetRecorder<NicknameData>("nick"));
  install(&GameData::getBookData, &GameData::setBookData, new ResetRecorder<HandbookData>("book"));
  install(&GameData::getGiftsData, &GameData::setGiftsData, new ResetRecorder<GiftsData>("gifts"));
  install(&GameData::getQuestsData, &GameData::setQuestsData, new ResetRecorder<QuestsData>("quests"));
  install(&GameData::getFriendsData, &GameData::setFriendsData, new ResetRecorder<FriendsData>("friends"));
  install(&GameData::getNoticeDataMgr, &GameData::setNoticeDataMgr, new ResetRecorder<NoticeDataMgr>("notices"));
  install(&GameData::getLadderData, &GameData::setLadderData, new ResetRecorder<LadderData>("ladder"));
  install(&GameData::getActivities, &GameData::setActivities, new ResetRecorder<ActivityList>("acts"));
  install(&GameData::getChatDataMgr, &GameData::setChatDataMgr, new ResetRecorder<ChatDataMgr>("chat"));
  install(&GameData::getMapData, &GameData::setMapData, new ResetRecorder<MapData>("map"));
  install(&GameData::getRecords, &GameData::setRecords, new ResetRecorder<Records>("records"));
  install(&GameData::getShops, &GameData::setShops, new ResetRecorder<Shops>("shops"));
  install(&GameData::getOpenServerActs, &GameData::setOpenServerActs, new ResetRecorder<OSAActDatas>("osa"));
  install(&GameData::getServers, &GameData::setServers, new ResetRecorder<Servers>("servers"));
  install(&GameData::getResUpdateDataMgr, &GameData::setResUpdateDataMgr,
          new ResetRecorder<ResUpdateDataMgr>("res"));
  install(&GameData::getSyncUIData, &GameData::setSyncUIData, new ResetRecorder<SyncUIData>("sync"));
  // Only calls made by the reset below should count, not anything logged while the recorders were
  // being installed.
  calls().clear();

  GetGameData()->reset();
  // The whole list is compared, so a manager that is skipped, reset twice or moved makes the test
  // fail. A manager added to the hub's reset needs an install line above and an entry here at its
  // place in the order.
  const std::vector<std::string> want = {"user",    "player", "cards",  "bag",   "vip",  "time",    "iap",
                                         "lucky",   "tower",  "mails",  "nick",  "book", "gifts",   "quests",
                                         "friends", "notices", "ladder", "acts", "chat", "map",     "records",
                                         "shops",   "osa",    "servers", "res",  "sync"};
  EXPECT_EQ(calls(), want);
}

// Reports its own destruction through a bool owned by the test, which must still exist when the
// last reference goes.
struct TrackedVip : VipData {
  explicit TrackedVip(bool* destroyed) : flag(destroyed) {}
  ~TrackedVip() override { *flag = true; }
  bool* flag;
};

TEST_F(GameDataHub, SetterHoldsOneReferenceAndReleasesTheOld) {
  // Static: the restore after the test releases the second one too.
  static bool firstGone, secondGone;
  // Static variables keep their values if the test is repeated in one process, so they are cleared
  // on each run.
  firstGone = secondGone = false;
  install(&GameData::getVipData, &GameData::setVipData, new TrackedVip(&firstGone));
  TrackedVip* first = static_cast<TrackedVip*>(GetGameData()->getVipData());
  // install has already released the creation reference, so the single one left is the hub's.
  EXPECT_EQ(first->getReferenceCount(), 1u);

  // A setter that released the old manager before retaining the new one would destroy it here, as
  // both are the same object with a count of one.
  GetGameData()->setVipData(first);  // the same one again
  EXPECT_EQ(first->getReferenceCount(), 1u);
  GetGameData()->setVipData(nullptr);
  EXPECT_EQ(GetGameData()->getVipData(), first);

  // Not done through install, which would retain the first manager for its own restore and so keep
  // it alive; firstGone could then not turn true in the test.
  auto* second = new TrackedVip(&secondGone);
  GetGameData()->setVipData(second);
  // After this only the hub holds the second manager, yet it must survive, which shows that the
  // setter took a reference of its own.
  second->release();
  EXPECT_TRUE(firstGone);
  EXPECT_FALSE(secondGone);
  EXPECT_EQ(GetGameData()->getVipData(), second);
}

TEST_F(ModelTest, DestructionBuildsNothing) {
  addMapRow(10101);  // a reset would rebuild the levels from this table
  // A separate object, not the shared one from GetGameData, so that it can be destroyed within the
  // test.
  auto* data = new GameData();
  // Gives the destructor something to take down: a card in the bag and an entry in the friend
  // list.
  data->getCardBagData()->addCard(wireCard({"1", "10001", "0", "1", "1", "0", "1", "0"}));
  data->addRankChangedFriendID(3);
  // Objects left in the pool by the filling are cleared first. Whatever is there after the delete
  // was put there by the destructor.
  engine::AutoreleasePool::getInstance()->clear();
  delete data;
  EXPECT_EQ(engine::AutoreleasePool::getInstance()->size(), 0u);
}

TEST_F(ModelTest, RankChangedFriendList) {
  GameData* g = GetGameData();
  // True means the id has not been noted yet; adding it turns the answer to false.
  EXPECT_TRUE(g->isRawRankChangedID(7));
  EXPECT_EQ(g->getLastRankFriend(7), -1);
  g->addRankChangedFriendID(7);
  EXPECT_FALSE(g->isRawRankChangedID(7));
  // The only entry is the id being asked about, and that one is skipped, so the answer is still
  // -1.
  EXPECT_EQ(g->getLastRankFriend(7), -1);
  g->addRankChangedFriendID(9);
  EXPECT_EQ(g->getLastRankFriend(7), 9);
  // For an id not in the list the answer is 7, the entry added first, and not the newer 9. Both
  // answers fit a search from the front for the first id other than the one given.
  EXPECT_EQ(g->getLastRankFriend(1), 7);
  g->reset();
  EXPECT_TRUE(g->isRawRankChangedID(7));
}

}  // namespace
