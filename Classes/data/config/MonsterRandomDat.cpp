/*
 * Gives the row's virtual destructor its one definition.
 */
#include "data/config/MonsterRandomDat.h"

MonsterRandomDat::~MonsterRandomDat() = default;
