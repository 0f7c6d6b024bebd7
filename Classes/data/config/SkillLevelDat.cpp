/*
 * Gives the row's virtual destructor its one out-of-line, defaulted definition.
 */
#include "data/config/SkillLevelDat.h"

SkillLevelDat::~SkillLevelDat() = default;
