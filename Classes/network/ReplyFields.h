// ReplyFields: how the reply and push handlers read a reply dictionary: its
// members by kind, the sent parameters under "request", and single values
// that are written only when the reply carries them (a missing key must not
// wipe a stored total).
#pragma once
#include <string>

#include "data/model/WireValue.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"

class NetManager;

namespace reply {

inline engine::Dictionary* asDict(engine::Ref* object) { return dynamic_cast<engine::Dictionary*>(object); }
inline engine::Dictionary* dict(const engine::Dictionary* d, const char* key) { return WireValue::dictForKey(d, key); }
inline engine::Array* array(const engine::Dictionary* d, const char* key) { return WireValue::arrayForKey(d, key); }

// request.key as an integer; false when the request or the key is missing.
inline bool sentInt(const engine::Dictionary* d, const char* key, int& out) {
  return WireValue::readInt(dict(d, "request"), key, out);
}
// request.key as an integer, 0 when missing.
inline int sentInt(const engine::Dictionary* d, const char* key) {
  int value = 0;
  sentInt(d, key, value);
  return value;
}

// Calls apply(value) only when the key is present.
template <class Apply>
void ifInt(const engine::Dictionary* d, const char* key, Apply apply) {
  int value = 0;
  if (WireValue::readInt(d, key, value)) apply(value);
}
template <class Apply>
void ifDouble(const engine::Dictionary* d, const char* key, Apply apply) {
  double value = 0;
  if (WireValue::readDouble(d, key, value)) apply(value);
}
template <class Apply>
void ifText(const engine::Dictionary* d, const char* key, Apply apply) {
  std::string value;
  if (WireValue::readString(d, key, value)) apply(value);
}

// A card draw's results: "dropList" with one entry a card (one or ten), each
// a dictionary. Null for anything else: such a reply drew nothing to show
// and must not be taken as a draw.
inline engine::Array* drawResults(const engine::Dictionary* response) {
  engine::Array* drops = array(response, "dropList");
  if (!drops || (drops->count() != 1 && drops->count() != 10)) return nullptr;
  for (engine::Ref* entry : *drops) {
    if (!asDict(entry)) return nullptr;
  }
  return drops;
}

// What a reply may carry. A success that leaves out a list it changed on
// the server leaves the stored one stale (spent materials still in the bag,
// coins or gems not taken): each one missing (all of them for a null reply)
// is asked for again.
enum Lists { kCards = 1, kBag = 2, kPlayer = 4, kLuck = 8 };
void askForMissingLists(NetManager* net, const engine::Dictionary* d, int lists);

}  // namespace reply
