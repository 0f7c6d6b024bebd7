/*
 * Defines the row's one out-of-line member, its defaulted destructor.
 */
#include "data/config/InfinityLevelDat.h"

InfinityLevelDat::~InfinityLevelDat() = default;
