// RecordCards: the card lists and formations inside battle records, read the
// same way for ladder and campaign replays.
#pragma once

namespace engine {
class Array;
class Dictionary;
}  // namespace engine

class RecordCards {
 public:
  // Empties target and stores every complete wire card of list under its uid.
  static void fillCards(engine::Dictionary* target, const engine::Array* list);
  // Empties target and stores every decimal card-uid key of group with its
  // position; the captain and friend entries are not card uids.
  static void fillPositions(engine::Dictionary* target, const engine::Dictionary* group);
};
