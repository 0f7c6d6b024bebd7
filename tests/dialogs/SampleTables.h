// The sample tables the dialogs and widgets read (items, cards, VIP levels,
// ladder rewards, feature unlocks), fed straight from their plain sources.
#pragma once
#include <fstream>
#include <sstream>
#include <string>

#include "config/TableTestUtil.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/ItemInfoConfig.h"
#include "data/config/LadderRewardConfig.h"
#include "data/config/OpenSystemConfig.h"
#include "data/config/VipConfig.h"
#include "support/TestDirs.h"

namespace zr::test {

inline std::string sampleTable(const std::string& name) {
  std::ifstream in(sourceDir() + "/assets/tables/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void loadSampleTables() {
  loadText(*GetItemInfoConfig(), sampleTable("item.txt"));
  loadText(*GetCardInfoConfig(), sampleTable("card.txt"));
  loadText(*GetVipConfig(), sampleTable("vip.txt"));
  loadText(*GetLadderRewardConfig(), sampleTable("ladderreward.txt"));
  loadText(*GetOpenSystemConfig(), sampleTable("opensystem.txt"));
}

}  // namespace zr::test
