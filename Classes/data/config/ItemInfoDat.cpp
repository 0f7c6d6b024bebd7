/*
 * Sorts items into fragment kinds by type and id range. Type 11 with id 500 is a card fragment;
 * with id 9500 it is only a dummy fragment, and isFrag() is false.
 */
#include "data/config/ItemInfoDat.h"

namespace {
const int kCardFragType = 11;
const int kItemFragType = 12;
}  // namespace

ItemInfoDat::~ItemInfoDat() = default;

bool ItemInfoDat::isDummy() const { return m_ItemId >= 9000 && m_ItemId <= 9999; }

bool ItemInfoDat::isCardFrag() const { return m_ItemType == kCardFragType && !isDummy(); }

bool ItemInfoDat::isItemFrag() const { return m_ItemType == kItemFragType && !isDummy(); }

bool ItemInfoDat::isDummyFrag() const { return isDummy() && (m_ItemType == kCardFragType || m_ItemType == kItemFragType); }

bool ItemInfoDat::isFrag() const { return isItemFrag() || isCardFrag(); }
