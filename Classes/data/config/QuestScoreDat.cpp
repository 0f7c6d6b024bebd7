/*
 * Defines QuestScoreDat's destructor out of line; there is nothing to release.
 */
#include "data/config/QuestScoreDat.h"

QuestScoreDat::~QuestScoreDat() = default;
