/*
 * Turns the rows of newplayer.dat into settings and conversation lines, and builds display records
 * from them on request. parse() keeps the value of a row as plain text; loadDBFromLocal() then
 * walks m_rows and either passes the value to applySetting() or splits it into a
 * BattleConversation. The card and assistant builders read the resulting settings through the
 * getters, so they work from zeros and empty text until a load or a setter has run. Conversation
 * lines are appended, so a second load needs reset() before it.
 */
#include "data/config/TutorialConfig.h"

#include "app/util/LocalizationUtil.h"
#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"
#include "data/model/AssistantData.h"
#include "data/model/CardData.h"
#include "engine/Log.h"

namespace {

// Rows of this group hold conversation lines; a row of another group is a setting picked by its
// tutorial id.
const int kConversationGroup = 101;
// Display cards of the scripted draw carry these uids so they never clash with owned cards.
const int kFakeDrawUid1 = -999999;
const int kFakeDrawUid2 = -999998;
// Passed as the last argument of the three loadWithData calls below.
const int kUnscaled = 100000;

}  // namespace

TutorialConfig::TutorialConfig() = default;

// The call is qualified because virtual dispatch in a destructor cannot reach a further override;
// the strings and the vector of this class free themselves.
TutorialConfig::~TutorialConfig() { DataBaseReader::reset(); }

void TutorialConfig::reset() {
  // The map-10103 assistant settings survive a reset until a load sets them again.
  m_FakeBattleBg.clear();
  m_FakeFriendNick.clear();
  m_FakeBattleEnemyCards = 0;
  m_FakeBattleMyCards = 0;
  m_CaptainId = 0;
  m_FakeFriendLevel = 0;
  m_FakeFriendCardType = 0;
  m_FakeFriendCardLevel = 0;
  m_FakeFriendCardSSkillLevel = 0;
  m_FakeFriendCardPSkillLevel = 0;
  m_FakeDropItemId1 = 0;
  m_FakeDropItemId2 = 0;
  m_FakeDrawCardResult1 = 0;
  m_FakeDrawCardResult2 = 0;
  m_Conversations.clear();
  DataBaseReader::reset();
}

void TutorialConfig::parse(std::string_view text) {
  TableParser::forEachLine(text, 3, "newplayer.dat", [this](TableCursor& c) {
    auto* dat = newRow<TutorialDat>();
    dat->setTutorialId(c.nextInt());
    dat->setTutorialGroupId(c.nextInt());
    // The value stays text here, since its meaning depends on both ids and is settled in
    // loadDBFromLocal().
    dat->setValue(parsed(c.nextText()));
    keepRow(dat, c);
  });
}

void TutorialConfig::loadDBFromLocal() {
  std::vector<std::string_view> pieces;
  for (DataBase* base : m_rows) {
    auto* dat = static_cast<TutorialDat*>(base);
    const std::string_view value = dat->valueText();
    if (dat->getTutorialGroupId() != kConversationGroup) {
      applySetting(dat->getTutorialId(), value);
      continue;
    }
    TableRow::split(value, ';', pieces);
    // Six pieces are needed and further ones are ignored: "a;b;1;2;3;4" gives the texts a and b
    // and the values 1 to 4. A shorter row is logged and skipped without stopping the load.
    if (pieces.size() < 6) {
      engine::logTag("config", "newplayer.dat: conversation %d has %zu of 6 pieces; skipped", dat->getTutorialId(),
                     pieces.size());
      continue;
    }
    BattleConversation line;
    // The pieces are only views, so the texts are copied to let a conversation outlive its row.
    line.text1 = std::string(pieces[0]);
    line.text2 = std::string(pieces[1]);
    line.value1 = TableRow::toInt(pieces[2]);
    line.value2 = TableRow::toInt(pieces[3]);
    line.value3 = TableRow::toInt(pieces[4]);
    line.value4 = TableRow::toInt(pieces[5]);
    m_Conversations.push_back(line);
  }
}

// The tutorial id alone selects the setter, so a repeated id leaves the last value in force and an
// unlisted id is ignored. The number is worked out up front for all ids, but 1 and 6 use the text
// instead: for id 1, "bg" is stored as "bg.jpg".
void TutorialConfig::applySetting(int tutorialId, std::string_view value) {
  const int number = TableRow::toInt(value);
  switch (tutorialId) {
    case 1: setFakeBattleBg(std::string(value).append(".jpg")); break;
    case 2: setFakeBattleEnemyCards(number); break;
    case 3: setFakeBattleMyCards(number); break;
    case 4: setCaptainId(number); break;
    case 5: setFakeFriendLevel(number); break;
    case 6: setFakeFriendNick(std::string(value)); break;
    case 7: setFakeFriendCardType(number); break;
    case 8: setFakeFriendCardLevel(number); break;
    case 9: setFakeFriendCardSSkillLevel(number); break;
    case 10: setFakeFriendCardPSkillLevel(number); break;
    case 11: setFakeDropItemId1(number); break;
    case 12: setFakeDropItemId2(number); break;
    case 13: setFakeDrawCardResult1(number); break;
    case 14: setFakeDrawCardResult2(number); break;
    case 15: setMap10103AssistCardType(number); break;
    case 16: setMap10103AssistCardLv(number); break;
    case 17: setMap10103AssistCardSSkillLv(number); break;
    case 18: setMap10103AssistCardPSkillLv(number); break;
    default: break;
  }
}

// The two cards differ in uid and card type alone. Returns null when no card could be created.
CardData* TutorialConfig::getFakeDrawResult(int which) {
  CardData* card = CardData::create();
  if (!card) return nullptr;
  if (which == 0) {
    card->loadWithData(kFakeDrawUid1, 0, getFakeDrawCardResult1(), 1, 1, 1, kUnscaled);
  } else {
    card->loadWithData(kFakeDrawUid2, 0, getFakeDrawCardResult2(), 1, 1, 1, kUnscaled);
  }
  return card;
}

AssistantData* TutorialConfig::getFakeAssistant() {
  return makeAssistant(getFakeFriendCardType(), getFakeFriendCardLevel(), getFakeFriendCardSSkillLevel(),
                       getFakeFriendCardPSkillLevel());
}

AssistantData* TutorialConfig::getFake10103Assistant() {
  return makeAssistant(getMap10103AssistCardType(), getMap10103AssistCardLv(), getMap10103AssistCardSSkillLv(),
                       getMap10103AssistCardPSkillLv());
}

// Both assistants share the nickname and level of the scripted friend; only the four card values
// differ. The nickname setting is a localization key, so it is looked up here. Null comes back if
// either object could not be created.
AssistantData* TutorialConfig::makeAssistant(int cardType, int cardLevel, int sSkillLevel, int pSkillLevel) {
  AssistantData* assistant = AssistantData::create();
  CardData* card = CardData::create();
  if (!assistant || !card) return nullptr;
  assistant->setUserId(0);
  assistant->setKind(kAssistantKindFriend);
  assistant->setNickName(LocalizationUtil::getInstance()->getDataByKey(getFakeFriendNick()));
  assistant->setLevel(getFakeFriendLevel());
  card->loadWithData(0, 0, cardType, cardLevel, sSkillLevel, pSkillLevel, kUnscaled);
  assistant->setCard(card);
  return assistant;
}

// The cast is unchecked, so the object registered under kCfgTypeTutorial must be a TutorialConfig;
// a null result stays null.
TutorialConfig* GetTutorialConfig() {
  return static_cast<TutorialConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeTutorial));
}
