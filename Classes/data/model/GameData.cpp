/*
 * Builds, swaps, resets, ticks and tears down the managers that make up the player's data, and
 * plans the local notifications. Two templates carry the ownership rules for the manager setters,
 * one for reference-counted objects and one for plain ones, so the constructor, setters and
 * destructor must agree on which kind a manager is. Notification calls work out a delay in
 * seconds, mostly through LocalNotificationPlan, and pass through one scheduling method to the
 * native layer. A small list of user ids, filled and scanned at the end, lasts until the next
 * reset.
 */
#include "data/model/GameData.h"

#include <ctime>
#include <utility>

#include "app/util/LocalizationUtil.h"
#include "battle/rules/BattleData.h"
#include "battle/rules/BattleDrawCardData.h"
#include "data/model/ActivityList.h"
#include "data/model/BagData.h"
#include "data/model/CardBagData.h"
#include "data/model/ChatDataMgr.h"
#include "data/model/FreewillTutorialData.h"
#include "data/model/FriendsData.h"
#include "data/model/GiftsData.h"
#include "data/model/HandbookData.h"
#include "data/model/IapData.h"
#include "data/model/InfinityLevelData.h"
#include "data/model/LadderData.h"
#include "data/model/LocalNotificationPlan.h"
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
#include "data/model/TutorialData.h"
#include "data/model/UserData.h"
#include "data/model/VipData.h"
#include "engine/Array.h"
#include "engine/Clock.h"
#include "engine/Integer.h"
#include "platform/NativeUIManager.h"

namespace {
// The function-local static is built on first call, so the source can be set before any GameData
// exists. It is returned by reference because setSignTimeSource assigns through it; until then it
// holds an empty function, which must be tested before it is called.
std::function<int64_t()>& signTimeSource() {
  static std::function<int64_t()> source;
  return source;
}

// Reference-counted managers: one reference held here.
template <class T>
void replaceShared(T*& slot, T* value) {
  // Null leaves the slot as it was, which keeps the getters non-null. Passing the current object
  // again is also a no-op, so its count does not change.
  if (!value || value == slot) return;
  // Retain comes before release because destroying the old object could drop the last other
  // reference to the new one.
  value->retain();
  if (slot) slot->release();
  slot = value;
}

// Plain managers: owned outright.
template <class T>
void replaceOwned(T*& slot, T* value) {
  // The same-pointer test is essential here: without it the delete below would destroy the object
  // about to be stored. The value must come from new, and the caller must not delete it
  // afterwards.
  if (!value || value == slot) return;
  delete slot;
  slot = value;
}
}  // namespace

// Construction happens inside the first call, so no manager constructor may call this function:
// re-entering the initialization of a local static is undefined behaviour. The object is destroyed
// at process exit.
GameData* GetGameData() {
  static GameData data;
  return &data;
}

// Each new hands its initial reference to the slot, so the managers need no extra retain. A
// manager added here also needs its line in the destructor and, where it applies, in reset and
// updateData.
GameData::GameData() {
  m_battleData = new BattleData();
  m_userData = new UserData();
  m_playerData = new PlayerData();
  m_cardBagData = new CardBagData();
  m_bagData = new BagData();
  m_mapData = new MapData();
  m_friendsData = new FriendsData();
  m_questsData = new QuestsData();
  m_activities = new ActivityList();
  m_giftsData = new GiftsData();
  m_bookData = new HandbookData();
  m_nickData = new NicknameData();
  m_chatDataMgr = new ChatDataMgr();
  m_vipData = new VipData();
  m_noticeDataMgr = new NoticeDataMgr();
  m_timeData = new TimeData();
  m_mailsData = new MailsData();
  m_luckyData = new LuckyData();
  m_tutorialData = new TutorialData();
  m_iapData = new IapData();
  m_ladderData = new LadderData();
  m_infinityLevelData = new InfinityLevelData();
  m_records = new Records();
  m_shops = new Shops();
  m_openServerActs = new OSAActDatas();
  m_battleDrawCard = new BattleDrawCardData();
  m_servers = new Servers();
  m_resUpdateDataMgr = new ResUpdateDataMgr();
  m_fwTutorialData = new FreewillTutorialData();
  m_syncUIData = new SyncUIData();
  m_rankChangedFriends = engine::Array::create();
  // This retain is the reference that safeRelease gives back in the destructor; the same holds for
  // the unlock list below.
  m_rankChangedFriends->retain();
  m_unlockSysIDs = engine::Array::create();
  m_unlockSysIDs->retain();
}

