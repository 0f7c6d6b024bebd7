/*
 * Gives the row class its out-of-line virtual destructor.
 */
#include "data/config/CardLevelDat.h"

CardLevelDat::~CardLevelDat() = default;
