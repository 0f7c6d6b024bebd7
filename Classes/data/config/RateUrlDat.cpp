/*
 * Defines RateUrlDat's destructor out of line; the text members clean up themselves.
 */
#include "data/config/RateUrlDat.h"

RateUrlDat::~RateUrlDat() = default;
