/*
 * Creates autoreleased level entries; a caller that keeps one must retain it.
 */
#include "screens/hub/InfiDetailData.h"

InfiDetailData* InfiDetailData::create() {
  auto* entry = new InfiDetailData;
  entry->autorelease();
  return entry;
}
