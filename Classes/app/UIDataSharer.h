// UIDataSharer: values handed from one screen to the next (card selections
// of the upgrade, evolution and sell screens, ids last opened, one-shot flags,
// scroll offsets, held records) and the 4.2 s label clock that makes every
// card view alternate its two labels in step. Retained values are owned: a
// setter retains the new object and releases the one held before.
#pragma once
#include <cstddef>
#include <vector>

#include "engine/Geometry.h"

namespace engine {
// Forward declarations are enough because these types appear here only as pointers; a source file
// that calls into them must include their own headers. Vec2 is held by value, so Geometry.h has to
// be included in full.
class Array;
class Dictionary;
}  // namespace engine

class CardData;
class LadderRecordData;
class NormalRecordData;

// Nothing here takes a lock, so reading a value on one thread while another thread writes it is a
// data race. The inline getters just return the field, and reading a value does not use it up.
class UIDataSharer {
 public:
  // In seconds. Code that needs the same rhythm should use this constant instead of a second
  // literal, or its timing will drift from the shared clock when the value changes.
  static constexpr float kLabelCycle = 4.2f;
  // A size_t, so it compares with vector::size() without a sign conversion. The vector enforces
  // nothing itself: code that appends through getUpgradeCardIds() has to respect the limit of 6 on
  // its own.
  static constexpr size_t kMaxUpgradeCards = 6;

  static UIDataSharer* getInstance();

  virtual int getUpgradeMainCardId() const { return m_upgradeMainCardId; }
  virtual void setUpgradeMainCardId(int value);
  virtual int getEvoMainCardId() const { return m_evoMainCardId; }
  virtual void setEvoMainCardId(int value);
  virtual int getEvoResourceCardId() const { return m_evoResourceCardId; }
  virtual void setEvoResourceCardId(int value) { m_evoResourceCardId = value; }
  // Returns the held pointer without adding a reference. A caller that keeps it beyond the next
  // setEvoResourceCards(), which releases the old array, must retain it first.
  virtual engine::Array* getEvoResourceCards() const { return m_evoResourceCards; }
  virtual void setEvoResourceCards(engine::Array* value);
  virtual int getLastActId() const { return m_lastActId; }
  virtual void setLastActId(int value) { m_lastActId = value; }
  virtual int getLastDrawType() const { return m_lastDrawType; }
  virtual void setLastDrawType(int value) { m_lastDrawType = value; }
  virtual int getLastMailId() const { return m_lastMailId; }
  virtual void setLastMailId(int value) { m_lastMailId = value; }
  virtual int getLastPassedChallengeMap() const { return m_lastPassedChallengeMap; }
  virtual void setLastPassedChallengeMap(int value) { m_lastPassedChallengeMap = value; }
  virtual int getLastPassedNormalMap() const { return m_lastPassedNormalMap; }
  virtual void setLastPassedNormalMap(int value) { m_lastPassedNormalMap = value; }
  // Opacity, type and duration are three independent fields: setting one does not adjust the other
  // two, so code that moves the label state by hand must keep them consistent.
  virtual float getCardLabelOpacity() const { return m_cardLabelOpacity; }
  virtual void setCardLabelOpacity(float value) { m_cardLabelOpacity = value; }
  virtual int getCardLabelType() const { return m_cardLabelType; }
  virtual void setCardLabelType(int value) { m_cardLabelType = value; }
  virtual float getCardDuration() const { return m_cardDuration; }
  virtual void setCardDuration(float value) { m_cardDuration = value; }
  // Reading does not clear the flag. Code that acts on it has to call the setter with false, or
  // the next reader sees the same request again.
  virtual bool getIsNeedToRequestQuestList() const { return m_needRequestQuestList; }
  virtual void setIsNeedToRequestQuestList(bool value) { m_needRequestQuestList = value; }
  virtual bool getShowVideoInSelectLevel() const { return m_showVideoInSelectLevel; }
  virtual void setShowVideoInSelectLevel(bool value) { m_showVideoInSelectLevel = value; }
  virtual bool getQuitFromNormalRecordBattle() const { return m_quitFromNormalRecordBattle; }
  virtual void setQuitFromNormalRecordBattle(bool value) { m_quitFromNormalRecordBattle = value; }
  virtual bool getShowDrawCardAfterSettle() const { return m_showDrawCardAfterSettle; }
  virtual void setShowDrawCardAfterSettle(bool value) { m_showDrawCardAfterSettle = value; }
  virtual int getLastInfinityLevelIndex() const { return m_lastInfinityLevelIndex; }
  virtual void setLastInfinityLevelIndex(int value) { m_lastInfinityLevelIndex = value; }
  virtual bool getInfinityCompleteDirty() const { return m_infinityCompleteDirty; }
  virtual void setInfinityCompleteDirty(bool value) { m_infinityCompleteDirty = value; }
  virtual engine::Dictionary* getLastGainMailRewards() const { return m_lastGainMailRewards; }
  virtual void setLastGainMailRewards(engine::Dictionary* value);
  // Returned by value: changing the result leaves the stored offset alone, so a new scroll
  // position has to go back through the setter.
  virtual engine::Vec2 getUpgradeMainCardTableOffset() const { return m_upgradeMainCardTableOffset; }
  virtual void setUpgradeMainCardTableOffset(const engine::Vec2& value) { m_upgradeMainCardTableOffset = value; }
  virtual engine::Vec2 getUpgradeFodderCardTableOffset() const { return m_upgradeFodderCardTableOffset; }
  virtual void setUpgradeFodderCardTableOffset(const engine::Vec2& value) { m_upgradeFodderCardTableOffset = value; }
  virtual engine::Vec2 getTrainLevelTableOffset() const { return m_trainLevelTableOffset; }
  virtual void setTrainLevelTableOffset(const engine::Vec2& value) { m_trainLevelTableOffset = value; }
  virtual engine::Vec2 getTownScrollViewOffset() const { return m_townScrollViewOffset; }
  virtual void setTownScrollViewOffset(const engine::Vec2& value) { m_townScrollViewOffset = value; }
  // Null until a record has been set, so check it before use. The reference belongs to this object
  // and the caller must not release it.
  virtual LadderRecordData* getLadderRecordData() const { return m_ladderRecordData; }
  virtual void setLadderRecordData(LadderRecordData* value);
  virtual NormalRecordData* getNormalRecordData() const { return m_normalRecordData; }
  virtual void setNormalRecordData(NormalRecordData* value);
  virtual int getLastUnlockBigMapId() const { return m_lastUnlockBigMapId; }
  virtual void setLastUnlockBigMapId(int value) { m_lastUnlockBigMapId = value; }
  virtual bool getIsJumpToSettleWhenLogin() const { return m_jumpToSettleWhenLogin; }
  virtual void setIsJumpToSettleWhenLogin(bool value) { m_jumpToSettleWhenLogin = value; }
  virtual bool getJumpToLastMap() const { return m_jumpToLastMap; }
  virtual void setJumpToLastMap(bool value) { m_jumpToLastMap = value; }
  virtual CardData* getLastCardDetail() const { return m_lastCardDetail; }
  virtual void setLastCardDetail(CardData* value);
  virtual bool getShareToSNSInCardSet() const { return m_shareToSNSInCardSet; }
  virtual void setShareToSNSInCardSet(bool value) { m_shareToSNSInCardSet = value; }
  virtual int getLastGroupIndexInDefaultEditLayer() const { return m_lastGroupIndexInDefaultEditLayer; }
  virtual void setLastGroupIndexInDefaultEditLayer(int value) { m_lastGroupIndexInDefaultEditLayer = value; }
  virtual int getLastIapGetGemCount() const { return m_lastIapGetGemCount; }
  virtual void setLastIapGetGemCount(int value) { m_lastIapGetGemCount = value; }

