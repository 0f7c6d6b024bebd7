/*
 * Holds one pushed notice as its raw dictionary and decides by type whether the keys its text
 * needs are there, so that screens can skip an incomplete one.
 */
#include "data/model/NoticeData.h"

#include <initializer_list>
#include <string>

#include "data/model/WireValue.h"
#include "engine/Dictionary.h"

namespace {
// Tests presence alone, so a key with an empty or oddly typed value still passes.
bool hasAll(const engine::Dictionary* d, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    if (!d->objectForKey(std::string(key))) return false;
  }
  return true;
}
}  // namespace

NoticeData* NoticeData::create() {
  auto* notice = new NoticeData();
  notice->autorelease();
  return notice;
}

NoticeData::~NoticeData() { engine::safeRelease(m_noticeData); }

void NoticeData::setNoticeData(engine::Dictionary* data) { engine::safeAssign(m_noticeData, data); }

bool NoticeData::isValidNotice() const {
  const engine::Dictionary* d = m_noticeData;
  if (!d) return false;
  int type = -1;
  // A type that does not parse as a decimal number ends the check before any other key is looked
  // at.
  if (!WireValue::parseDecimalKey(WireValue::toString(d->objectForKey(std::string("type"))), type)) return false;
  if (!hasAll(d, {"name"})) return false;
  // Type 2 with a mapId but no combatValue fails, while types 3 and 4 need only the name.
  switch (type) {
    case 0:
    case 8:
    case 9:
      return hasAll(d, {"cardType"});
    case 1:
      return hasAll(d, {"mapId"});
    case 2:
      return hasAll(d, {"mapId", "combatValue"});
    case 3:
    case 4:
      return true;
    case 5:
      return hasAll(d, {"vipLevel"});
    case 6:
    case 7:
      return hasAll(d, {"mapId", "itemId"});
    case 10:
      return hasAll(d, {"cardTypes"});
    default:
      return false;
  }
}
