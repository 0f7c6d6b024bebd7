/*
 * Stores the player's cards by uid and the card groups by group id, and answers questions across
 * both: what is grouped, what can fight, what can serve as evolution material. Server lists are
 * parsed into CardData and CardGroupData objects held by the dictionaries. Changing the active
 * group only marks it dirty; syncCardGroups later passes dirty state to a sync target that all
 * instances share. The tutorial moves cards into a second dictionary and brings them back from
 * there. Evolution checks run in both directions, since CardData asks this collection for material
 * and firstCanEvoCard asks each card for its condition.
 */
#include "data/model/CardBagData.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "data/config/CardInfoConfig.h"
#include "data/config/EvoConfig.h"
#include "data/model/CardData.h"
#include "data/model/CardGroupData.h"
#include "data/model/CardGroupSyncTarget.h"
#include "data/model/GameData.h"
#include "data/model/LadderCardGroupData.h"
#include "data/model/LadderData.h"
#include "data/model/PlayerData.h"
#include "data/model/TutorialData.h"
#include "data/model/WireValue.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Integer.h"
#include "engine/Log.h"

namespace {
// A plain pointer that is not retained here, so whoever sets it must keep the target alive or set
// null before it goes away.
CardGroupSyncTarget* g_syncTarget = nullptr;

engine::Dictionary* retainedDictionary() {
  engine::Dictionary* d = engine::Dictionary::create();
  d->retain();
  return d;
}
}  // namespace

CardBagData::CardBagData()
    : m_groups(retainedDictionary()), m_cards(retainedDictionary()), m_removedCards(retainedDictionary()) {}

CardBagData::~CardBagData() {
  engine::safeRelease(m_groups);
  engine::safeRelease(m_cards);
  engine::safeRelease(m_removedCards);
}

void CardBagData::setRemovedCards(engine::Dictionary* cards) {
  if (!cards) return;  // the collection always keeps a dictionary here
  engine::safeAssign(m_removedCards, cards);
}

void CardBagData::reset() {
  m_groups->removeAllObjects();
  m_cards->removeAllObjects();
  m_removedCards->removeAllObjects();
  m_usingGroupId = 0;
  m_isUsingGroupIdDirty = false;
}

// Replaces the whole collection, unlike addCards, which merges into it. A null list changes
// nothing.
void CardBagData::parse(const engine::Array* cards) {
  if (!cards) return;
  m_cards->removeAllObjects();
  addCards(cards);
}

void CardBagData::addCard(const engine::Array* card) {
  // A card that is not an array has no uid to file it under.
  if (!card) return;
  CardData* data = CardData::create();
  data->parse(card);
  addCardData(data);
}

void CardBagData::addCards(const engine::Array* cards) {
  if (!cards) return;
  for (engine::Ref* item : *cards) addCard(dynamic_cast<engine::Array*>(item));
}

// The uid at this moment becomes the key, so it must be set beforehand; a later setUid would not
// move the entry. A card with the same uid is replaced.
void CardBagData::addCardData(CardData* card) {
  if (card) m_cards->setObject(card, static_cast<intptr_t>(card->getUid()));
}

void CardBagData::removeCard(int uid) { m_cards->removeObjectForKey(static_cast<intptr_t>(uid)); }

size_t CardBagData::getCardCount() const { return m_cards->count(); }

CardData* CardBagData::getCardByUid(int uid) const {
  return static_cast<CardData*>(m_cards->objectForKey(static_cast<intptr_t>(uid)));
}

bool CardBagData::isCardOwned(int type) const {
  for (const engine::DictElement& e : m_cards->elements()) {
    if (static_cast<CardData*>(e.object)->getType() == type) return true;
  }
  return false;
}

// Returns the first card met below the given level, not the lowest one. 0 means that no card is
// below it.
int CardBagData::getCardUIDByMin(int level) const {
  for (const engine::DictElement& e : m_cards->elements()) {
    auto* card = static_cast<CardData*>(e.object);
    if (card->getLevel() < level) return card->getUid();
  }
  return 0;
}

