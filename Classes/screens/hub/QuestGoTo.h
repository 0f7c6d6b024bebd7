// QuestGoTo: where an unfinished quest is done, by its check type. Two
// tables share it: the quest list's go buttons and the main-quest dialog's
// (the guide screen uses the dialog's). A state is switched through the game
// scene, a shop tab opens the shop overlay; screens not built yet end in the
// scene's logged refusal.
#pragma once

class QuestDat;
class BaseLayer;

class QuestGoTo {
 public:
  // The quest list's table. `screen` receives the account-binding screen.
  static void fromQuestCell(const QuestDat* row, BaseLayer* screen);
  // The main-quest dialog's table (the guide screen's differs only in taking
  // the first activity holding a map); the state to switch to, or -1 when
  // the action was taken here (shop, binding) or there is none.
  static int dialogTarget(const QuestDat* row, bool firstActivityWins = false);

  // The map of a map quest: the first check parameter; 0 without one.
  static int questMapId(const QuestDat* row);
  // An activity map's activity: the first (or, lastWins, the last) activity
  // in id order whose level list holds the map; 0 when none does.
  static int activityOfMap(int mapId, bool lastWins);
  // Walking back along the pre-maps from `mapId`: the first map whose big
  // map the player has opened; 0 when the chain ends or loops.
  static int firstOpenMap(int mapId);
  // Activity 1 listed and open.
  static bool isTrainingOpen();

 private:
  static void showShopTab(int tab);
  static void addBindAccount(BaseLayer* over);
};
