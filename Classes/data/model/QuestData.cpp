/*
 * Works out what a quest shows from the server's entry, read by parse, and the table row for its
 * id. The row's check type selects the branch in canShow, countByCheckType and getDesc, so parse
 * has to run first to set it. Progress for some check types is read live from other game models on
 * each call and can change without a new entry from the server; the rest use the count or state
 * that was sent.
 */
#include "data/model/QuestData.h"

#include <vector>

#include "app/util/LocalizationUtil.h"
#include "app/util/StringUtil.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/CardInfoDat.h"
#include "data/config/MapInfoConfig.h"
#include "data/config/MapInfoDat.h"
#include "data/config/QuestConfig.h"
#include "data/config/QuestDat.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/FriendsData.h"
#include "data/model/GameData.h"
#include "data/model/LadderData.h"
#include "data/model/LevelData.h"
#include "data/model/LuckyData.h"
#include "data/model/MapData.h"
#include "data/model/ModelServices.h"
#include "data/model/PlayerData.h"
#include "data/model/VipData.h"
#include "data/model/WireValue.h"
#include "engine/Dictionary.h"

namespace {
bool onMessengerLogin() {
  const int platform = ModelServices::loginPlatform();
  return platform == 1 || platform == 2;
}

bool isCleared(int mapId) {
  const LevelData* level = GetGameData()->getMapData()->getLevelDetailData(mapId);
  return level && level->isLevelComplete();
}

// Check type 1: the campaign maps a quest names.
int clearedMaps(const std::vector<int>& mapIds, int state) {
  if (mapIds.size() == 1) {
    const int mapId = mapIds.front();
    // For a single map outside mode 1 the clear records are not consulted; the quest's state
    // stands in, so running gives 0 and complete or closed gives 1.
    if (MapData::mapModeOf(mapId) != 1) return state != 0 ? 1 : 0;
    // One main-campaign map stands for every level of its big map up to it.
    int n = 0;
    // For level 5 of a big map with levels 1 to 4 cleared this gives 4; other big maps do not
    // count.
    for (int level = 1; level <= MapData::levelIdOf(mapId); ++level) {
      if (isCleared(MapData::makeMapId(1, MapData::bigMapIdOf(mapId), level))) ++n;
    }
    return n;
  }
  int n = 0;
  // A map id listed twice counts twice, and an empty list gives 0.
  for (int mapId : mapIds) {
    if (isCleared(mapId)) ++n;
  }
  return n;
}

// The found flag tells a missing row from a row whose name is empty.
std::string mapName(int mapId, bool& found) {
  const MapInfoDat* row = GetMapInfoConfig()->getDatByID(mapId);
  found = row != nullptr;
  return row ? row->getMapName() : std::string();
}

// A description whose placeholders do not fit what it is filled with shows as written.
std::string filled(const std::string& text, const std::vector<StringUtil::Arg>& args) {
  std::string out;
  return StringUtil::formatChecked(out, text, args, StringUtil::kNoLimit) ? out : text;
}
}  // namespace

QuestData* QuestData::create() {
  auto* quest = new QuestData();
  quest->autorelease();
  return quest;
}

QuestData::~QuestData() { engine::safeRelease(m_params); }

void QuestData::setParams(engine::Dictionary* params) { engine::safeAssign(m_params, params); }

// Gives 0 for an absent key as well, so callers must test present before using the value.
int QuestData::paramInt(const char* key, bool& present) const {
  int v = 0;
  present = WireValue::readInt(m_params, key, v);
  return v;
}

bool QuestData::parse(const engine::Dictionary* data) {
  if (!data) return false;
  m_questId = m_questState = 0;
  WireValue::readInt(data, "questId", m_questId);
  WireValue::readInt(data, "state", m_questState);
  setParams(WireValue::dictForKey(data, "params"));
  m_questCount = 0;
  // The first count found wins, in the order params, the entry itself, then winCount; with none of
  // them it stays 0.
  if (!WireValue::readInt(m_params, "count", m_questCount) && !WireValue::readInt(data, "count", m_questCount)) {
    WireValue::readInt(data, "winCount", m_questCount);
  }
  const QuestDat* row = GetQuestConfig()->getDatById(m_questId);
  m_checkType = row ? row->getCheckType() : 0;
  m_questType = row ? row->getType() : 0;
  // The id, state and count stay stored even when the row is missing and the result is false.
  return row != nullptr;
}