void CardBagData::parseCardGroups(const engine::Dictionary* data) {
  if (!data) return;
  WireValue::readInt(data, "usingId", m_usingGroupId);
  m_isUsingGroupIdDirty = false;
  if (engine::Dictionary* groups = WireValue::dictForKey(data, "groups")) {
    for (const engine::DictElement& e : groups->elements()) {
      int groupId = 0;
      auto* value = dynamic_cast<engine::Dictionary*>(e.object);
      if (!value || !WireValue::parseDecimalKey(e.strKey, groupId)) continue;
      // A known group is parsed in place, so pointers to it stay good, and groups that the reply
      // does not mention are kept.
      CardGroupData* group = getCardGroup(groupId);
      if (!group) {
        group = CardGroupData::create();
        m_groups->setObject(group, static_cast<intptr_t>(groupId));
      }
      group->parse(value);
    }
  }
  // Pad with empty groups under the lowest missing ids, so a group the server
  // sent is never overwritten and every round adds one group.
  const int wanted = std::min(GetGameData()->getPlayerData()->getCardGroupMax(), kMaxCardGroups);
  // If the server sent groups 0 and 3 and 4 are wanted, ids 1 and 2 are added and the loop stops
  // at a count of 4. The bound on id ends the loop in any case.
  for (int id = 0; getCardGroupNum() < wanted && id < kMaxCardGroups; ++id) {
    if (!getCardGroup(id)) m_groups->setObject(CardGroupData::create(), static_cast<intptr_t>(id));
  }
}

CardGroupData* CardBagData::getCardGroup(int groupId) const {
  return static_cast<CardGroupData*>(m_groups->objectForKey(static_cast<intptr_t>(groupId)));
}

int CardBagData::getCardGroupNum() const { return static_cast<int>(m_groups->count()); }

// Choosing the active group again does not mark it dirty, which avoids a needless save. The id is
// not checked, so getCurrCardGroup can return null afterwards.
void CardBagData::setUsingGroupId(int groupId) {
  if (groupId == m_usingGroupId) return;
  m_usingGroupId = groupId;
  m_isUsingGroupIdDirty = true;
}

// Looks at groups 0 to 3 and the ladder group. A card that sits only in a group with a higher id
// counts as free.
bool CardBagData::isInCardGroup(int uid) const {
  for (int id = 0; id < kSyncedGroupCount; ++id) {
    CardGroupData* group = getCardGroup(id);
    if (group && group->containCard(uid)) return true;
  }
  LadderCardGroupData* ladder = GetGameData()->getLadderData()->getLadderCardGroup();
  return ladder && ladder->containCard(uid);
}

// Compares with the active group alone, so a card used in another group still counts as left out.
// Without an active group the answer is false.
bool CardBagData::hasCardInBagNotInGroup() const {
  CardGroupData* group = getCurrCardGroup();
  if (!group) return false;
  for (const engine::DictElement& e : m_cards->elements()) {
    if (!group->containCard(static_cast<int>(e.intKey))) return true;
  }
  return false;
}

engine::Array* CardBagData::getAvailableBattleCards() const {
  struct Entry {
    CardData* card;
    const CardInfoDat* row;
  };
  // Each card is kept with its config row so that the sort need not look rows up for every
  // comparison. Cards whose type has no row are left out.
  std::vector<Entry> entries;
  for (const engine::DictElement& e : m_cards->elements()) {
    auto* card = static_cast<CardData*>(e.object);
    const CardInfoDat* row = GetCardInfoConfig()->getDatByID(card->getType());
    if (row && row->getBigType() == 1) entries.push_back({card, row});
  }
  // Level decides first: a level 30 card of quality 3 comes before a level 29 card of quality 5.
  // Quality, phase and stars follow, higher first, then the lower dirId. Cards equal in all five
  // may come out in any order.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.card->getLevel() != b.card->getLevel()) return a.card->getLevel() > b.card->getLevel();
    if (a.row->getQuality() != b.row->getQuality()) return a.row->getQuality() > b.row->getQuality();
    if (a.row->getPhase() != b.row->getPhase()) return a.row->getPhase() > b.row->getPhase();
    if (a.row->getStars() != b.row->getStars()) return a.row->getStars() > b.row->getStars();
    return a.row->getDirId() < b.row->getDirId();
  });
  engine::Array* out = engine::Array::createWithCapacity(entries.size());
  for (const Entry& entry : entries) out->addObject(entry.card);
  return out;
}

