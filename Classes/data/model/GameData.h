// GameData: the root of the player data model: one object for the process
// that owns one manager per game area, the flags screens hand each other, and
// the per-frame clock that advances every countdown of the model.
//
// Ownership: every manager is made in the constructor and owned here. The
// reference-counted ones are held by one reference (a setter retains the new
// manager and releases the old one); the two plain tutorial records are owned
// outright (a setter deletes the old one and takes the new one). Null is
// refused, so a getter never answers null. The destructor only lets go of
// what it owns: it builds nothing, since it runs during static destruction.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Array;
}

class BattleData;
class UserData;
class PlayerData;
class BagData;
class CardBagData;
class MapData;
class FriendsData;
class QuestsData;
class ActivityList;
class GiftsData;
class HandbookData;
class NicknameData;
class ChatDataMgr;
class VipData;
class NoticeDataMgr;
class TimeData;
class MailsData;
class LuckyData;
class TutorialData;
class IapData;
class LadderData;
class InfinityLevelData;
class Records;
class Shops;
class OSAActDatas;
class BattleDrawCardData;
class Servers;
class ResUpdateDataMgr;
class FreewillTutorialData;
class SyncUIData;

class GameData {
 public:
  GameData();
  virtual ~GameData();
  GameData(const GameData&) = delete;
  GameData& operator=(const GameData&) = delete;

  virtual BattleData* getBattleData() const { return m_battleData; }
  virtual void setBattleData(BattleData* value);
  virtual UserData* getUserData() const { return m_userData; }
  virtual void setUserData(UserData* value);
  virtual PlayerData* getPlayerData() const { return m_playerData; }
  virtual void setPlayerData(PlayerData* value);
  virtual BagData* getBagData() const { return m_bagData; }
  virtual void setBagData(BagData* value);
  virtual CardBagData* getCardBagData() const { return m_cardBagData; }
  virtual void setCardBagData(CardBagData* value);
  virtual MapData* getMapData() const { return m_mapData; }
  virtual void setMapData(MapData* value);
  virtual FriendsData* getFriendsData() const { return m_friendsData; }
  virtual void setFriendsData(FriendsData* value);
  virtual QuestsData* getQuestsData() const { return m_questsData; }
  virtual void setQuestsData(QuestsData* value);
  virtual ActivityList* getActivities() const { return m_activities; }
  virtual void setActivities(ActivityList* value);
  virtual GiftsData* getGiftsData() const { return m_giftsData; }
  virtual void setGiftsData(GiftsData* value);
  virtual HandbookData* getBookData() const { return m_bookData; }
  virtual void setBookData(HandbookData* value);
  virtual std::string getInviteCode() const { return m_inviteCode; }
  virtual void setInviteCode(std::string v) { m_inviteCode = std::move(v); }
  virtual NicknameData* getNickData() const { return m_nickData; }
  virtual void setNickData(NicknameData* value);
  virtual ChatDataMgr* getChatDataMgr() const { return m_chatDataMgr; }
  virtual void setChatDataMgr(ChatDataMgr* value);
  virtual VipData* getVipData() const { return m_vipData; }
  virtual void setVipData(VipData* value);
  virtual NoticeDataMgr* getNoticeDataMgr() const { return m_noticeDataMgr; }
  virtual void setNoticeDataMgr(NoticeDataMgr* value);
  virtual TimeData* getTimeData() const { return m_timeData; }
  virtual void setTimeData(TimeData* value);
  virtual MailsData* getMailsData() const { return m_mailsData; }
  virtual void setMailsData(MailsData* value);
  virtual LuckyData* getLuckyData() const { return m_luckyData; }
  virtual void setLuckyData(LuckyData* value);
  virtual TutorialData* getTutorialData() const { return m_tutorialData; }
  virtual void setTutorialData(TutorialData* value);
  virtual IapData* getIapData() const { return m_iapData; }
  virtual void setIapData(IapData* value);
  virtual LadderData* getLadderData() const { return m_ladderData; }
  virtual void setLadderData(LadderData* value);
  virtual InfinityLevelData* getInfinityLevelData() const { return m_infinityLevelData; }
  virtual void setInfinityLevelData(InfinityLevelData* value);
  virtual Records* getRecords() const { return m_records; }
  virtual void setRecords(Records* value);
  virtual Shops* getShops() const { return m_shops; }
  virtual void setShops(Shops* value);
  virtual OSAActDatas* getOpenServerActs() const { return m_openServerActs; }
  virtual void setOpenServerActs(OSAActDatas* value);
  virtual BattleDrawCardData* getBattleDrawCard() const { return m_battleDrawCard; }
  virtual void setBattleDrawCard(BattleDrawCardData* value);
  virtual Servers* getServers() const { return m_servers; }
  virtual void setServers(Servers* value);
  virtual ResUpdateDataMgr* getResUpdateDataMgr() const { return m_resUpdateDataMgr; }
  virtual void setResUpdateDataMgr(ResUpdateDataMgr* value);
  virtual FreewillTutorialData* getFwTutorialData() const { return m_fwTutorialData; }
  virtual void setFwTutorialData(FreewillTutorialData* value);
  virtual SyncUIData* getSyncUIData() const { return m_syncUIData; }
  virtual void setSyncUIData(SyncUIData* value);
  virtual double getLoginTime() const { return m_loginTime; }
  virtual void setLoginTime(double v) { m_loginTime = v; }
  virtual int getServerId() const { return m_serverId; }
  virtual void setServerId(int v) { m_serverId = v; }
  virtual int getZoneId() const { return m_zoneId; }
  virtual void setZoneId(int v) { m_zoneId = v; }
  virtual bool getShowNoticePicture() const { return m_showNoticePicture; }
  virtual void setShowNoticePicture(bool v) { m_showNoticePicture = v; }
  virtual int getLastQuestRewardID() const { return m_lastQuestRewardID; }
  virtual void setLastQuestRewardID(int v) { m_lastQuestRewardID = v; }
  virtual bool getInQuestGetRewardPopupView() const { return m_inQuestGetRewardPopupView; }
  virtual void setInQuestGetRewardPopupView(bool v) { m_inQuestGetRewardPopupView = v; }
  virtual bool getEnableShowPopup() const { return m_enableShowPopup; }
  virtual void setEnableShowPopup(bool v) { m_enableShowPopup = v; }
  virtual int getForeverHideRewardPopupState() const { return m_foreverHideRewardPopupState; }
  virtual void setForeverHideRewardPopupState(int v) { m_foreverHideRewardPopupState = v; }
  virtual int getHasFlagCombinable() const { return m_hasFlagCombinable; }
  virtual void setHasFlagCombinable(int v) { m_hasFlagCombinable = v; }
  virtual bool getbShowInquiry() const { return m_bShowInquiry; }
  virtual void setbShowInquiry(bool v) { m_bShowInquiry = v; }
  virtual std::string getInquiryURL() const { return m_inquiryURL; }
  virtual void setInquiryURL(std::string v) { m_inquiryURL = std::move(v); }
  virtual engine::Array* getUnlockSysIDs() const { return m_unlockSysIDs; }
  virtual void setUnlockSysIDs(engine::Array* ids);

