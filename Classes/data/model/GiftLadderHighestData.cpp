/*
 * Creates the gift; its parsing is inherited from the daily ladder gift.
 */
#include "data/model/GiftLadderHighestData.h"

GiftLadderHighestData* GiftLadderHighestData::create() {
  auto* gift = new GiftLadderHighestData();
  gift->autorelease();
  return gift;
}
