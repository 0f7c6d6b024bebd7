/*
 * Supplies the single definition of the row's virtual destructor.
 */
#include "data/config/MapStarDat.h"

MapStarDat::~MapStarDat() = default;
