/*
 * Defines the row's one out-of-line member, its defaulted destructor.
 */
#include "data/config/EnemyInfoDat.h"

EnemyInfoDat::~EnemyInfoDat() = default;
