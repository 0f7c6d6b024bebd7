// SocialKit: small readings the ladder and record views share: a reply's
// code, the rank move of a fight, the opponent of a ladder replay and
// whether the player won it.
#pragma once
#include <string>

namespace engine {
class Dictionary;
namespace ui {
class Label;
}
}  // namespace engine
class LadderBattlePlayer;
class LadderRecordData;

namespace SocialKit {
constexpr int kTimeoutCode = -9999;

// The "code" of a network notification's reply; 0 when it has none.
int replyCode(engine::Dictionary* notification);
// How far a fight moved the player: |new − old|, and 0 when either side was
// unranked (rank 0), so a first placing never reads as a huge or negative move.
int rankMove(int oldRank, int newRank);
// "%d↑" in green or "%d↓" in red on the label; hidden for a move of 0.
void showRankMove(engine::ui::Label* label, int move, bool up);
// The other side of a ladder replay, seen from the player; null for none.
LadderBattlePlayer* opponentOf(const LadderRecordData* record);
// True when the player attacked and the attacker won, or defended and the
// attacker lost.
bool playerWon(const LadderRecordData* record);
}  // namespace SocialKit
