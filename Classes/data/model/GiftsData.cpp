/*
 * Keeps the list of gifts and builds each one from its dictionary. Full lists and single pushes
 * both go through giftFrom, which picks the class by type and lets that class's parse accept or
 * refuse the data. The frame step is then passed on to each gift held. The array must hold
 * GiftData objects alone, because the loops cast its elements without a check.
 */
#include "data/model/GiftsData.h"

#include "data/model/GiftDailyInfiLevelData.h"
#include "data/model/GiftData.h"
#include "data/model/GiftLadderDailyData.h"
#include "data/model/GiftLadderHighestData.h"
#include "data/model/GiftMapStarData.h"
#include "data/model/GiftMonthCardData.h"
#include "data/model/GiftStrengthData.h"
#include "data/model/GiftVipDailyData.h"
#include "data/model/SignInData.h"
#include "data/model/WireValue.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"

// This retain is paired with the release in the destructor.
GiftsData::GiftsData() : m_gifts(engine::Array::createWithCapacity(8)) { m_gifts->retain(); }

GiftsData::~GiftsData() { engine::safeRelease(m_gifts); }

void GiftsData::reset() { m_gifts->removeAllObjects(); }

void GiftsData::updateData(double dt) {
  for (engine::Ref* gift : *m_gifts) static_cast<GiftData*>(gift)->updateData(dt);
}

GiftData* GiftsData::createGift(int type) {
  switch (type) {
    case kGiftTypeMapStar:
      return GiftMapStarData::create();
    case kGiftTypeStrength:
      return GiftStrengthData::create();
    case kGiftTypeSignIn:
      return SignInData::create();
    case kGiftTypeVipDaily:
      return GiftVipDailyData::create();
    case kGiftTypeLadderDaily:
      return GiftLadderDailyData::create();
    case kGiftTypeLadderHighest:
      return GiftLadderHighestData::create();
    case kGiftTypeTowerDaily:
      return GiftDailyInfiLevelData::create();
    case kGiftTypeMonthCard:
      return GiftMonthCardData::create();
    default: {
      GiftData* gift = GiftData::create();
      // Keeps the server's number instead of the default -1, so that parseOne can match a later
      // push of the same unknown type.
      gift->setType(type);
      return gift;
    }
  }
}

GiftData* GiftsData::giftFrom(const engine::Dictionary* data) {
  int type = 0;
  if (!WireValue::readInt(data, "type", type)) return nullptr;
  GiftData* gift = createGift(type);
  // A refused gift needs no delete here, as create() has already handed it to the autorelease
  // pool.
  return gift->parse(data) ? gift : nullptr;
}

void GiftsData::parse(const engine::Array* list) {
  if (!list) return;
  // Cleared after the null test, so an empty list empties the reward centre while a null one
  // leaves it as it was.
  m_gifts->removeAllObjects();
  for (engine::Ref* item : *list) {
    if (GiftData* gift = giftFrom(dynamic_cast<engine::Dictionary*>(item))) m_gifts->addObject(gift);
  }
}

void GiftsData::parseOne(const engine::Dictionary* data) {
  GiftData* gift = giftFrom(data);
  if (!gift) return;
  for (size_t i = 0; i < m_gifts->count(); ++i) {
    if (static_cast<GiftData*>(m_gifts->objectAtIndex(i))->getType() == gift->getType()) {
      // Replaced in place to keep the order: a push of type 3 into types 1, 3, 6 stays second.
      m_gifts->replaceObjectAtIndex(i, gift);
      return;
    }
  }
  m_gifts->addObject(gift);
}

SignInData* GiftsData::getSignInData() const {
  for (engine::Ref* gift : *m_gifts) {
    if (auto* signIn = dynamic_cast<SignInData*>(gift)) return signIn;
  }
  return nullptr;
}

int GiftsData::getCanGainRewardNum() const {
  int n = 0;
  for (engine::Ref* item : *m_gifts) {
    auto* gift = static_cast<GiftData*>(item);
    // Waiting gifts are not counted: a ready strength gift, a ready sign-in and a waiting month
    // card give 1.
    if (gift->getState() == GiftData::kStateReady && gift->getType() != kGiftTypeSignIn &&
        gift->getType() != kGiftTypeMapStar) {
      ++n;
    }
  }
  return n;
}
