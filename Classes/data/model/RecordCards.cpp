/*
 * Rebuilds caller-owned dictionaries from wire data; both fillers empty the target first, so null
 * input gives an empty result.
 */
#include "data/model/RecordCards.h"

#include <string>

#include "data/model/CardData.h"
#include "data/model/WireCard.h"
#include "data/model/WireValue.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Integer.h"

void RecordCards::fillCards(engine::Dictionary* target, const engine::Array* list) {
  target->removeAllObjects();
  if (!list) return;
  for (engine::Ref* item : *list) {
    // An incomplete card parses to null and is skipped; a repeated uid keeps the later card.
    if (CardData* card = WireCard::parse(item)) target->setObject(card, static_cast<intptr_t>(card->getUid()));
  }
}

void RecordCards::fillPositions(engine::Dictionary* target, const engine::Dictionary* group) {
  target->removeAllObjects();
  if (!group) return;
  for (const engine::DictElement& e : group->elements()) {
    if (e.strKey == "leaderCardUid" || e.strKey == "friendPos") continue;
    int uid = 0;
    // The entry "1024": 3 is stored as Integer 3 under key 1024; a non-decimal key is dropped.
    if (!WireValue::parseDecimalKey(e.strKey, uid)) continue;
    target->setObject(engine::Integer::create(WireValue::toInt(e.object)), static_cast<intptr_t>(uid));
  }
}
