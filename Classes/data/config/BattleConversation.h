// BattleConversation: one scripted line of the tutorial battle, read from a
// ";"-separated value of six pieces: two texts, then four integers.
#pragma once
#include <string>

struct BattleConversation {
  std::string text1;
  std::string text2;
  int value1 = 0;
  int value2 = 0;
  int value3 = 0;
  int value4 = 0;
};
