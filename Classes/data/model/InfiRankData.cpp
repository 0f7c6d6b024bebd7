/*
 * Fills one ranking row from the server's data. The rank comes from the caller, since it is the
 * key of the row and not part of its dictionary. Values that are missing leave their fields as
 * they were.
 */
#include "data/model/InfiRankData.h"

#include "data/model/CardData.h"
#include "data/model/WireValue.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"

InfiRankData* InfiRankData::create() {
  auto* rank = new InfiRankData();
  rank->autorelease();
  return rank;
}

InfiRankData::~InfiRankData() { engine::safeRelease(m_card); }

void InfiRankData::setCard(CardData* card) { engine::safeAssign(m_card, card); }

void InfiRankData::parse(int rank, const engine::Dictionary* data) {
  if (!data) return;
  setRank(rank);
  std::string nick;
  int v = 0;
  if (WireValue::readString(data, "nick", nick)) setNick(nick);
  if (engine::Dictionary* infi = WireValue::dictForKey(data, "infiLevel")) {
    // Shifted to count from 1: a server level of 4 becomes 5. Adding 1LL widens the sum, so the
    // largest int is clamped instead of overflowing.
    if (WireValue::readInt(infi, "level", v)) setInfiLevel(WireValue::clampToInt(v + 1LL));
    if (WireValue::readInt(infi, "subLevel", v)) setInfiSubLevel(WireValue::clampToInt(v + 1LL));
  }
  if (WireValue::readInt(data, "level", v)) setLevel(v);
  if (engine::Array* leader = WireValue::arrayForKey(data, "leaderCard")) {
    CardData* card = CardData::create();
    card->parse(leader);
    setCard(card);
  }
}
