/*
 * Answers questions about an effect that follow from its type and its formula parameters.
 */
#include "data/config/SkillEffectDat.h"

SkillEffectDat::~SkillEffectDat() = default;

bool SkillEffectDat::isBuff() const {
  switch (m_EffectType) {
    // Types 2 to 10, 17 and 18 count as lasting; 1 and 11 to 16 do not, nor does the default type
    // 0.
    case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 17: case 18:
      return true;
    default:
      return false;
  }
}

bool SkillEffectDat::canMultiShow() const { return m_EffectType == 0; }

int SkillEffectDat::getEffectFormulaPm() const { return m_EffectFormulaPm.empty() ? 0 : m_EffectFormulaPm.front(); }
