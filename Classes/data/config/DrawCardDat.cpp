/*
 * Gives the draw row its out-of-line virtual destructor.
 */
#include "data/config/DrawCardDat.h"

DrawCardDat::~DrawCardDat() = default;
