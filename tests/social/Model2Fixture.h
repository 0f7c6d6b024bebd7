// Shared set-up of the social, reward and shop model suites: the game data
// back to its logout state, the tables these managers read emptied, the
// outside services at their defaults, the clock's zone at UTC, and builders
// for table rows and wire containers.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace engine {
class Array;
class Dictionary;
class Ref;
}  // namespace engine

class Model2Test : public ::testing::Test {
 public:
  // Wire containers, autoreleased; numbers go in as text like the server's.
  static engine::Dictionary* dict(std::initializer_list<std::pair<const char*, std::string>> entries = {});
  static engine::Dictionary* with(engine::Dictionary* d, const char* key, engine::Ref* value);
  static engine::Array* array(std::initializer_list<engine::Ref*> items);
  // The eight numbers of a card: uid, type, exp, level, skill levels 1.
  static engine::Array* wireCard(int uid, int type, int level = 1);

  static void addCardRow(int type, int cardClass, int superSkillId = 0, int evoId = 0, const std::string& name = "");
  static void addMapRow(int mapId, const std::string& name);
  static void addQuestRow(int questId, int type, int checkType, const std::string& desc = "",
                          std::initializer_list<int> checkParam1 = {}, int checkParam2 = 0, bool showInTown = false);
  static void addOpenServerActRow(int actId, int actType);
  // Localisation texts for the keys a case reads.
  static void setTexts(std::initializer_list<std::pair<const char*, const char*>> texts);

 protected:
  void SetUp() override;
  void TearDown() override;
};
