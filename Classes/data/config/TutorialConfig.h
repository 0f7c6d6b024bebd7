// TutorialConfig: the scripted tutorial's settings (fake battle, fake friend,
// fake drops and draws, the assistant of map 10103) and its battle conversations.
#pragma once
#include <string>
#include <vector>

#include "data/config/BattleConversation.h"
#include "data/config/DataBaseReader.h"
#include "data/config/TutorialDat.h"

class AssistantData;
class CardData;

// Keeps the settings as separate members, filled from the table rows by loadDBFromLocal() and open
// to change through the setters. The getters hand out copies, so changing a returned string or
// vector does not affect the config.
class TutorialConfig : public DataBaseReader {
 public:
  TutorialConfig();
  ~TutorialConfig() override;

  // Clears the rows and the loaded values, with the exception of the four m_Map10103 members.
  void reset() override;
  // Reads the rows already parsed into settings and conversations, so it has to run after parse().
  void loadDBFromLocal() override;

  virtual std::string getFakeBattleBg() const { return m_FakeBattleBg; }
  // Stores the name as given. The ".jpg" ending is added in applySetting(), so a direct caller
  // passes the complete file name.
  virtual void setFakeBattleBg(const std::string& value) { m_FakeBattleBg = value; }
  virtual int getFakeBattleEnemyCards() const { return m_FakeBattleEnemyCards; }
  virtual void setFakeBattleEnemyCards(int value) { m_FakeBattleEnemyCards = value; }
  virtual int getFakeBattleMyCards() const { return m_FakeBattleMyCards; }
  virtual void setFakeBattleMyCards(int value) { m_FakeBattleMyCards = value; }
  virtual int getCaptainId() const { return m_CaptainId; }
  virtual void setCaptainId(int value) { m_CaptainId = value; }
  virtual int getFakeFriendLevel() const { return m_FakeFriendLevel; }
  virtual void setFakeFriendLevel(int value) { m_FakeFriendLevel = value; }
  virtual std::string getFakeFriendNick() const { return m_FakeFriendNick; }
  virtual void setFakeFriendNick(const std::string& value) { m_FakeFriendNick = value; }
  virtual int getFakeFriendCardType() const { return m_FakeFriendCardType; }
  virtual void setFakeFriendCardType(int value) { m_FakeFriendCardType = value; }
  virtual int getFakeFriendCardLevel() const { return m_FakeFriendCardLevel; }
  virtual void setFakeFriendCardLevel(int value) { m_FakeFriendCardLevel = value; }
  virtual int getFakeFriendCardSSkillLevel() const { return m_FakeFriendCardSSkillLevel; }
  virtual void setFakeFriendCardSSkillLevel(int value) { m_FakeFriendCardSSkillLevel = value; }
  virtual int getFakeFriendCardPSkillLevel() const { return m_FakeFriendCardPSkillLevel; }
  virtual void setFakeFriendCardPSkillLevel(int value) { m_FakeFriendCardPSkillLevel = value; }
  virtual int getFakeDropItemId1() const { return m_FakeDropItemId1; }
  virtual void setFakeDropItemId1(int value) { m_FakeDropItemId1 = value; }
  virtual int getFakeDropItemId2() const { return m_FakeDropItemId2; }
  virtual void setFakeDropItemId2(int value) { m_FakeDropItemId2 = value; }
  virtual int getFakeDrawCardResult1() const { return m_FakeDrawCardResult1; }
  virtual void setFakeDrawCardResult1(int value) { m_FakeDrawCardResult1 = value; }
  virtual int getFakeDrawCardResult2() const { return m_FakeDrawCardResult2; }
  virtual void setFakeDrawCardResult2(int value) { m_FakeDrawCardResult2 = value; }
  virtual int getMap10103AssistCardType() const { return m_Map10103AssistCardType; }
  virtual void setMap10103AssistCardType(int value) { m_Map10103AssistCardType = value; }
  virtual int getMap10103AssistCardLv() const { return m_Map10103AssistCardLv; }
  virtual void setMap10103AssistCardLv(int value) { m_Map10103AssistCardLv = value; }
  virtual int getMap10103AssistCardSSkillLv() const { return m_Map10103AssistCardSSkillLv; }
  virtual void setMap10103AssistCardSSkillLv(int value) { m_Map10103AssistCardSSkillLv = value; }
  virtual int getMap10103AssistCardPSkillLv() const { return m_Map10103AssistCardPSkillLv; }
  virtual void setMap10103AssistCardPSkillLv(int value) { m_Map10103AssistCardPSkillLv = value; }
  // Copies the whole list with its texts on each call; take it once before a loop instead of
  // calling this in the loop condition.
  virtual std::vector<BattleConversation> getConversations() const { return m_Conversations; }
  // Replaces the list, whereas a later loadDBFromLocal() adds to whatever was set here.
  virtual void setConversations(const std::vector<BattleConversation>& value) { m_Conversations = value; }

  // New autoreleased records of the scripted friend and of the assistant on map 10103.
  AssistantData* getFakeAssistant();
  AssistantData* getFake10103Assistant();
  // A new autoreleased display card of the scripted draw: 0 the first result, else the second.
  CardData* getFakeDrawResult(int which);

 private:
  void parse(std::string_view text) override;

  // Shared builder behind the two assistant getters; the caller supplies the card values and the
  // rest comes from the friend settings.
  AssistantData* makeAssistant(int cardType, int cardLevel, int sSkillLevel, int pSkillLevel);
  // Routes one value to its setter by tutorial id, 1 to 18.
  void applySetting(int tutorialId, std::string_view value);

  // Comes from id 1 and includes the ".jpg" ending.
  std::string m_FakeBattleBg;
  // The two card counts come from ids 2 and 3.
  int m_FakeBattleEnemyCards = 0;
  int m_FakeBattleMyCards = 0;
  int m_CaptainId = 0;
  // From id 5; also used as the level of the map 10103 assistant.
  int m_FakeFriendLevel = 0;
  // A localization key from id 6, not the text to show; makeAssistant() translates it.
  std::string m_FakeFriendNick;
  // The friend's card, from ids 7 to 10: type, level, then the two skill levels in the order
  // loadWithData receives them.
  int m_FakeFriendCardType = 0;
  int m_FakeFriendCardLevel = 0;
  int m_FakeFriendCardSSkillLevel = 0;
  int m_FakeFriendCardPSkillLevel = 0;
  // Item ids of the scripted drops, from ids 11 and 12.
  int m_FakeDropItemId1 = 0;
  int m_FakeDropItemId2 = 0;
  // Card types, not uids, from ids 13 and 14; getFakeDrawResult() pairs them with its fixed uids.
  int m_FakeDrawCardResult1 = 0;
  int m_FakeDrawCardResult2 = 0;
  // From ids 15 to 18. A table that lacks one of these ids leaves the value of the previous load
  // in place, because reset() does not touch them.
  int m_Map10103AssistCardType = 0;
  int m_Map10103AssistCardLv = 0;
  int m_Map10103AssistCardSSkillLv = 0;
  int m_Map10103AssistCardPSkillLv = 0;
  // In row order. The entries own their texts and do not depend on the rows after loading.
  std::vector<BattleConversation> m_Conversations;
};

// Fetches the shared instance from ConfigManager; the caller does not own it.
TutorialConfig* GetTutorialConfig();