void CardBagData::setSyncTarget(CardGroupSyncTarget* target) { g_syncTarget = target; }
CardGroupSyncTarget* CardBagData::getSyncTarget() { return g_syncTarget; }

// Nothing here clears a dirty flag, so a call made while flags are still set requests the same
// saves again.
void CardBagData::syncCardGroups() {
  if (GetGameData()->getTutorialData()->isInTutorial()) return;
  if (!g_syncTarget) {
    engine::log("CardBagData: no network target, card groups not saved");
    return;
  }
  // The flags stay set until the save replies arrive.
  if (m_isUsingGroupIdDirty) g_syncTarget->requestSaveUsingCardGroup(m_usingGroupId);
  for (int id = 0; id < kSyncedGroupCount; ++id) {
    CardGroupData* group = getCardGroup(id);
    if (group && group->getIsDirty()) g_syncTarget->requestSaveCardGroup(id);
  }
}

// Saves the active group whether or not it is dirty, and also during the tutorial, where
// syncCardGroups does nothing.
void CardBagData::forceSyncCardGroups() {
  if (!g_syncTarget) {
    engine::log("CardBagData: no network target, card group not saved");
    return;
  }
  g_syncTarget->requestSaveCardGroup(m_usingGroupId);
}

engine::Dictionary* CardBagData::getSaveGroupJSON(int groupId) const {
  CardGroupData* group = getCardGroup(groupId);
  if (!group) return nullptr;
  engine::Dictionary* out = group->getSaveCardGroupJSON();
  out->setObject(engine::Integer::create(groupId), std::string("groupId"));
  return out;
}

void CardBagData::tutorialRemoveCardFromBag(int type) {
  // The matching cards are collected first because removing entries while walking the same
  // dictionary would disturb the loop.
  std::vector<CardData*> moving;
  for (const engine::DictElement& e : m_cards->elements()) {
    auto* card = static_cast<CardData*>(e.object);
    if (card->getType() == type) moving.push_back(card);
  }
  for (CardData* card : moving) {
    // The card enters m_removedCards before it leaves m_cards, so at no point is it in neither
    // dictionary.
    m_removedCards->setObject(card, static_cast<intptr_t>(card->getUid()));
    m_cards->removeObjectForKey(static_cast<intptr_t>(card->getUid()));
  }
}

// Does nothing if a card of this type is owned. Otherwise a card put aside earlier comes back with
// its own uid and progress, and only if there is none is a new level 30 card built.
void CardBagData::tutorialAddCardFromRemovedCard(int type) {
  if (isCardOwned(type)) return;
  for (const engine::DictElement& e : m_removedCards->elements()) {
    auto* card = static_cast<CardData*>(e.object);
    if (card->getType() == type) {
      addCardData(card);
      return;
    }
  }
  // Starting at 0 gives an empty collection the uid 1; with uids 5 and 9 the new card gets 10.
  int highest = 0;
  for (const engine::DictElement& e : m_cards->elements()) highest = std::max(highest, static_cast<int>(e.intKey));
  // The next uid after the highest; past the top of the range, the lowest free one.
  int uid = 1;
  if (highest < INT_MAX) {
    uid = highest + 1;
  } else {
    while (getCardByUid(uid)) ++uid;
  }
  CardData* card = CardData::create();
  card->setUid(uid);
  card->setType(type);
  card->setExp(0);
  card->setLevel(30);
  card->setSpecialSkillLv(1);
  card->setSpecialSkillExp(0);
  card->setPassiveSkillLv(1);
  card->setPassiveSkillExp(0);
  card->setScaleFactor(100000);
  card->setLock(0);
  // Must follow the setters above, because the attack and HP values are worked out from type,
  // level, passive skill level and scale factor.
  card->refresh();
  addCardData(card);
}

