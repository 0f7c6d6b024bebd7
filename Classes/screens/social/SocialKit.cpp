/*
 * Reads replies and ladder records from the player's side. A ladder record names an attacker and a
 * defender, so opponentOf and playerWon both first ask playerAttacked which of them the player
 * was. rankMove gives only a distance, and showRankMove takes the direction as a separate flag.
 */
#include "screens/social/SocialKit.h"

#include <cstdlib>

#include "app/util/StringUtil.h"
#include "data/model/GameData.h"
#include "data/model/LadderBattlePlayer.h"
#include "data/model/LadderRecordData.h"
#include "data/model/UserData.h"
#include "data/model/RecordBattleData.h"
#include "data/model/WireValue.h"
#include "engine/Dictionary.h"
#include "engine/ui/Label.h"

using namespace engine;

namespace SocialKit {

int replyCode(Dictionary* notification) {
  // A missing response, or one that is not a dictionary, ends as 0, which callers cannot tell from
  // a reply whose code is 0.
  auto* response = notification ? dynamic_cast<Dictionary*>(notification->objectForKey(std::string("response"))) : nullptr;
  return response ? WireValue::toInt(response->objectForKey(std::string("code"))) : 0;
}

int rankMove(int oldRank, int newRank) {
  if (oldRank <= 0 || newRank <= 0) return 0;
  // A move from 120 to 95 and one from 95 to 120 both give 25.
  return std::abs(newRank - oldRank);
}

void showRankMove(ui::Label* label, int move, bool up) {
  if (!label) return;
  label->setVisible(move != 0);
  // The hidden label keeps its old text and colour until the next real move replaces them.
  if (move == 0) return;
  label->setText(StringUtil::stringWithFormat(up ? "%d↑" : "%d↓", move));
  label->setColor(up ? Color3B(123, 213, 43) : Color3B(255, 0, 0));
}

namespace {
bool playerAttacked(const LadderRecordData* record) {
  LadderBattlePlayer* attacker = record->getAttacker();
  // A record without an attacker counts as the player defending, so opponentOf then returns that
  // null attacker.
  return attacker && attacker->getUserId() == GetGameData()->getUserData()->getUserId();
}
}  // namespace

LadderBattlePlayer* opponentOf(const LadderRecordData* record) {
  if (!record) return nullptr;
  return playerAttacked(record) ? record->getDefender() : record->getAttacker();
}

bool playerWon(const LadderRecordData* record) {
  if (!record || !record->getRecordBattleData()) return false;
  // Any result other than 1 counts as the attacker's loss, and so as a win for a defending player.
  bool attackerWon = record->getRecordBattleData()->getResult() == 1;
  return playerAttacked(record) ? attackerWon : !attackerWon;
}

}  // namespace SocialKit
