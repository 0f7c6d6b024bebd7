/*
 * Builds a skill's image path and empties its two effect lists.
 */
#include "data/config/SkillInfoDat.h"

SkillInfoDat::~SkillInfoDat() = default;

// The name "fire" gives "skill/fire.jpg", so the stored name carries neither folder nor extension.
std::string SkillInfoDat::getFullPathOfImg() const { return std::string("skill/").append(m_SkillImgName).append(".jpg"); }

void SkillInfoDat::clearEffectList() { m_EffectList.clear(); }

void SkillInfoDat::clearRandomEffectList() { m_RandomEffectList.clear(); }