// The card must be in this collection and its row must lead to an evolution entry; otherwise the
// array is empty, never null. The card itself is never its own material. By default, grouped and
// locked cards are left out too.
engine::Array* CardBagData::getEvoResourceCards(int uid, bool includeGrouped, bool includeLocked) const {
  engine::Array* out = engine::Array::create();
  CardData* mainCard = getCardByUid(uid);
  const CardInfoDat* main = mainCard ? GetCardInfoConfig()->getDatByID(mainCard->getType()) : nullptr;
  const EvoDat* evo = main ? GetEvoConfig()->getDatById(main->getNextItemId()) : nullptr;
  if (!evo) return out;
  struct Entry {
    CardData* card;
    int dirId;
  };
  std::vector<Entry> entries;
  for (const engine::DictElement& e : m_cards->elements()) {
    auto* card = static_cast<CardData*>(e.object);
    if (card == mainCard) continue;
    if (!includeGrouped && isInCardGroup(card->getUid())) continue;
    if (!includeLocked && card->isLock()) continue;
    const CardInfoDat* c = GetCardInfoConfig()->getDatByID(card->getType());
    if (!c) continue;
    bool qualifies = false;
    // Types 1 and 3 ask for the main card's own quality and phase, type 3 also for its class.
    // Types 2 and 4 ask for the same evoId and quality but a fixed phase, 0 or 1, whatever phase
    // the main card has. Other types accept nothing.
    switch (evo->getEvoType()) {
      case 1: qualifies = c->getQuality() == main->getQuality() && c->getPhase() == main->getPhase(); break;
      case 2:
        qualifies = c->getEvoId() == main->getEvoId() && c->getQuality() == main->getQuality() && c->getPhase() == 0;
        break;
      case 3:
        qualifies = c->getPhase() == main->getPhase() && c->getQuality() == main->getQuality() &&
                    c->getCardClass() == main->getCardClass();
        break;
      case 4:
        qualifies = c->getEvoId() == main->getEvoId() && c->getQuality() == main->getQuality() && c->getPhase() == 1;
        break;
      default: break;
    }
    if (qualifies) entries.push_back({card, c->getDirId()});
  }
  // The least developed cards come first: 2 stars at level 10 goes before 3 stars at level 1. The
  // stable sort keeps full ties in dictionary order.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.card->getStars() != b.card->getStars()) return a.card->getStars() < b.card->getStars();
    if (a.card->getLevel() != b.card->getLevel()) return a.card->getLevel() < b.card->getLevel();
    return a.dirId < b.dirId;
  });
  for (const Entry& entry : entries) out->addObject(entry.card);
  return out;
}

// Each getEvoCondition call walks the whole collection again to find material, so the cost grows
// with the square of the card count when few cards qualify.
CardData* CardBagData::firstCanEvoCard() const {
  for (const engine::DictElement& e : m_cards->elements()) {
    auto* card = static_cast<CardData*>(e.object);
    if (card->getEvoCondition() == 0) return card;
  }
  return nullptr;
}

// Gives the card's type, while getCanEvoCardUID gives the uid of the same card; both use -1 for
// none.
int CardBagData::getCanEvoCard() const {
  CardData* card = firstCanEvoCard();
  return card ? card->getType() : -1;
}

int CardBagData::getCanEvoCardUID() const {
  CardData* card = firstCanEvoCard();
  return card ? card->getUid() : -1;
}
