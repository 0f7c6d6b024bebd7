// Shared set-up of the game-data suites: the game data back to its logout
// state, the tables the model reads emptied, and small builders for table
// rows and wire containers.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Array;
class Dictionary;
}  // namespace engine

class CardData;
class CardInfoDat;
class EvoDat;
class ItemInfoDat;
class MapInfoDat;
class QuestData;

class ModelTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A card row; the other columns stay 0.
  static CardInfoDat* addCardRow(int type, int lead = 1, int quality = 1, int stars = 1, int phase = 0,
                                 int bigType = 1, int cardClass = 1);
  static ItemInfoDat* addItemRow(int itemId, int itemType, int synthesisNum = 0, int replacePrice = 0);
  static EvoDat* addEvoRow(int evoId, int evoType);
  static MapInfoDat* addMapRow(int mapId);
  static void addVipRow(int vipLv, int buyTimes, std::vector<int> prices, int useGemEvo = 0);
  static void addQuestRow(int questId, int prevId);
  static void addTowerRow(int layer, int questId);
  static QuestData* holdQuest(int questId, int state);

  // An owned card (wire form parsed) added to the collection.
  static CardData* own(int uid, int type, int level = 1);
  static void setPlayer(int leadership, int cardPosMax);

  // Wire containers, autoreleased; numbers go in as text like the server's.
  static engine::Dictionary* dict(std::initializer_list<std::pair<const char*, std::string>> entries);
  static engine::Array* wireCard(std::initializer_list<std::string> values);
};
