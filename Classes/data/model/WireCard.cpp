/*
 * Checks a wire value's kind and length before building a card; a null value fails the cast test.
 */
#include "data/model/WireCard.h"

#include "data/model/CardData.h"
#include "engine/Array.h"

CardData* WireCard::parse(const engine::Ref* value) {
  auto* fields = dynamic_cast<const engine::Array*>(value);
  if (!fields || fields->count() < kFieldCount) return nullptr;
  CardData* card = CardData::create();
  card->parse(fields);
  return card;
}