// No reset here: it would rebuild records from the tables while the process
// is tearing its statics down.
GameData::~GameData() {
  // A release drops only the reference held here, so a manager that someone else has retained
  // outlives this object.
  m_battleData->release();
  m_userData->release();
  m_playerData->release();
  m_cardBagData->release();
  m_bagData->release();
  m_mapData->release();
  m_friendsData->release();
  m_questsData->release();
  m_activities->release();
  m_giftsData->release();
  m_bookData->release();
  m_nickData->release();
  m_chatDataMgr->release();
  m_vipData->release();
  m_noticeDataMgr->release();
  m_timeData->release();
  m_mailsData->release();
  m_luckyData->release();
  // The tutorial records are not reference-counted, so they are deleted, matching replaceOwned in
  // their setters.
  delete m_tutorialData;
  m_iapData->release();
  m_ladderData->release();
  m_infinityLevelData->release();
  m_records->release();
  m_shops->release();
  m_openServerActs->release();
  m_battleDrawCard->release();
  m_servers->release();
  m_resUpdateDataMgr->release();
  delete m_fwTutorialData;
  m_syncUIData->release();
  engine::safeRelease(m_rankChangedFriends);
  engine::safeRelease(m_unlockSysIDs);
}

// The caller keeps whatever reference it already had and must still release it. A pointer fetched
// earlier from the getter may dangle after the swap unless it was retained.
void GameData::setBattleData(BattleData* value) { replaceShared(m_battleData, value); }
void GameData::setUserData(UserData* value) { replaceShared(m_userData, value); }
void GameData::setPlayerData(PlayerData* value) { replaceShared(m_playerData, value); }
void GameData::setBagData(BagData* value) { replaceShared(m_bagData, value); }
void GameData::setCardBagData(CardBagData* value) { replaceShared(m_cardBagData, value); }
void GameData::setMapData(MapData* value) { replaceShared(m_mapData, value); }
void GameData::setFriendsData(FriendsData* value) { replaceShared(m_friendsData, value); }
void GameData::setQuestsData(QuestsData* value) { replaceShared(m_questsData, value); }
void GameData::setActivities(ActivityList* value) { replaceShared(m_activities, value); }
void GameData::setGiftsData(GiftsData* value) { replaceShared(m_giftsData, value); }
void GameData::setBookData(HandbookData* value) { replaceShared(m_bookData, value); }
void GameData::setNickData(NicknameData* value) { replaceShared(m_nickData, value); }
void GameData::setChatDataMgr(ChatDataMgr* value) { replaceShared(m_chatDataMgr, value); }
void GameData::setVipData(VipData* value) { replaceShared(m_vipData, value); }
void GameData::setNoticeDataMgr(NoticeDataMgr* value) { replaceShared(m_noticeDataMgr, value); }
void GameData::setTimeData(TimeData* value) { replaceShared(m_timeData, value); }
void GameData::setMailsData(MailsData* value) { replaceShared(m_mailsData, value); }
void GameData::setLuckyData(LuckyData* value) { replaceShared(m_luckyData, value); }
// Ownership passes to this object and the previous record is deleted at once, so pointers to it
// must not be kept across the call.
void GameData::setTutorialData(TutorialData* value) { replaceOwned(m_tutorialData, value); }
void GameData::setIapData(IapData* value) { replaceShared(m_iapData, value); }
void GameData::setLadderData(LadderData* value) { replaceShared(m_ladderData, value); }
void GameData::setInfinityLevelData(InfinityLevelData* value) { replaceShared(m_infinityLevelData, value); }
void GameData::setRecords(Records* value) { replaceShared(m_records, value); }
void GameData::setShops(Shops* value) { replaceShared(m_shops, value); }
void GameData::setOpenServerActs(OSAActDatas* value) { replaceShared(m_openServerActs, value); }
void GameData::setBattleDrawCard(BattleDrawCardData* value) { replaceShared(m_battleDrawCard, value); }
void GameData::setServers(Servers* value) { replaceShared(m_servers, value); }
void GameData::setResUpdateDataMgr(ResUpdateDataMgr* value) { replaceShared(m_resUpdateDataMgr, value); }
void GameData::setFwTutorialData(FreewillTutorialData* value) { replaceOwned(m_fwTutorialData, value); }
void GameData::setSyncUIData(SyncUIData* value) { replaceShared(m_syncUIData, value); }

