// BattleCard: one card on the battle field (a player's card, a monster, or a
// ladder opponent's card). It is a CardData (type, level, skill levels and
// base attributes from the card tables) with the battle state on top: camp,
// role, cell, HP, attributes under buffs, counters, rages, the five skills,
// the buff list, death and revival, and what it does in each tick. Its
// figure lives in the battle view, which it reaches only through the
// BattleViewDelegate; the card observes its figure's animation instance and
// hands what it hears to the view.
#pragma once
#include <vector>

#include "animation/ZRCharaInstObserver.h"
#include "data/model/CardData.h"
#include "battle/rules/SkillShowInfo.h"

class BattleCardBuff;
class BattleCardSkill;

class BattleCard final : public zr::animation::ZRCharaInstObserver, public CardData {
 public:
  static constexpr int kAdditionKinds = 12;  // kinds 1..11; slot 0 unused

  static BattleCard* create(int uid, int ownerId, int camp, int type, int level, int specialSkillLv,
                            int passiveSkillLv, int posId, int scaleFactor);
  static BattleCard* create(CardData* card, int camp);
  static BattleCard* create(CardData* card);

  BattleCard(int uid, int ownerId, int camp, int type, int level, int specialSkillLv, int passiveSkillLv, int posId,
             int scaleFactor);
  BattleCard(CardData* card, int camp);
  explicit BattleCard(CardData* card);
  ~BattleCard() override;

  // The figure's animation instance: both go to the view (nothing when headless).
  void actionOnAnimationEnd(zr::animation::ZRAnimation* animation, zr::animation::ZRCharaInst* instance) override;
  void actionOnCustomEvent(engine::String* event, zr::animation::ZRCharaInst* instance) override;

  virtual int getBuffMask() const { return m_buffMask; }
  virtual void setBuffMask(int mask) { m_buffMask = mask; }
  virtual int getImmuBuffMask() const { return m_immuBuffMask; }
  virtual void setImmuBuffMask(int mask) { m_immuBuffMask = mask; }
  virtual int getCamp() const { return m_camp; }
  virtual void setCamp(int camp) { m_camp = camp; }
  virtual int getRole() const { return m_role; }
  virtual void setRole(int role) { m_role = role; }
  virtual int getOnlyId() const { return m_onlyId; }
  virtual void setOnlyId(int id) { m_onlyId = id; }
  virtual int getGridCount() const { return m_gridCount; }
  virtual void setGridCount(int count);
  virtual BattleCardSkill* getCommonSkill() const { return m_commonSkill; }
  virtual BattleCardSkill* getSpecialSkill() const { return m_specialSkill; }
  virtual BattleCardSkill* getPassiveSkill() const { return m_passiveSkill; }
  virtual BattleCardSkill* getCaptainSkill() const { return m_captainSkill; }
  virtual BattleCardSkill* getSuperSkill() const { return m_superSkill; }
  virtual bool getForceDisableSuperSkill() const { return m_forceDisableSuperSkill; }
  virtual void setForceDisableSuperSkill(bool disable) { m_forceDisableSuperSkill = disable; }
  virtual bool getisTop() const { return m_isTop; }
  virtual void setisTop(bool top) { m_isTop = top; }
  virtual int getMonsterId() const { return m_monsterId; }
  virtual void setMonsterId(int id) { m_monsterId = id; }
  virtual int getLastShowWordId() const { return m_lastShowWordId; }
  virtual void setLastShowWordId(int id) { m_lastShowWordId = id; }
  virtual int getCurrentSkill() const { return m_currentSkill; }
  virtual void setCurrentSkill(int kind) { m_currentSkill = kind; }
  void setCurrentSkillFromSkill(const BattleCardSkill* skill);

