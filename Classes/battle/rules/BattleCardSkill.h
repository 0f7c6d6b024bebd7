// BattleCardSkill: one skill of a battle card: checks its condition, locks on
// a cell, picks its targets through the field and applies each of its effects
// to each target, writing every outcome into a SkillShowInfo record.
// Constructed and owned by its card.
#pragma once
#include <vector>

#include "battle/rules/BattleMap.h"

#include "battle/rules/SkillShowInfo.h"

class BattleCard;
class SkillEffectDat;
class SkillInfoDat;

class BattleCardSkill final {
 public:
  // Waves beyond this many repeats are not run.
  static constexpr int kMaxRepeat = 100;

  // A skill id missing from the skill table gives a skill that never fires;
  // effect ids missing from the effect table are skipped.
  BattleCardSkill(BattleCard* owner, int skillId, int level);
  virtual ~BattleCardSkill() = default;
  BattleCardSkill(const BattleCardSkill&) = delete;
  BattleCardSkill& operator=(const BattleCardSkill&) = delete;

  virtual const std::vector<SkillShowInfo>& getSkillShowInfoList() const { return m_showInfos; }
  virtual void setSkillShowInfoList(const std::vector<SkillShowInfo>& list) { m_showInfos = list; }
  virtual int getTargetPosId() const { return m_targetPos; }
  virtual void setTargetPosId(int pos) { m_targetPos = pos; }

  // Fires the skill; true when any wave applied an effect.
  bool run(bool superSkillMode);
  // Draws the same numbers a run would draw for its lock and targets.
  bool checkTarget();
  // Draws no number: the far lock stands in for any lock rule.
  bool checkTargetOfSuperSkill();
  bool needPrepare() const;
  bool runInPrepareMode();
  bool skillCondition() const;
  int getSkillTargetPosId();
  int getTargetCamp() const;
  int getAffectTargetCamp() const;
  double getDamageFactor() const;
  double getNormalSkillFactor() const;

  bool affectAllTarget(const std::vector<BattleCard*>& targets, bool superSkillMode, float delay);
  std::vector<SkillShowInfo> affect(const SkillEffectDat* row, BattleCard* target, int targetCount);
  void playAllEffects();
  std::vector<BattleCard*> getRelatedCards() const;

  // The values of the skill's row the rules read at every step, copied as
  // the skill is made (a row stays as it is while cards hold it); all zero
  // for a skill the table lacks.
  struct Row {
    int type = 0;
    int condition = 0;
    int conditionPm = 0;
    int rangeType = 0;
    int rangePm = 0;
    int lock = 0;
    int affectRangeType = 0;
    int affectRangePm = 0;
    int affectCondition = 0;
    int affectConditionPm = 0;
    int repeatNum = 0;
    int prepareRounds = 0;
    int gcd = 0;
    int cd = 0;
    int costHp = 0;
    int costEnergy = 0;
    int aniInterval = 0;
    int aniStopDura = 0;
    bool targetsOpponents = false;
    bool affectsOpponents = false;
    // A condition on the rages: weighted sum of the two at least conditionPm.
    bool rageCondition = false;
    int attackRageWeight = 0;
    int hitRageWeight = 0;
  };
  const Row& row() const { return m_row; }
  // The cells the skill's effects cover around a locked cell, from the
  // field's cache (the skill remembers the last one it was given).
  const BattleMap::Shape& affectShape(BattleMap& map, int lockedPos);

  BattleCard* getSkillOwner() const { return m_owner; }
  const SkillInfoDat* getSkillInfo() const { return m_info; }
  int getSkillId() const { return m_skillId; }
  int getLevel() const { return m_level; }
  int getSkillType() const;
  const std::vector<const SkillEffectDat*>& getEffects() const { return m_effects; }
  const std::vector<const SkillEffectDat*>& getRandomEffects() const { return m_randomEffects; }

 private:
  BattleCard* m_owner;
  int m_skillId;
  int m_level;
  const SkillInfoDat* m_info;
  Row m_row;
  std::vector<const SkillEffectDat*> m_effects;
  std::vector<const SkillEffectDat*> m_randomEffects;
  std::vector<SkillShowInfo> m_showInfos;
  int m_targetPos = -1;
  // The range last asked for, kept by the field for its life: the owner
  // mostly stands still, so the same shape serves tick after tick.
  struct RangeMemo {
    int pos = -1;
    bool forward = false;
    const BattleMap::Shape* shape = nullptr;
  };
  RangeMemo m_range;
  struct AffectMemo {
    unsigned int field = 0;
    int lockedPos = -1;
    int camp = -1;
    const BattleMap::Shape* shape = nullptr;
  };
  AffectMemo m_affect;
  // The targets of the wave that runs (a skill never runs inside its own run).
  std::vector<BattleCard*> m_targets;
  // The waves of a run whose first lock is firstPos.
  [[gnu::noinline]] bool runWaves(int firstPos, bool superSkillMode, bool keepPreparation);
  void affectInto(const SkillEffectDat* row, BattleCard* target, int targetCount, std::vector<SkillShowInfo>& records);
  const BattleMap::Shape& skillRange();
  // A skill does not fire again from inside its own run (a reflect that kills
  // the caster would otherwise start its dying skill while it still runs).
  bool m_running = false;
};
