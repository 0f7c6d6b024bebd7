// Any JSON text, turned into engine containers as the network layer does, is
// handed to every game-data parser as the reply it could be. Nothing may
// crash, and the model must stay usable afterwards.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/model/ActivityList.h"
#include "data/model/BagData.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/CardGroupData.h"
#include "data/model/GameData.h"
#include "data/model/HandbookData.h"
#include "data/model/InfinityLevelData.h"
#include "data/model/LadderCardGroupData.h"
#include "data/model/LadderData.h"
#include "data/model/MapData.h"
#include "data/model/NicknameData.h"
#include "data/model/PlayerData.h"
#include "data/model/TimeData.h"
#include "data/model/TutorialData.h"
#include "data/model/UserData.h"
#include "data/model/VipData.h"
#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "network/JsonUtil.h"

// Converts the input once and passes the same object to the parsers of the shared game data, then
// to a separate card and two separate card groups, before running queries over the result. The
// game data outlives the call, so it is reset at the end to keep one input from leaking into the
// next. The player data is parsed ahead of the card groups because its group maximum has to be
// capped first.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::setLogEnabled(false);
  GameData* g = GetGameData();
  engine::Ref* reply = JsonUtil::getCCObjectFromString(reinterpret_cast<const char*>(data), size);
  // At most one of the two casts succeeds: for [1] dict is null, for {} array is null, and text
  // that yields no object leaves both null. The parsers therefore meet null as well as real data.
  auto* dict = dynamic_cast<engine::Dictionary*>(reply);
  auto* array = dynamic_cast<engine::Array*>(reply);

  g->getPlayerData()->parse(dict);
  g->getUserData()->parse(dict);
  g->getVipData()->parse(dict);
  g->getTimeData()->parse(dict);
  g->getNickData()->parse(array);
  g->getTutorialData()->parse(dict);
  // Keep the padding of the card groups small whatever the reply said.
  if (g->getPlayerData()->getCardGroupMax() > 8) g->getPlayerData()->setCardGroupMax(8);
  g->getCardBagData()->parse(array);
  // A group maximum of 1000000 in the reply has become 8 by now; values of 8 or less stay as
  // parsed, negative ones included.
  g->getCardBagData()->parseCardGroups(dict);
  g->getBagData()->parse(array);
  g->getBagData()->parseItemFrags(array);
  g->getBagData()->parseCardFrags(array);
  g->getBagData()->parseItem(dict);
  g->getBookData()->parse(dict);
  g->getMapData()->parseBigMapData(dict);
  g->getMapData()->parseDetailMapData(dict);
  g->getActivities()->parse(array);
  g->getActivities()->parseDetail(dict);
  g->getInfinityLevelData()->parse(dict);
  g->getInfinityLevelData()->parseRanks(dict);
  g->getLadderData()->parse(dict);

  CardData* card = CardData::create();
  card->parse(array);
  // The raw text goes into the card that has just parsed the array, so this runs over whatever
  // state that left. The explicit size matters because the fuzz data has no terminating zero.
  card->parseString(std::string(reinterpret_cast<const char*>(data), size));
  card->getCombatValue();
  CardGroupData* group = CardGroupData::create();
  group->parse(dict);
  group->parseClientCardGroupJSON(dict);
  group->getCombatValue();
  group->getCurrentNeedLeadership();
  LadderCardGroupData* ladder = LadderCardGroupData::create();
  ladder->parse(dict);
  ladder->parseClientCardGroupJSON(dict);
  ladder->isAllRowHasCard();

  // The queries that walk what was parsed.
  g->updateData(1.5);
  g->getMapData()->getTotalOpenStar();
  g->getMapData()->getFirstOpenMapId(1);
  g->getCardBagData()->getAvailableBattleCards();
  g->getCardBagData()->getCanEvoCardUID();
  g->getBagData()->getCompleteFragItemNum();
  g->getInfinityLevelData()->isPromoteQuestFinish();

  // The model is reset while the parsed objects still exist; clearing the pool then releases the
  // autoreleased ones, so reply, dict and array must not be used after it.
  g->reset();
  engine::AutoreleasePool::getInstance()->clear();
  return 0;
}
