/*
 * Gives the row's virtual destructor its one out-of-line, defaulted definition.
 */
#include "data/config/StoryDat.h"

StoryDat::~StoryDat() = default;