  // Hands out the vector itself, not a copy. Changes made through the reference take effect at
  // once without passing through addUpgradeCards() or removeUpgradeCards(), and an append may
  // invalidate iterators held elsewhere.
  std::vector<int>& getUpgradeCardIds() { return m_upgradeCardIds; }
  std::vector<int>& getSellCardIds() { return m_sellCardIds; }
  void setUpgradeCardIds(const std::vector<int>& ids);
  bool isUpgradeSelected(int uid) const;
  bool isSelledCardsSelected(int uid) const;
  bool addUpgradeCards(int uid);
  bool addSelledCards(int uid);
  bool removeUpgradeCards(int uid);
  bool removeSelledCards(int uid);
  void resetUpgradeUIData();
  void resetSelledCards();
  void resetEvoData();
  void clearUpgradeTableOffset();
  // Const and returned by value: the caller has to pass the result to setTownScrollViewOffset() if
  // it is to become the current offset.
  engine::Vec2 getInitTownScrollViewOffset() const;
  void refreshLockCards();
  void resetAll();
  void update(float dt);

 private:
  // Private, so outside code can reach an object only through getInstance() and the screens share
  // one set of fields.
  UIDataSharer();
  virtual ~UIDataSharer() = default;

  // Stays 0 until a choice is stored, so a reader that runs earlier gets id 0.
  int m_upgradeMainCardId = 0;
  int m_evoMainCardId = 0;
  int m_evoResourceCardId = 0;
  // An owned reference in a raw pointer. Assign it through setEvoResourceCards(): a direct
  // assignment would skip the retain and release and unbalance the reference count.
  engine::Array* m_evoResourceCards = nullptr;
  int m_lastActId = 0;
  int m_lastDrawType = 0;
  int m_lastMailId = 0;
  int m_lastPassedChallengeMap = 0;
  int m_lastPassedNormalMap = 0;
  float m_cardLabelOpacity = 0;
  int m_cardLabelType = 0;
  float m_cardDuration = 0;
  // A plain bool has no default value of its own; without the initialiser the first read would be
  // undefined instead of false.
  bool m_needRequestQuestList = false;
  bool m_showVideoInSelectLevel = false;
  bool m_quitFromNormalRecordBattle = false;
  bool m_showDrawCardAfterSettle = false;
  // The initial 0 cannot be told apart from a stored index 0.
  int m_lastInfinityLevelIndex = 0;
  bool m_infinityCompleteDirty = false;
  engine::Dictionary* m_lastGainMailRewards = nullptr;
  // The four offsets have no initialiser, so they start with whatever Vec2's default constructor
  // sets.
  engine::Vec2 m_upgradeMainCardTableOffset;
  engine::Vec2 m_upgradeFodderCardTableOffset;
  engine::Vec2 m_trainLevelTableOffset;
  engine::Vec2 m_townScrollViewOffset;
  LadderRecordData* m_ladderRecordData = nullptr;
  NormalRecordData* m_normalRecordData = nullptr;
  int m_lastUnlockBigMapId = 0;
  bool m_jumpToSettleWhenLogin = false;
  bool m_jumpToLastMap = false;
  CardData* m_lastCardDetail = nullptr;
  bool m_shareToSNSInCardSet = false;
  int m_lastGroupIndexInDefaultEditLayer = 0;
  int m_lastIapGetGemCount = 0;
  // Holds ids, not cards: selecting a card does not keep it alive, so an id must be looked up
  // again before use. A vector also permits duplicates, so uniqueness depends on the code that
  // adds.
  std::vector<int> m_upgradeCardIds;
  std::vector<int> m_sellCardIds;
};
