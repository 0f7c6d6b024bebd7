/*
 * Defines the row's virtual destructor once, outside the header.
 */
#include "data/config/LadderRewardDat.h"

LadderRewardDat::~LadderRewardDat() = default;
