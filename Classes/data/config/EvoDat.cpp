/*
 * Defines the row's one out-of-line member, its defaulted destructor.
 */
#include "data/config/EvoDat.h"

EvoDat::~EvoDat() = default;