// The array is shared, not copied: reset later empties the very array the caller passed in.
void GameData::setUnlockSysIDs(engine::Array* ids) { replaceShared(m_unlockSysIDs, ids); }

// Managers are reset in place and not replaced, so pointers that screens hold to them stay valid.
void GameData::reset() {
  m_inviteCode.clear();
  m_battleData->reset();
  m_userData->reset();
  m_playerData->reset();
  m_cardBagData->reset();
  m_bagData->reset();
  m_vipData->reset();
  m_timeData->reset();
  m_iapData->reset();
  m_luckyData->reset();
  m_tutorialData->reset();
  m_infinityLevelData->reset();
  m_mailsData->reset();
  m_nickData->reset();
  m_bookData->reset();
  m_giftsData->reset();
  m_questsData->reset();
  m_friendsData->reset();
  m_noticeDataMgr->reset();
  m_ladderData->reset();
  m_activities->reset();
  m_chatDataMgr->reset();
  m_mapData->reset();
  m_records->reset();
  m_shops->reset();
  m_openServerActs->reset();
  m_battleDrawCard->reset();
  m_servers->reset();
  m_resUpdateDataMgr->reset();
  m_rankChangedFriends->removeAllObjects();
  // The unlock pop-up must not announce the last account's systems to the next.
  m_unlockSysIDs->removeAllObjects();
  m_fwTutorialData->reset();
  m_serverId = 0;
  m_zoneId = 0;
  m_lastQuestRewardID = 0;
  m_foreverHideRewardPopupState = 0;
  m_hasFlagCombinable = 0;
  m_inQuestGetRewardPopupView = false;
  m_bShowInquiry = false;
  // These two flags default to true, unlike the others; keep them in step with the member
  // initializers in the header.
  m_showNoticePicture = true;
  m_enableShowPopup = true;
  m_inquiryURL.clear();
  m_syncUIData->reset();
}

// Only the managers listed here are ticked, so one that gains a countdown has to be added.
void GameData::updateData(double dt) {
  m_playerData->updateData(dt);
  m_cardBagData->updateData(dt);
  m_timeData->updateData(dt);
  m_giftsData->updateData(dt);
  m_activities->updateData(dt);
  m_ladderData->updateData(dt);
  m_shops->updateData(static_cast<float>(dt));
  // The open-server countdown is kept outside its manager's own update and stops at zero: with 0.5
  // left and a dt of 0.8, the result of -0.3 is stored as 0.
  const double cd = m_openServerActs->getCd() - dt;
  m_openServerActs->setCd(cd <= 0 ? 0 : cd);
  m_friendsData->updateData(static_cast<float>(dt));
}

// The function is kept and called again each time a sign-in reminder is planned, so whatever it
// captures must stay alive. Passing an empty function brings back the sign time of 0.
void GameData::setSignTimeSource(std::function<int64_t()> source) { signTimeSource() = std::move(source); }

// The text is looked up by key when scheduling, so it is fixed in the language of that moment. Ids
// must lie from 0 to kCount - 1, or deactivateLocalNotifications will not reach them.
void GameData::scheduleNotification(int id, const char* key, int64_t delay) {
  NativeUIManager::getInstance()->activateLocalNotification(id, LocalizationUtil::getInstance()->getDataByKey(key),
                                                            static_cast<double>(delay));
}