  // Logout: every manager back to its empty state, the flags to their defaults.
  void reset();
  // Advances every countdown of the model by dt seconds.
  void updateData(double dt);

  void activateLocalNotifications();
  void deactivateLocalNotifications();
  void activateLocalNotificationsAfterSign(int days);
  void activateLocalNotificationsAfterQuitGame(int days);
  void activateLocalNotificationsAfterStrengthenFull();
  // The sign-in time (seconds since 1970) the reminders count from; the
  // launch code points it at the settings cache. Without a source it is 0,
  // which schedules no sign-in reminder.
  static void setSignTimeSource(std::function<int64_t()> source);

  bool isRawRankChangedID(int userId) const;
  void addRankChangedFriendID(int userId);
  int getLastRankFriend(int userId) const;

 private:
  void scheduleNotification(int id, const char* key, int64_t delay);

  BattleData* m_battleData = nullptr;
  UserData* m_userData = nullptr;
  PlayerData* m_playerData = nullptr;
  BagData* m_bagData = nullptr;
  CardBagData* m_cardBagData = nullptr;
  MapData* m_mapData = nullptr;
  FriendsData* m_friendsData = nullptr;
  QuestsData* m_questsData = nullptr;
  ActivityList* m_activities = nullptr;
  GiftsData* m_giftsData = nullptr;
  HandbookData* m_bookData = nullptr;
  NicknameData* m_nickData = nullptr;
  ChatDataMgr* m_chatDataMgr = nullptr;
  VipData* m_vipData = nullptr;
  NoticeDataMgr* m_noticeDataMgr = nullptr;
  TimeData* m_timeData = nullptr;
  MailsData* m_mailsData = nullptr;
  LuckyData* m_luckyData = nullptr;
  TutorialData* m_tutorialData = nullptr;
  IapData* m_iapData = nullptr;
  LadderData* m_ladderData = nullptr;
  InfinityLevelData* m_infinityLevelData = nullptr;
  Records* m_records = nullptr;
  Shops* m_shops = nullptr;
  OSAActDatas* m_openServerActs = nullptr;
  BattleDrawCardData* m_battleDrawCard = nullptr;
  Servers* m_servers = nullptr;
  ResUpdateDataMgr* m_resUpdateDataMgr = nullptr;
  FreewillTutorialData* m_fwTutorialData = nullptr;
  SyncUIData* m_syncUIData = nullptr;
  std::string m_inviteCode;
  double m_loginTime = 0;
  int m_serverId = 0;
  int m_zoneId = 0;
  bool m_showNoticePicture = true;
  int m_lastQuestRewardID = 0;
  bool m_inQuestGetRewardPopupView = false;
  bool m_enableShowPopup = true;
  int m_foreverHideRewardPopupState = 0;
  int m_hasFlagCombinable = 0;
  bool m_bShowInquiry = false;
  std::string m_inquiryURL;
  engine::Array* m_unlockSysIDs = nullptr;
  // Ids (engine Integers) of friends whose rank change was already shown.
  engine::Array* m_rankChangedFriends = nullptr;
};

// The one game-data object, made on first use.
GameData* GetGameData();