bool QuestData::canShow() const {
  switch (m_checkType) {
    case 11:
      return false;
    case 17:
    case 31:
      return onMessengerLogin();
    default:
      return true;
  }
}

int QuestData::countByCheckType(const QuestDat* row) const {
  GameData* g = GetGameData();
  switch (m_checkType) {
    case 1:
      return row ? clearedMaps(row->getCheckParam1(), m_questState) : 0;
    case 2:
      return g->getPlayerData()->getLevel();
    case 3:
      return g->getVipData()->getVipLv();
    case 4:
      return g->getFriendsData()->getFriendsNum();
    case 8:
      return g->getFriendsData()->getCloseFriendNum(0);
    case 9:
    case 11:
    case 17:
    case 31:
      // These types carry no counter here, so any state but running shows as 1.
      return m_questState != 0 ? 1 : 0;
    case 12: {
      // The minimum is inclusive: with 10, cards of level 5, 10 and 30 give 2. Without a row it is
      // 0.
      const int minLevel = row ? row->getCheckParam2() : 0;
      int n = 0;
      for (const engine::DictElement& e : g->getCardBagData()->getCards()->elements()) {
        if (static_cast<CardData*>(e.object)->getLevel() >= minLevel) ++n;
      }
      return n;
    }
    case 13:
      return g->getLuckyData()->getBattleLucky();
    case 18:
      return g->getLadderData()->getMyRank();
    default:
      return m_questCount;
  }
}

int QuestData::getRealCount() const {
  const QuestDat* row = GetQuestConfig()->getDatById(m_questId);
  const int count = countByCheckType(row);
  // A live count can drop after completion, for instance when cards leave the bag. With a goal of
  // 10, a complete quest counting 7 shows 10 and one counting 12 shows 12; a closed quest is not
  // raised.
  if (row && isComplete() && count < row->getProgressMax()) return row->getProgressMax();
  return count;
}

std::string QuestData::getDesc() const {
  const QuestDat* row = GetQuestConfig()->getDatById(m_questId);
  if (!row) return std::string();
  const std::string desc = row->getQuestDesc();
  const int platform = ModelServices::loginPlatform();
  LocalizationUtil* loc = LocalizationUtil::getInstance();
  switch (m_checkType) {
    case 4:
    case 8: {
      const char* key = platform == 1 ? "PembaFriend" : platform == 2 ? "LumoFriend" : "CloseFriend";
      return filled(desc, {loc->getDataByKey(key)});
    }
    case 17:
    case 31: {
      const std::string target = platform == 1 ? loc->getDataByKey("PEMBA") : platform == 2 ? loc->getDataByKey("OSTRA") : "";
      return filled(desc, {target});
    }
    case 41:
    case 42: {
      bool hasMap = false;
      bool mapRow = false;
      // An absent mapId is looked up as 0, so a row found proves nothing by itself and both flags
      // are tested; if either fails, the text stays unfilled.
      const std::string map = mapName(paramInt("mapId", hasMap), mapRow);
      return hasMap && mapRow ? filled(desc, {map}) : desc;
    }
    case 43: {
      bool hasGroup = false;
      bool hasMap = false;
      bool mapRow = false;
      const int group = paramInt("cardEvoGroupId", hasGroup);
      const std::string map = mapName(paramInt("mapId", hasMap), mapRow);
      // Looked up only for a group that was sent, so a null card covers both a missing key and a
      // missing row.
      const CardInfoDat* card = hasGroup ? GetCardInfoConfig()->getDatByEvoGroupId(group) : nullptr;
      return card && hasMap && mapRow ? filled(desc, {card->getCardName(), map}) : desc;
    }
    case 44: {
      bool hasClass = false;
      bool hasMap = false;
      bool mapRow = false;
      const int cardClass = paramInt("cardClass", hasClass);
      const std::string map = mapName(paramInt("mapId", hasMap), mapRow);
      return hasClass && hasMap && mapRow ? filled(desc, {ModelServices::cardClassName(cardClass), map}) : desc;
    }
    default:
      return desc;
  }
}