void GameData::activateLocalNotifications() {
  const int64_t now = engine::Clock::nowSeconds();
  const time_t t = static_cast<time_t>(now);
  std::tm local{};
  localtime_r(&t, &local);
  // Seconds since local midnight, in the device's time zone: 13:30:00 gives 48600, to be set
  // against the targets 43200 (noon) and 64800 (18:00).
  const int secondsOfDay = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  scheduleNotification(0, "Common_Push", LocalNotificationPlan::untilTimeOfDay(secondsOfDay, 12 * 3600));
  scheduleNotification(1, "Common_Push", LocalNotificationPlan::untilTimeOfDay(secondsOfDay, 18 * 3600));
  activateLocalNotificationsAfterSign(1);
  activateLocalNotificationsAfterSign(2);
  activateLocalNotificationsAfterSign(6);
  activateLocalNotificationsAfterQuitGame(1);
  activateLocalNotificationsAfterQuitGame(7);
  activateLocalNotificationsAfterStrengthenFull();
}

void GameData::activateLocalNotificationsAfterSign(int days) {
  const int id = LocalNotificationPlan::idForDaysAfterSign(days);
  // A negative id marks a day count the plan has no reminder for.
  if (id < 0) return;
  // The first pair of parentheses fetches the stored function, the second calls it.
  const int64_t signTime = signTimeSource() ? signTimeSource()() : 0;
  const int64_t delay = LocalNotificationPlan::afterSign(signTime, engine::Clock::nowSeconds(), days);
  // A delay of zero or less schedules nothing.
  if (delay > 0) scheduleNotification(id, LocalNotificationPlan::keyForDaysAfterSign(days), delay);
}

void GameData::activateLocalNotificationsAfterQuitGame(int days) {
  const int id = LocalNotificationPlan::idForDaysAfterQuit(days);
  if (id < 0) return;
  // The delay runs from this call, as no quit time is passed in. Widening before multiplying keeps
  // the product in 64 bits; 7 days give 604800 seconds.
  scheduleNotification(id, LocalNotificationPlan::keyForDaysAfterQuit(days), static_cast<int64_t>(days) * 86400);
}

void GameData::activateLocalNotificationsAfterStrengthenFull() {
  const int64_t delay =
      LocalNotificationPlan::untilStrengthFull(m_playerData->getStrength(), m_playerData->getStrengthMax());
  // Id 7 is fixed here, as 0 and 1 are for the daily reminders, so the ids the plan hands out must
  // avoid all three.
  if (delay > 0) scheduleNotification(7, "Common_PushStrFull", delay);
}

void GameData::deactivateLocalNotifications() {
  // Cancels the whole id range, whether or not each one was scheduled.
  for (int id = 0; id < LocalNotificationPlan::kCount; ++id) {
    NativeUIManager::getInstance()->deactivateLocalNotification(id);
  }
}

// True when the id is not in the list yet, so an empty list gives true. The unchecked cast relies
// on addRankChangedFriendID being the one place that adds entries.
bool GameData::isRawRankChangedID(int userId) const {
  for (engine::Ref* item : *m_rankChangedFriends) {
    if (static_cast<engine::Integer*>(item)->getValue() == userId) return false;
  }
  return true;
}

// Duplicates are not filtered out; ask isRawRankChangedID first if an id should appear once.
void GameData::addRankChangedFriendID(int userId) { m_rankChangedFriends->addObject(engine::Integer::create(userId)); }

// Scans from the front and returns the first id that differs from userId: with 5, 9, 12 stored, 5
// gives 9 and 9 gives 5. The result is -1 when the list is empty or holds only userId.
int GameData::getLastRankFriend(int userId) const {
  for (engine::Ref* item : *m_rankChangedFriends) {
    const long long id = static_cast<engine::Integer*>(item)->getValue();
    if (id != userId) return static_cast<int>(id);
  }
  return -1;
}
