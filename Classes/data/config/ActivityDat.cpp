/*
 * Defines the row's destructor out of line; its members clean themselves up.
 */
#include "data/config/ActivityDat.h"

ActivityDat::~ActivityDat() = default;
