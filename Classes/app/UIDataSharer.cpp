/*
 * Carries state from one screen to another: the cards picked for upgrade, evolution and sale,
 * scroll offsets, the last records and rewards, and flags for the next screen. Choosing another
 * main card drops the picks made for the former one, and refreshLockCards takes out picks whose
 * card is locked. resetAll puts this state back to its start values and also runs in the
 * constructor. Apart from that, update turns elapsed time into one opacity and label type, so that
 * card labels reading them fade in step.
 */
#include "app/UIDataSharer.h"

#include <algorithm>
#include <cmath>

#include "app/UIUtil.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/GameData.h"
#include "data/model/LadderRecordData.h"
#include "data/model/NormalRecordData.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"

using namespace engine;

namespace {
// Erases one match at most, which is enough for lists filled through the add methods, as these
// refuse duplicates. False means the uid was not in the list.
bool removeFirst(std::vector<int>& list, int uid) {
  auto it = std::find(list.begin(), list.end(), uid);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

// A uid with no card in the bag counts as not locked, so refreshLockCards leaves such a pick in
// place.
bool isLocked(int uid) {
  CardData* card = GetGameData()->getCardBagData()->getCardByUid(uid);
  return card && card->isLock();
}
}  // namespace

UIDataSharer* UIDataSharer::getInstance() {
  static UIDataSharer* instance = new UIDataSharer;
  return instance;
}

UIDataSharer::UIDataSharer() { resetAll(); }

// The comparison has to come before the assignment. Setting the same id again keeps the picked
// cards, so a screen can repeat the call without losing them.
void UIDataSharer::setUpgradeMainCardId(int value) {
  if (value != m_upgradeMainCardId) m_upgradeCardIds.clear();
  m_upgradeMainCardId = value;
}

// As with the upgrade card, a new id drops the resource card and the resource list chosen for the
// old one; the same id keeps both.
void UIDataSharer::setEvoMainCardId(int value) {
  if (value != m_evoMainCardId) {
    m_evoResourceCardId = 0;
    safeRelease(m_evoResourceCards);
  }
  m_evoMainCardId = value;
}

void UIDataSharer::setEvoResourceCards(engine::Array* value) {
  if (value != m_evoResourceCards) safeAssign(m_evoResourceCards, value);
}

void UIDataSharer::setLastGainMailRewards(engine::Dictionary* value) {
  if (value != m_lastGainMailRewards) safeAssign(m_lastGainMailRewards, value);
}

void UIDataSharer::setLadderRecordData(LadderRecordData* value) {
  if (value != m_ladderRecordData) safeAssign(m_ladderRecordData, value);
}

void UIDataSharer::setNormalRecordData(NormalRecordData* value) {
  if (value != m_normalRecordData) safeAssign(m_normalRecordData, value);
}

void UIDataSharer::setLastCardDetail(CardData* value) {
  if (value != m_lastCardDetail) safeAssign(m_lastCardDetail, value);
}
void UIDataSharer::setUpgradeCardIds(const std::vector<int>& ids) { m_upgradeCardIds = ids; }

bool UIDataSharer::isUpgradeSelected(int uid) const {
  return std::find(m_upgradeCardIds.begin(), m_upgradeCardIds.end(), uid) != m_upgradeCardIds.end();
}

bool UIDataSharer::isSelledCardsSelected(int uid) const {
  return std::find(m_sellCardIds.begin(), m_sellCardIds.end(), uid) != m_sellCardIds.end();
}

// False covers two cases, a full list and a card already picked; the list is unchanged in both.
bool UIDataSharer::addUpgradeCards(int uid) {
  if (m_upgradeCardIds.size() >= kMaxUpgradeCards || isUpgradeSelected(uid)) return false;
  m_upgradeCardIds.push_back(uid);
  return true;
}

// Unlike the upgrade picks, the sale list has no upper limit here.
bool UIDataSharer::addSelledCards(int uid) {
  if (isSelledCardsSelected(uid)) return false;
  m_sellCardIds.push_back(uid);
  return true;
}

bool UIDataSharer::removeUpgradeCards(int uid) { return removeFirst(m_upgradeCardIds, uid); }
bool UIDataSharer::removeSelledCards(int uid) { return removeFirst(m_sellCardIds, uid); }

void UIDataSharer::resetUpgradeUIData() {
  m_upgradeCardIds.clear();
  m_upgradeMainCardId = 0;
}

void UIDataSharer::resetSelledCards() { m_sellCardIds.clear(); }

void UIDataSharer::resetEvoData() {
  m_evoMainCardId = 0;
  m_evoResourceCardId = 0;
  safeRelease(m_evoResourceCards);
}

void UIDataSharer::clearUpgradeTableOffset() {
  m_upgradeMainCardTableOffset = UIUtil::getTopOffsetOfTable();
  m_upgradeFodderCardTableOffset = UIUtil::getTopOffsetOfTable();
}

// Resource types other than the two named share the default offset.
Vec2 UIDataSharer::getInitTownScrollViewOffset() const {
  switch (UIUtil::getUIFileResourceType()) {
    case kUIFileResourceTypeIphone5:
      return Vec2(-200, -32);
    case kUIFileResourceTypeIpad:
      return Vec2(-256, 0);
    default:
      return Vec2(-288, -32);
  }
}

// Run this after locks change, so that a locked card is not used up or sold. It covers the upgrade
// picks, the evolution resources and the sale list; the two main card ids are left as they are.
void UIDataSharer::refreshLockCards() {
  // Walking from the end means an erase moves only entries already checked. Going forward, the
  // entry after each erased one would be skipped. The test i-- > 0 also ends cleanly on an empty
  // list with an unsigned index.
  for (size_t i = m_upgradeCardIds.size(); i-- > 0;) {
    if (isLocked(m_upgradeCardIds[i])) m_upgradeCardIds.erase(m_upgradeCardIds.begin() + static_cast<long>(i));
  }
  if (m_evoResourceCards) {
    for (size_t i = m_evoResourceCards->count(); i-- > 0;) {
      // An entry that is not a CardData gives null and stays in the array.
      auto* card = dynamic_cast<CardData*>(m_evoResourceCards->objectAtIndex(i));
      if (card && isLocked(card->getUid())) m_evoResourceCards->removeObjectAtIndex(i);
    }
  }
  if (m_evoResourceCardId != 0 && isLocked(m_evoResourceCardId)) m_evoResourceCardId = 0;
  for (size_t i = m_sellCardIds.size(); i-- > 0;) {
    if (isLocked(m_sellCardIds[i])) m_sellCardIds.erase(m_sellCardIds.begin() + static_cast<long>(i));
  }
}

// The label clock is not touched here, so the fade runs on through a reset.
void UIDataSharer::resetAll() {
  clearUpgradeTableOffset();
  safeRelease(m_lastGainMailRewards);
  resetUpgradeUIData();
  resetSelledCards();
  resetEvoData();
  m_lastActId = m_lastDrawType = m_lastMailId = m_lastPassedChallengeMap = m_lastPassedNormalMap = 0;
  m_needRequestQuestList = m_showVideoInSelectLevel = m_quitFromNormalRecordBattle = false;
  m_showDrawCardAfterSettle = false;
  m_lastInfinityLevelIndex = 0;
  m_infinityCompleteDirty = false;
  m_lastUnlockBigMapId = -1;
  m_townScrollViewOffset = getInitTownScrollViewOffset();
  safeRelease(m_ladderRecordData);
  safeRelease(m_normalRecordData);
  m_jumpToSettleWhenLogin = m_jumpToLastMap = false;
  safeRelease(m_lastCardDetail);
  m_shareToSNSInCardSet = false;
  m_lastGroupIndexInDefaultEditLayer = -1;
  m_lastIapGetGemCount = 0;
  m_trainLevelTableOffset = UIUtil::getBottomOffsetOfTable();
}

// One cycle shows type 0 until 1.5 s, fades it out until 1.8 s, fades type 1 in until 2.1 s, holds
// it until 3.6 s, fades it out until 3.9 s and then brings type 0 back. Each fade takes 0.3 s: at
// 1.65 s the opacity is 255 - 0.15 * 255 / 0.3, cut to about 127.
void UIDataSharer::update(float dt) {
  // The remainder, so a long frame (a stall, a return from the background)
  // lands inside the cycle instead of drifting past it for many frames.
  m_cardDuration += dt;
  if (m_cardDuration >= kLabelCycle) m_cardDuration = std::fmod(m_cardDuration, kLabelCycle);
  const float d = m_cardDuration;
  int opacity = 0;
  // Type 1 is the starting value, so the three middle phases set only the opacity.
  int type = 1;
  if (d >= 0 && d < 1.5f) {
    opacity = 255;
    type = 0;
  } else if (d >= 1.5f && d < 1.8f) {
    opacity = static_cast<int>(255 - (d - 1.5f) * 255 / 0.3f);
    // The cast can reach 0 slightly before 1.8 s. The type changes at that point, while the label
    // is invisible, so no jump is seen.
    type = opacity > 0 ? 0 : 1;
  } else if (d >= 1.8f && d < 2.1f) {
    opacity = static_cast<int>((d - 1.8f) * 255 / 0.3f);
  } else if (d >= 2.1f && d < 3.6f) {
    opacity = 255;
  } else if (d >= 3.6f && d < 3.9f) {
    opacity = static_cast<int>(255 - (d - 3.6f) * 255 / 0.3f);
  } else if (d >= 3.9f && d < kLabelCycle) {
    opacity = static_cast<int>((d - 3.9f) * 255 / 0.3f);
    // The change back works the same way: type 1 is kept until the opacity reaches at least 1,
    // then type 0 appears.
    type = opacity > 0 ? 0 : 1;
  }
  m_cardLabelOpacity = static_cast<float>(opacity);
  m_cardLabelType = type;
}
