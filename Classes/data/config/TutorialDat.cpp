/*
 * Defines the row's destructor outside the header; the members release themselves.
 */
#include "data/config/TutorialDat.h"

TutorialDat::~TutorialDat() = default;
