// LadderCardGroupData: the ladder's group: positions 0 to 19, no friend card,
// and a flat save form {"leaderCardUid", uid: pos, ...}.
#pragma once
#include "data/model/CardGroupData.h"

class LadderCardGroupData : public CardGroupData {
 public:
  static LadderCardGroupData* create();
  LadderCardGroupData();

  void parse(const engine::Dictionary* data) override;
  int updateCards(int uid, int posId) override;
  int removeCards(int uid) override;
  engine::Dictionary* getSaveCardGroupJSON() const override;
  void parseClientCardGroupJSON(const engine::Dictionary* data) override;

  // As the base, but with no friend position.
  void reset();

  // Each of the five lanes holds at least one card.
  bool isAllRowHasCard() const;

  static constexpr int kMaxPosId = 19;
};
