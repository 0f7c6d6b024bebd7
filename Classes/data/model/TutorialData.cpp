#include "data/model/TutorialData.h"

#include "data/model/WireValue.h"

void TutorialData::reset() {
  m_step = 0;
  m_branchs = 0;
}

void TutorialData::parse(const engine::Dictionary* data) {
  if (!data) return;
  int v = 0;
  if (WireValue::readInt(data, "nowStep", v)) setStep(v);
  if (WireValue::readInt(data, "branches", v)) setBranchs(v);
}

void TutorialData::completeBranch(int n) {
  if (n < 0 || n >= 32) return;
  m_branchs = static_cast<int>(static_cast<unsigned int>(m_branchs) | (1u << n));
}

bool TutorialData::isBranchComplete(int n) const {
  if (n < 0 || n >= 32) return false;
  return (static_cast<unsigned int>(m_branchs) & (1u << n)) != 0;
}
