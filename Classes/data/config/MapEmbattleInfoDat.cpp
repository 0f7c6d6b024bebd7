/*
 * Keeps the row's virtual destructor defined in one place.
 */
#include "data/config/MapEmbattleInfoDat.h"

MapEmbattleInfoDat::~MapEmbattleInfoDat() = default;
