// MainCardSetView: the summary of a card group: its captain's card, the
// leadership it needs against the player's, and its combat value.
#pragma once
#include "engine/ui/Widget.h"

class CardGroupData;
class MainCardView;

class MainCardSetView : public engine::ui::Widget {
 public:
  static MainCardSetView* create();
  bool init() override;

  void loadCardGroup(CardGroupData* group);
  MainCardView* getCardView() const { return m_cardView; }
  engine::ui::Widget* getCardContainer() const { return m_container; }
  engine::ui::Widget* getLeadLabel() const { return m_leadLabel; }
  engine::ui::Widget* getCombatLabel() const { return m_combatLabel; }

 private:
  engine::ui::Widget* m_root = nullptr;
  engine::ui::Widget* m_container = nullptr;
  MainCardView* m_cardView = nullptr;
  engine::ui::Widget* m_leadLabel = nullptr;
  engine::ui::Widget* m_combatLabel = nullptr;
};
