/*
 * Defines PlayerDat's destructor out of line; its int fields need no cleanup.
 */
#include "data/config/PlayerDat.h"

PlayerDat::~PlayerDat() = default;