  // ---- state ----
  int getHP() const { return m_hp; }
  void setHP(int hp);
  int getHPLimit() const { return m_hpLimit; }
  int getAttack() const { return m_attack; }
  int getHit() const { return m_hit; }
  int getDodge() const { return m_dodge; }
  int getCrit() const { return m_crit; }
  int getTenacity() const { return m_tenacity; }
  int getDamageReduce() const { return m_damageReduce; }
  int getDamageReduceRate() const { return m_damageReduceRate; }
  bool isDead() const { return m_hp <= 0; }
  bool isRealDead() const { return m_realDead; }
  bool isFullHp() const { return m_hp >= m_hpLimit; }
  bool canLock() const;
  bool checkBuff(int type) const;
  bool canAddBuff(int type) const;
  BattleCardBuff* getBuffByType(int type) const;
  int getPosId() const { return m_posId; }
  void setPosId(int pos);
  int getGcd() const { return m_gcdCounter; }
  void setGcd(int gcd) { m_gcdCounter = gcd; }
  int getMoveCd() const { return m_moveCounter; }
  void setMoveCd(int cd) { m_moveCounter = cd; }
  int getSpecialSkillCd() const { return m_specialCounter; }
  void setSpecialSkillCd(int cd) { m_specialCounter = cd; }
  int getCommonSkillCounter() const { return m_commonCounter; }
  void setCommonSkillCounter(int cd) { m_commonCounter = cd; }
  int getMoveCooldown() const { return m_moveCd; }
  int getMoveGcd() const { return m_moveGcd; }
  int getCommonAttackCooldown() const { return m_commonSkillCd; }
  int getSpecialSkillCooldown() const { return m_specialSkillCd; }
  int getSkillPrepareRounds() const { return m_prepareTicks; }
  int getSkillPrepareState() const { return m_prepareState; }
  int getAdditionMoveSpeed() const { return m_additions[6]; }
  int getAddition(int kind) const;
  static int runCd(int x) { return x > 0 ? x - 1 : 0; }
  void addAttackRage() { ++m_attackRage; }
  void addHitRage() { ++m_hitRage; }
  int getAttackRage() const { return m_attackRage; }
  int getHitRage() const { return m_hitRage; }
  void setAttackRage(int rage) { m_attackRage = rage; }
  void setHitRage(int rage) { m_hitRage = rage; }
  int getDeadTicks() const { return m_deadTicks; }
  bool isVisible() const { return m_visible; }
  void setVisable(bool visible);
  bool hasSteppedOff() const { return m_steppedOff; }
  bool hasStartedFight() const { return m_fightStarted; }
  bool hasReachedEdge() const { return m_reachedEdge; }
  bool hasDropped() const { return m_dropped; }
  // Dead, kept in its cell until its special skill brings it back.
  bool isWaitingRevive() const { return m_waitingRevive; }
  int getUseSuperSkillStatus() const { return m_superSkillStatus; }
  bool willUseSuperSkillNextRound() const { return m_useSuperNext; }
  bool willUseFreeSuperSkillNextRound() const { return m_useFreeSuperNext; }
  const std::vector<BattleCardBuff*>& getBuffs() const { return m_buffs; }
  const std::vector<int>& getStealthEffectIds() const { return m_stealthIds; }

  // ---- HP changes ----
  int damaged(int amount, BattleCard* attacker);
  int healed(int amount);
  int reviveHealed(int amount);

  // ---- buffs ----
  void addBuff(BattleCardBuff* buff, std::vector<SkillShowInfo>& records);
  void postAddBuff(BattleCardBuff* buff, std::vector<SkillShowInfo>& records);
  void runBuff();
  bool clearBuffByEffectTypeMask(int mask, bool includeJustAdded);
  void postDamaged();
  void postDeleteBuff() {
    if (m_maskBuffVersion != m_buffVersion || m_buffMask != m_maskComputed || m_immuBuffMask != m_immuMaskComputed)
      recomputeBuffMasks();
    runBuffAddition();
  }
  void clearRemovingBuffs() {
    if (!m_removingBuffs.empty()) deleteRemovingBuffs();
  }
  void runBuffAddition() {
    if (!m_attributesValid || !(currentAttributeInputs() == m_attributeInputs)) recomputeAttributes();
  }
  void clearBuffAddition();
  void addBuffAddition(int kind, int value);
  // A buff of the list changed what it adds: the attributes are recomputed.
  void onBuffValuesChanged() { ++m_buffVersion; }
  // The base values feed the attributes under buffs.
  void setBaseMoveSpeed(int v) override;
  void setBaseDamageReduce(int v) override;
  void setBaseDamageImmune(int v) override;
  void setBaseHit(int v) override;
  void setBaseDodge(int v) override;
  void setBaseCrit(int v) override;
  void addStealthBuff(int effectId);
  void removeStealthBuff(int effectId);

  // ---- the tick ----
  void preBattleRun(int initialMoveCd);
  void run();
  void postRun();
  void postSkillRun(BattleCardSkill* skill);
  void postDie();
  void revive();
  void setTop(int liveCount);
  void setNotTop(int liveCount);

  bool canUseCaptainSkill() const;
  void runCaptainSkill();

  // ---- behaviours ----
  bool runSpecialSkill();
  bool runCommonSkill();
  void startSkillPrepare();
  void resetSkillPrepare();
  void tryMove();
  void moveForward();
  void tryMoveInChaos();
  void moveInChaos(int from, int to);
  void tryBlink(int direction, int steps);
  void fakeMoveForward();
  void checkFrontClearInLadder();

  void refreshSuperSkillStatus();
  void useSuperSkillNextRound();
  void useFreeSkillNextRound();
  bool useSuperSkill();
  bool useFreeSuperSkill(bool fromRecord);
  bool canUseFreeSuperSkill() const;
  void postRunInDefault();
  void postRunInPvp();
  bool canShowDetail() const;
  // The energy a super skill costs now (nothing in the opening tutorial).
  int getSuperSkillCost() const;

