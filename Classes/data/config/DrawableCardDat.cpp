/*
 * Gives the drawable card row its out-of-line virtual destructor.
 */
#include "data/config/DrawableCardDat.h"

DrawableCardDat::~DrawableCardDat() = default;
