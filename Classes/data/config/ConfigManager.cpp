/*
 * Creates the tables, one per slot, and reloads them all, sharing the work between the calling
 * thread and a kept parse thread. In an overlapped load the caller reads the slots in order and
 * publishes each through m_readCount, while a free thread claims the next through m_nextParse and
 * parses it. A table thus belongs to one thread at a time: to the reader until its slot is
 * published, then to the thread that claimed it. m_mutex guards the counters and flags, not the
 * tables themselves.
 */
#include "data/config/ConfigManager.h"

#include <system_error>

#include "data/config/AllConfigs.h"
#include "engine/Log.h"

namespace {

// In CfgType order.
const char* const kFileNames[kCfgTypeCount] = {
    "card.dat",        "skill.dat",        "effect.dat",       "mapinfo.dat",   "monster.dat",
    "monstergroup.dat", "item.dat",        "cardlevel.dat",    "skilllevel.dat", "player.dat",
    "evolution.dat",   "signin.dat",       "quest.dat",        "activity.dat",  "droplist.dat",
    "lottery.dat",     "vip.dat",          "billboard.dat",    "mapstar.dat",   "skillappear.dat",
    "newplayer.dat",   "monsterrd.dat",    "mapdialogue.dat",  "infilevel.dat", "ladderreward.dat",
    "iap.dat",         "infireward.dat",   "storyrole.dat",    "shop.dat",      "shopslot.dat",
    "shoprandom.dat",  "questscore.dat",   "openserveractivity.dat", "lotteryshow.dat", "rateurl.dat",
    "levelstar.dat",   "birth.dat",        "activitypic.dat",  "opensystem.dat",
};

}  // namespace

ConfigManager* ConfigManager::s_Intance = nullptr;

ConfigManager* ConfigManager::getInstance() {
  if (!s_Intance) s_Intance = new ConfigManager();
  return s_Intance;
}

ConfigManager::ConfigManager() {
  // The array has no initialiser, so a slot that initAllConfigs left out would otherwise hold
  // garbage, not null.
  for (DataBaseReader*& config : m_configs) config = nullptr;
  initAllConfigs();
}

ConfigManager::~ConfigManager() {
  if (m_parser.joinable()) {
    {
      // Set under the mutex so that the thread cannot test m_stopping, miss the notify and then
      // sleep on.
      std::lock_guard<std::mutex> lock(m_mutex);
      m_stopping = true;
    }
    m_changed.notify_all();
    // The thread works on the tables, so it has to end before they are deleted.
    m_parser.join();
  }
  for (DataBaseReader*& config : m_configs) {
    delete config;
    config = nullptr;
  }
}

// The class put in a slot has to match the type its accessor casts to, as GetCardLevelConfig and
// its like use an unchecked static_cast. A new slot needs an entry here and a name at the same
// position in kFileNames; readTable uses the slot's pointer without a null test.
void ConfigManager::initAllConfigs() {
  m_configs[kCfgTypeCardInfo] = new CardInfoConfig();
  m_configs[kCfgTypeSkillInfo] = new SkillInfoConfig();
  m_configs[kCfgTypeSkillEffect] = new SkillEffectConfig();
  m_configs[kCfgTypeMapInfo] = new MapInfoConfig();
  m_configs[kCfgTypeEnemyInfo] = new EnemyInfoConfig();
  m_configs[kCfgTypeMapEmbattleInfo] = new MapEmbattleInfoConfig();
  m_configs[kCfgTypeItemInfo] = new ItemInfoConfig();
  m_configs[kCfgTypeCardLevel] = new CardLevelConfig();
  m_configs[kCfgTypeSkillLevel] = new SkillLevelConfig();
  m_configs[kCfgTypePlayer] = new PlayerConfig();
  m_configs[kCfgTypeEvo] = new EvoConfig();
  m_configs[kCfgTypeSignIn] = new SignInConfig();
  m_configs[kCfgTypeQuest] = new QuestConfig();
  m_configs[kCfgTypeActivity] = new ActivityConfig();
  m_configs[kCfgTypeDropList] = new DropListConfig();
  m_configs[kCfgTypeDrawCard] = new DrawCardConfig();
  m_configs[kCfgTypeVip] = new VipConfig();
  m_configs[kCfgTypeBillboard] = new BillboardConfig();
  m_configs[kCfgTypeMapStar] = new MapStarConfig();
  m_configs[kCfgTypeBattleAni] = new BattleAniConfig();
  m_configs[kCfgTypeTutorial] = new TutorialConfig();
  m_configs[kCfgTypeMonsterRandom] = new MonsterRandomConfig();
  m_configs[kCfgTypeBattleDialog] = new BattleDialogConfig();
  m_configs[kCfgTypeInfinityLevel] = new InfinityLevelConfig();
  m_configs[kCfgTypeLadderReward] = new LadderRewardConfig();
  m_configs[kCfgTypeIap] = new IapConfig();
  m_configs[kCfgTypeInfiReward] = new InfiRewardConfig();
  m_configs[kCfgTypeStory] = new StoryConfig();
  m_configs[kCfgTypeShop] = new ShopConfig();
  m_configs[kCfgTypeShopSlot] = new ShopSlotConfig();
  m_configs[kCfgTypeShopRandom] = new ShopRandomConfig();
  m_configs[kCfgTypeQuestScore] = new QuestScoreConfig();
  m_configs[kCfgTypeOpenServerAct] = new OpenServerActConfig();
  m_configs[kCfgTypeDrawableCard] = new DrawableCardConfig();
  m_configs[kCfgTypeRateUrl] = new RateUrlConfig();
  m_configs[kCfgTypeLevelStar] = new LevelStarConfig();
  m_configs[kCfgTypeBirth] = new BirthConfig();
  m_configs[kCfgTypeNoticePicture] = new NoticePictureConfig();
  m_configs[kCfgTypeOpenSystem] = new OpenSystemConfig();
}