  void checkDropCard(float delay);
  void notifyDropCard(int objId, float delay);

 private:
  void initWithData(int uid, int ownerId, int camp, int type, int level, int specialSkillLv, int passiveSkillLv,
                    int posId, int scaleFactor);
  void becomeRealDead();
  // Runs the buffs that are not inert; true when any expired.
  [[gnu::noinline]] bool runActiveBuffs();
  [[gnu::noinline]] void recomputeBuffMasks();
  [[gnu::noinline]] void deleteRemovingBuffs();
  [[gnu::noinline]] void recomputeAttributes();
  void moveBuffToRemoval(BattleCardBuff* buff);
  void deleteBuff(BattleCardBuff* buff);
  bool isStunnedOrSilenced() const;
  // The status of a card with a super skill on the play area.
  [[gnu::noinline]] void refreshSuperSkillStatusOnField();
  // The cost at that tutorial step (the card has a super skill of the table).
  int superSkillCost(int tutorialStep) const;
  bool commonAttackHasTarget();
  // Enters `to`, leaves `from`: the end of every walk and wander.
  bool walkTo(int from, int to);

  int m_buffMask = 0;
  int m_immuBuffMask = 0;
  int m_posId = 0;
  int m_camp = 1;
  int m_role = 0;
  int m_additions[kAdditionKinds] = {};
  int m_attack = 0;
  int m_hp = 0;
  int m_hpLimit = 0;
  int m_moveCd = 0;
  int m_moveGcd = 0;
  int m_damageReduce = 0;
  int m_damageReduceRate = 0;
  int m_hit = 0;
  int m_dodge = 0;
  int m_crit = 0;
  int m_tenacity = 0;
  int m_commonSkillCd = 0;
  int m_specialSkillCd = 0;
  int m_onlyId = 0;
  int m_gridCount = 0;
  int m_gcdCounter = 0;
  int m_moveCounter = 0;
  int m_commonCounter = 0;
  int m_specialCounter = 0;
  int m_attackRage = 0;
  int m_hitRage = 0;
  BattleCardSkill* m_commonSkill = nullptr;
  BattleCardSkill* m_specialSkill = nullptr;
  BattleCardSkill* m_passiveSkill = nullptr;
  BattleCardSkill* m_captainSkill = nullptr;
  BattleCardSkill* m_superSkill = nullptr;
  int m_deadTicks = 0;
  int m_prepareTicks = 0;
  int m_prepareState = 0;
  bool m_realDead = false;
  int m_superSkillStatus = 1;
  bool m_useSuperNext = false;
  bool m_useFreeSuperNext = false;
  bool m_reachedEdge = false;
  bool m_forceDisableSuperSkill = false;
  bool m_isTop = false;
  int m_monsterId = 0;
  int m_lastShowWordId = 0;
  int m_currentSkill = 0;
  // Dead and kept in its cell until its special skill brings it back.
  bool m_waitingRevive = false;
  bool m_steppedOff = false;
  bool m_fightStarted = false;
  bool m_dropped = false;
  bool m_visible = false;
  std::vector<BattleCardBuff*> m_buffs;
  // The buffs of the list that are not inert.
  int m_activeBuffs = 0;
  std::vector<BattleCardBuff*> m_removingBuffs;
  // The buffs a run of the list goes over (reused from tick to tick).
  std::vector<BattleCardBuff*> m_runningBuffs;
  bool m_runningBuffsInUse = false;
  // What the attributes were last computed from: the same inputs give the
  // same attributes, so the computation is skipped (most ticks change
  // nothing a buff reads). A change of a base value that has a setter, or
  // of a buff's values, moves the buff version.
  struct AttributeInputs {
    unsigned int buffVersion = 0;
    int hp = 0;
    int hpLimit = 0;
    int baseAttack = 0;
    int baseHp = 0;
    bool operator==(const AttributeInputs& o) const {
      return buffVersion == o.buffVersion && hp == o.hp && hpLimit == o.hpLimit && baseAttack == o.baseAttack &&
             baseHp == o.baseHp;
    }
  };
  AttributeInputs currentAttributeInputs() const {
    return AttributeInputs{m_buffVersion, m_hp, m_hpLimit, getBaseAttack(), getBaseHP()};
  }
  unsigned int m_buffVersion = 1;
  AttributeInputs m_attributeInputs;
  bool m_attributesValid = false;
  // The buff list the masks were last computed from, and what they were.
  unsigned int m_maskBuffVersion = 0;
  int m_maskComputed = 0;
  int m_immuMaskComputed = 0;
  std::vector<int> m_stealthIds;
};
