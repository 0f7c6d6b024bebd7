/*
 * Defines the row's destructor out of line; its members clean themselves up.
 */
#include "data/config/BattleDialogDat.h"

BattleDialogDat::~BattleDialogDat() = default;
