// BattleFieldView: the battle rules' view on the screen. It keeps one
// BattleUnitView per card (made when the rules first tell of the card),
// places them in the field layer, and turns every BattleViewDelegate call
// into the picture of that call. It reads the rules and never changes a
// rule value, so a battle with it attached runs exactly as one without.
#pragma once
#include <map>
#include <vector>

#include "battle/rules/BattleViewDelegate.h"

namespace engine {
class Node;
}
class BattleUnitView;

class BattleFieldView : public BattleViewDelegate {
 public:
  // The layer receives the cards' nodes (its child of tag 80300, when a
  // BattleFontNode, their labels). Not retained: the screen owns both.
  explicit BattleFieldView(engine::Node* layer);
  ~BattleFieldView() override;
  BattleFieldView(const BattleFieldView&) = delete;
  BattleFieldView& operator=(const BattleFieldView&) = delete;

  // The field view the rules now talk to, or null.
  static BattleFieldView* current();

  // The card's view, or null when the rules have not told of it yet.
  BattleUnitView* unitOf(BattleCard* card) const;
  BattleUnitView* ensureUnit(BattleCard* card);
  engine::Node* getLayer() const { return m_layer; }
  // Per frame from the screen: preparation bars and queued super skills.
  void update(float dt);
  const std::vector<const char*>& getToasts() const { return m_toasts; }

  void onCardOrderChanged(BattleCard* card) override;
  void onCardVisibleChanged(BattleCard* card, bool visible) override;
  void onCardTopChanged(BattleCard* card, bool top, int liveCount) override;
  void onCardWalked(BattleCard* card, int fromPos, int toPos) override;
  void onCardSteppedOff(BattleCard* card) override;
  void onSkillEffectsPlayed(BattleCardSkill* skill) override;
  void onSuperSkillFired(BattleCardSkill* skill) override;
  void onRecordShown(const SkillShowInfo& record, float delay) override;
  void onSkillPrepareStarted(BattleCard* card) override;
  void onSkillPrepareReset(BattleCard* card) override;
  void onBuffRemoved(BattleCard* card, const BattleCardBuff* buff) override;
  void onStealthChanged(BattleCard* card, int effectId, bool added) override;
  void onCardRevived(BattleCard* card) override;
  void onSuperSkillStatusRefreshed(BattleCard* card) override;
  void onToast(const char* key) override;
  void onLadderReachEnd(int camp, int row) override;
  void onDropCard(BattleCard* card, int objId, float delay) override;
  void onCardAnimationEnded(BattleCard* card, zr::animation::ZRAnimation* animation,
                            zr::animation::ZRCharaInst* instance) override;
  void onCardAnimationEvent(BattleCard* card, engine::String* event, zr::animation::ZRCharaInst* instance) override;

 private:
  void presentSkill(BattleCardSkill* skill);

  engine::Node* m_layer;
  std::map<BattleCard*, BattleUnitView*> m_units;
  std::vector<BattleCardSkill*> m_pendingSupers;
  std::vector<const char*> m_toasts;
};
