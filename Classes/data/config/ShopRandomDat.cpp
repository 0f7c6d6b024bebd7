/*
 * Defines the defaulted destructor of ShopRandomDat outside its class body.
 */
#include "data/config/ShopRandomDat.h"

ShopRandomDat::~ShopRandomDat() = default;
