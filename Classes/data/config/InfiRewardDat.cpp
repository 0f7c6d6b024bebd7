/*
 * Defines the row's one out-of-line member, its defaulted destructor.
 */
#include "data/config/InfiRewardDat.h"

InfiRewardDat::~InfiRewardDat() = default;
