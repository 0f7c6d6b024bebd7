// WireCard: a card as it arrives inside other records (a friend's leader
// card, the cards of a replay, an assistant's card). Only a complete wire form
// becomes a card: a short or mistyped entry gives none rather than a card of
// zeros.
#pragma once
#include <cstddef>

namespace engine {
class Ref;
}

class CardData;

class WireCard {
 public:
  // uid, type, exp, level, special-skill level and exp, passive-skill level and exp.
  static constexpr size_t kFieldCount = 8;

  // A new autoreleased card, or null.
  static CardData* parse(const engine::Ref* value);
};
