/*
 * Defines the defaulted destructor of ShopSlotDat outside its class body.
 */
#include "data/config/ShopSlotDat.h"

ShopSlotDat::~ShopSlotDat() = default;
