/*
 * Holds the out-of-line definition of the row's virtual destructor.
 */
#include "data/config/LevelStarDat.h"

LevelStarDat::~LevelStarDat() = default;
