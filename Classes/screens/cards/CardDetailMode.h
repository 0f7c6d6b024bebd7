// CardDetailMode: where the card detail page was opened from (its sub-state),
// which decides its two action buttons.
#pragma once

enum CardDetailMode {
  kCardDetailPlain = 0,
  kCardDetailGrowth = 1,
  kCardDetailFromEmbattle = 2,
  kCardDetailFromGroupEdit = 3,
  kCardDetailFromLadderEmbattle = 4,
  kCardDetailFromLadderGroupEdit = 5,
  kCardDetailModeCount = 6,
};
