// The shipped sample table set, ciphered at build time with the message key and
// read back through the table-decipher hook and the Java cipher, as on a phone:
//   SampleSet.LoadsEveryTableThroughTheCipher   row counts of all 39 tables (their contents: SampleRowsTest.cpp)
//   SampleSet.CampaignIsPlayable                maps, formations, monsters and their cards fit together
//   SampleSet.CardsSkillsAndEffectsFitTogether  every skill and effect a card names exists
//   SampleSet.EconomyLookups                    evolution, items, VIP, shops, tutorial settings
//   SampleSet.CipherRoundTripsAndRejectsWrongKeys  the cipher round trip; a flipped byte, a short buffer
//                                               or another key's table is a failed load
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "SampleTables.h"
#include "data/config/AllConfigs.h"
#include "engine/FileUtils.h"
#include "network/AES256Cryptor.h"
#include "support/TestDirs.h"

namespace {

// The tables these tests read belong to the one ConfigManager and load once for the whole suite,
// so a test that changes the key or the search paths has to put them back before it ends. Only the
// cipher test changes either, and it loads its table into a local object instead of the shared
// one.
class SampleSet : public zr::test::SampleTables {};

int sourceLines(const std::string& file) {
  // Cutting four characters relies on a dot and a three-letter ending: "mapstar.dat" becomes
  // "mapstar", read from assets/tables/mapstar.txt. A source that cannot be opened counts as 0
  // lines, which the caller's check for more than 0 reports.
  std::ifstream in(zr::test::sourceDir() + "/assets/tables/" + file.substr(0, file.size() - 4) + ".txt");
  std::string text;
  int count = 0;
  while (std::getline(in, text)) count += text.empty() ? 0 : 1;
  return count;
}

TEST_F(SampleSet, LoadsEveryTableThroughTheCipher) {
  ConfigManager* manager = ConfigManager::getInstance();
  EXPECT_EQ(manager->getFailedLoadCount(), 0);
  // The loop counter is cast straight to CfgType, so the slot values must run from 0 to
  // kCfgTypeCount - 1 without a gap.
  for (int slot = 0; slot < kCfgTypeCount; ++slot) {
    const std::string file = ConfigManager::fileNameOf(static_cast<CfgType>(slot));
    const int lines = sourceLines(file);
    EXPECT_GT(lines, 0) << file;
    // Billboard and birth keep no rows; the shop-goods table drops ids outside 200..299 (the sample has none).
    if (slot == kCfgTypeBillboard) {
      // The texts are kept by id and a repeated id adds none, so this also requires every id in
      // the source to be different.
      EXPECT_EQ(static_cast<int>(GetBillBoardConfig()->getTexts().size()), lines);
    } else if (slot != kCfgTypeBirth) {
      EXPECT_EQ(manager->getConfig(static_cast<CfgType>(slot))->numOfRow(), lines) << file;
    }
  }
  // The loop compares a table only with its own source and would still pass if a row vanished from
  // both. These fixed numbers pin the sample's content itself.
  EXPECT_EQ(GetCardInfoConfig()->numOfRow(), 23);
  EXPECT_EQ(GetSkillInfoConfig()->numOfRow(), 19);
  EXPECT_EQ(GetBirthConfig()->getInitCoin(), 5000);
  EXPECT_EQ(GetBirthConfig()->getInitGem(), 100);
}

TEST_F(SampleSet, CampaignIsPlayable) {
  int campaignMaps = 0;
  for (const auto& entry : GetMapInfoConfig()->getMapInfoDat()) {
    MapInfoDat* map = entry.second;
    if (map->getMapBattleType() != 1) continue;
    // Activity maps of battle type 1 stay out of the count, but their formation, monsters and drop
    // list are still checked below.
    if (!map->isActivity()) ++campaignMaps;
    const std::vector<MapEmbattleInfoDat*> formation = GetMapEmbattleInfoConfig()->getFormation(map->getEmbattleId());
    EXPECT_FALSE(formation.empty()) << map->getMapId();
    for (MapEmbattleInfoDat* place : formation) {
      EnemyInfoDat* monster = GetEnemyInfoConfig()->getDatByID(place->getMonsterId());
      // This has to be an ASSERT because the next line reads the monster's card id. The EXPECTs
      // around it let the loop go on and report further maps.
      ASSERT_NE(monster, nullptr) << place->getMonsterId();
      EXPECT_NE(GetCardInfoConfig()->getDatByID(monster->getCardId()), nullptr) << monster->getCardId();
    }
    EXPECT_NE(GetDropListConfig()->getDatById(map->getDropId()), nullptr) << map->getMapId();
  }
  EXPECT_EQ(campaignMaps, 36);
  // The first map opens the campaign; the next levels follow it.
  ASSERT_NE(GetMapInfoConfig()->getDatByID(10101), nullptr);
  EXPECT_EQ(GetMapInfoConfig()->getDatByID(10101)->getPreMapId(), 0);
  EXPECT_EQ(GetMapInfoConfig()->getDatByPrevId(10101).size(), 1u);
  EXPECT_EQ(GetMapInfoConfig()->getDatByID(10101)->getMapName(), "MapName_10101");
  // The classes come from a bit mask in which class n is bit n - 1, so {1, 3, 5} is 1 + 4 + 16 =
  // 21.
  EXPECT_EQ(GetMapInfoConfig()->getDatByID(30304)->getLimitClasses(), (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(GetStoryConfig()->getStory(10104).size(), 2u);
  EXPECT_EQ(GetActivityConfig()->getActIdByMapId(60102), 2);
  EXPECT_EQ(GetMapStarConfig()->getCoinByStarNum(3), 500);
  ASSERT_NE(GetLevelStarConfig()->getInfoByID(2, 1), nullptr);
  EXPECT_EQ(GetLevelStarConfig()->getInfoByID(2, 1)->getTargetStar(), 12);
  EXPECT_EQ(GetInfLevelConfig()->getDatById(3)->getLevelIds().size(), 10u);
  EXPECT_NE(GetMonsterRandomConfig()->getDatById(2, 1), nullptr);
}

TEST_F(SampleSet, CardsSkillsAndEffectsFitTogether) {
  std::set<int> classes;
  for (const auto& entry : GetCardInfoConfig()->getDats()) {
    CardInfoDat* card = entry.second;
    classes.insert(card->getCardClass());
    for (int skillId : {card->getCommonSkillId(), card->getSpecialSkillId(), card->getPassiveSkillId(),
                        card->getCaptainSkillId(), card->getSuperSkillId()}) {
      // Zero means the card has no skill of that kind, so it must not be looked up as an id.
      if (skillId == 0) continue;
      SkillInfoDat* skill = GetSkillInfoConfig()->getDatByID(skillId);
      ASSERT_NE(skill, nullptr) << card->getCardType() << " names skill " << skillId;
      for (int effectId : skill->getEffectList()) {
        EXPECT_NE(GetSkillEffectConfig()->getDatByID(effectId), nullptr) << skillId << " names effect " << effectId;
      }
    }
    // Despite its name, the next item id is looked up in the evolution table, not in the item
    // table.
    if (card->getNextItemId() != 0) {
      EXPECT_NE(GetEvoConfig()->getDatById(card->getNextItemId()), nullptr);
    }
    if (card->getNextCardID() != 0) {
      EXPECT_NE(GetCardInfoConfig()->getDatByID(card->getNextCardID()), nullptr);
    }
  }
  // The set gathers the class of every card, so this fails both when one of the five classes has
  // no card and when a card carries a class outside 1 to 5.
  EXPECT_EQ(classes, (std::set<int>{1, 2, 3, 4, 5}));
  SkillInfoDat* fireball = GetSkillInfoConfig()->getDatByID(2004);
  ASSERT_NE(fireball, nullptr);
  EXPECT_EQ(fireball->getEffectList(), (std::vector<int>{14, 15}));
  EXPECT_TRUE(GetSkillEffectConfig()->getDatByID(15)->isBuff());
  EXPECT_FALSE(GetSkillEffectConfig()->getDatByID(14)->isBuff());
  EXPECT_EQ(GetSkillInfoConfig()->getDatByID(5001)->getSkillType(), 5);
  EXPECT_FLOAT_EQ(GetBattleAniConfig()->getDatById(2)->getAniDelay(), 0.25f);
  EXPECT_EQ(GetCardLevelConfig()->getDatByLevel(60)->getLevel(), 60);
  EXPECT_EQ(GetSkillLevelConfig()->getDatByLevel(10)->getTotalExp(), 2160);
  EXPECT_EQ(GetCardInfoConfig()->getBookSortedIds().front()->getCardType(), 11001);
}

TEST_F(SampleSet, EconomyLookups) {
  EXPECT_EQ(GetEvoConfig()->getDatById(4)->getEvoItem1(), 2001);
  EXPECT_EQ(GetItemInfoConfig()->getSortedCardFrags().size(), 2u);
  // The lookup runs backwards: it takes the card to be made, 14002, and gives the fragment item
  // that makes it.
  EXPECT_EQ(GetItemInfoConfig()->getNeedItemToCombine(14002)->getItemId(), 3001);
  EXPECT_EQ(GetVipConfig()->getMaxVipLv(), 5);
  EXPECT_EQ(GetVipConfig()->getDatByVipLv(3)->getPerDayRewardNum(), 30);
  EXPECT_EQ(GetShopSlotConfig()->getInfo(1).size(), 4u);
  // Two tables are chained here: place 2 of shop 2 names a goods id, and the goods table must have
  // kept that id, which it does only within 200..299.
  EXPECT_EQ(GetShopRandomConfig()->getInfo(GetShopSlotConfig()->getInfo(2, 2)->getRandomId())->getItemId(), 12003);
  EXPECT_EQ(GetShopConfig()->getShopInfo(2)->getRefreshCost(), 50);
  EXPECT_EQ(GetSignInConfig()->getDatsByMonth(12).size(), 25u);
  EXPECT_EQ(GetQuestConfig()->getDatById(1)->getProgressMax(), 4);
  EXPECT_EQ(GetTutorialConfig()->getCaptainId(), 11001);
  EXPECT_EQ(GetTutorialConfig()->getFakeBattleBg(), "bg_tutorial.jpg");
  EXPECT_EQ(GetDrawableCardConfig()->getAllDIs().size(), 5u);
  EXPECT_EQ(GetDrawCardConfig()->getDatByDrawType(2)->getLootId(), 202);
  EXPECT_EQ(GetLadderRewardConfig()->getNewHighestRankGem(3, 1), 1300);
  EXPECT_EQ(GetInfiRewardConfig()->getHighestReward()->getRewardNum(), 500);
  EXPECT_EQ(GetIapConfig()->getDatById(4)->getPerDayGem(), 100);
  EXPECT_EQ(GetOpenServerActConfig()->getInfo(2)->getCardID(), 14002);
  EXPECT_EQ(GetOpenSystemConfig()->getInfoByMapID(10104)->getId(), 4);
  EXPECT_EQ(GetNoticePictureConfig()->getPictureNames().size(), 3u);
  EXPECT_EQ(GetRateUrlConfig()->getStoreName("com.store.apps"), "应用商店");
  EXPECT_EQ(GetQuestScoreConfig()->getInfo(2)->getRewardId(), 2001);
  EXPECT_EQ(GetPlayerConfig()->getDatByLevel(30)->getCardGroupNum(), 4);
}

TEST_F(SampleSet, CipherRoundTripsAndRejectsWrongKeys) {
  const char plain[] = "1,100\n2,250\n";
  unsigned cipheredLength = 0;
  // The length leaves out the literal's closing zero byte, so 12 bytes go in and 40 come out.
  unsigned char* ciphered = AES256Cryptor::encrypt(plain, sizeof(plain) - 1, cipheredLength);
  ASSERT_NE(ciphered, nullptr);
  EXPECT_EQ(cipheredLength, sizeof(plain) - 1 + 28);
  unsigned plainLength = 0;
  unsigned char* back = AES256Cryptor::decrypt(ciphered, cipheredLength, plainLength);
  ASSERT_NE(back, nullptr);
  // The string is built with the returned length, so nothing depends on a zero byte after the
  // decrypted data. Both buffers belong to the caller and are released with std::free.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(back), plainLength), plain);
  std::free(back);

  // A flipped byte fails the tag; a short buffer is refused.
  ciphered[cipheredLength / 2] ^= 1;
  EXPECT_EQ(AES256Cryptor::decrypt(ciphered, cipheredLength, plainLength), nullptr);
  // plainLength still held 12 from the successful call, so this shows that a failed decrypt sets
  // it to 0.
  EXPECT_EQ(plainLength, 0u);
  EXPECT_EQ(AES256Cryptor::decrypt(ciphered, 10, plainLength), nullptr);
  std::free(ciphered);

  // A table ciphered under another key is a failed load, not garbage rows.
  const std::string dir = zr::test::workDir();
  // The key is shared by the whole process. It is put back before the ASSERT on the result, so a
  // failed encryption cannot leave later tests with the wrong key.
  AES256Cryptor::initialize("another-key-another-key-another!");
  unsigned length = 0;
  unsigned char* foreign = AES256Cryptor::encrypt(plain, sizeof(plain) - 1, length);
  AES256Cryptor::initialize(ZR_MESSAGE_KEY);
  ASSERT_NE(foreign, nullptr);
  engine::FileUtils::getInstance()->createDirectory(dir + "/dat");
  engine::FileUtils::getInstance()->writeFileAtomically(dir + "/dat/mapstar.dat", foreign, length);
  std::free(foreign);
  // The work directory has to come first, so that the foreign mapstar.dat is found before the
  // shipped one.
  engine::FileUtils::getInstance()->setSearchPaths({dir, ZR_ASSETS_DIR});
  // A local table takes the failed load, which leaves the manager's own star table as it was.
  MapStarConfig stars;
  EXPECT_FALSE(stars.loadWithFileFullName("mapstar.dat"));
  EXPECT_EQ(stars.numOfRow(), 0);
  engine::FileUtils::getInstance()->setSearchPaths({ZR_ASSETS_DIR});
}

}  // namespace