bool ConfigManager::readTable(int slot) {
  DataBaseReader* config = m_configs[slot];
  // Emptied before the read, so a failure leaves no rows of the last load behind. Row pointers
  // handed out earlier are dead from here on.
  config->reset();
  // A failed table stays empty and the others still load; the count is kept for diagnostics.
  if (config->readFile(kFileNames[slot])) return true;
  engine::logTag("config", "table %s failed to load", kFileNames[slot]);
  return false;
}

void ConfigManager::parseTable(int slot, bool read) {
  DataBaseReader* config = m_configs[slot];
  if (read) config->parseRead();
  // Runs after a failed read too, on the table that readTable emptied.
  config->updateLocalizedStrings();
}

void ConfigManager::parseWhileAny() {
  for (;;) {
    int slot;
    bool read;
    {
      std::unique_lock<std::mutex> lock(m_mutex);
      // Wakes with a slot to take or with none left. With m_readCount 3 and m_nextParse 2, slot 2
      // is taken and m_nextParse becomes 3, so the next round waits for m_readCount to reach 4.
      m_changed.wait(lock, [this] { return m_nextParse == kCfgTypeCount || m_readCount > m_nextParse; });
      if (m_nextParse == kCfgTypeCount) return;
      slot = m_nextParse++;
      read = m_read[slot];
    }
    // Done outside the lock, so that the reader can publish and the other thread can claim in the
    // meantime.
    parseTable(slot, read);
  }
}

void ConfigManager::parserLoop() {
  unsigned done = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(m_mutex);
      // Compares counts so that a load begun before this thread first gets here is still seen:
      // m_loads is then 1 and done 0.
      m_changed.wait(lock, [&] { return m_stopping || m_loads != done; });
      if (m_stopping) return;
      done = m_loads;
    }
    parseWhileAny();
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_parserBusy = false;
    }
    m_changed.notify_all();
  }
}

void ConfigManager::reloadData(LoadMode mode) {
  if (mode == LoadMode::kOverlapped && !m_parser.joinable() && !m_parserFailed) {
    try {
      m_parser = std::thread([this] { parserLoop(); });
    } catch (const std::system_error&) {
      // Keeps later loads from trying again. m_parser stays unjoinable, which sends this load to
      // the one-thread branch below.
      m_parserFailed = true;
      engine::logTag("config", "no thread to parse on; the tables load on one");
    }
  }
  if (mode == LoadMode::kOneThread || !m_parser.joinable()) {
    for (int slot = 0; slot < kCfgTypeCount; ++slot) {
      // Needs no lock: a parse thread kept from an earlier load is back in parserLoop's wait and
      // leaves m_read alone.
      m_read[slot] = readTable(slot);
      parseTable(slot, m_read[slot]);
    }
  } else {
    // The tables share nothing while they load, so two may parse at once. Each thread takes the
    // next table to parse in slot order once it has been read.
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_readCount = 0;
      m_nextParse = 0;
      // Set here and not by the thread, or the wait at the end could find it false before the
      // thread had woken.
      m_parserBusy = true;
      ++m_loads;
    }
    m_changed.notify_all();
    for (int slot = 0; slot < kCfgTypeCount; ++slot) {
      const bool ok = readTable(slot);
      {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Stored under the same lock as the count, so a thread that sees slot 4 as read
        // (m_readCount 5) also sees its result.
        m_read[slot] = ok;
        m_readCount = slot + 1;
      }
      m_changed.notify_all();
    }
    parseWhileAny();
    // Running out of slots means that each was claimed, not finished: the parse thread may still
    // be inside its last table.
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_parserBusy; });
  }
  m_failedLoads = 0;
  for (bool ok : m_read) m_failedLoads += ok ? 0 : 1;
  if (m_failedLoads > 0) engine::logTag("config", "%d of %d tables failed to load", m_failedLoads, kCfgTypeCount);
}

DataBaseReader* ConfigManager::getConfig(CfgType slot) {
  // A CfgType cast from an int can lie outside the slots, hence the test at both ends.
  if (slot < 0 || slot >= kCfgTypeCount) return nullptr;
  return m_configs[slot];
}

const char* ConfigManager::fileNameOf(CfgType slot) {
  if (slot < 0 || slot >= kCfgTypeCount) return "";
  return kFileNames[slot];
}
