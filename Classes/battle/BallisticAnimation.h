// BallisticAnimation: a projectile flying from its caster to the target of
// one record of the caster's skill, presenting that hit on arrival. It keeps
// the caster (and through it the skill) and the target alive while it flies,
// and shows its own copy of the record, never one of a later run.
#pragma once
#include <string>

#include "battle/rules/SkillShowInfo.h"
#include "engine/Node.h"

namespace zr::animation {
class ZRCharaInst;
}
class BattleCard;
class BattleCardSkill;

class BallisticAnimation : public engine::Node {
 public:
  static constexpr float kSpeed = 1500;
  static constexpr float kSlowSpeed = 1000;

  static BallisticAnimation* create();
  ~BallisticAnimation() override;

  virtual zr::animation::ZRCharaInst* getAni() const { return m_ani; }
  virtual void setAni(zr::animation::ZRCharaInst* ani);
  virtual int getTargetId() const { return m_targetId; }
  virtual void setTargetId(int index) { m_targetId = index; }
  virtual BattleCard* getSkillOwner() const { return m_owner; }
  virtual void setSkillOwner(BattleCard* owner);
  virtual BattleCardSkill* getSkill() const { return m_skill; }
  virtual void setSkill(BattleCardSkill* skill) { m_skill = skill; }

  void initAni(BattleCard* caster, const std::string& name, BattleCardSkill* skill, int recordIndex);
  void startWithDelay(float seconds);
  void update(float dt) override;
  void hitTarget(engine::Node* node);

  bool hasRecord() const { return m_hasRecord; }
  const SkillShowInfo& getRecord() const { return m_record; }

 private:
  void takeRecord();
  void removeSoon();

  zr::animation::ZRCharaInst* m_ani = nullptr;
  int m_targetId = 0;
  BattleCard* m_owner = nullptr;
  BattleCardSkill* m_skill = nullptr;
  SkillShowInfo m_record;
  BattleCard* m_target = nullptr;
  bool m_hasRecord = false;
};
