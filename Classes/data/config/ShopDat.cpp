/*
 * Defines the defaulted destructor of ShopDat outside its class body.
 */
#include "data/config/ShopDat.h"

ShopDat::~ShopDat() = default;
