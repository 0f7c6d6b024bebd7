/*
 * Derives a map's picture lists, activity status and class limits from its stored columns. The
 * scene column is kept as text and split on request, with one flag per list telling whether to
 * read the column or a list set explicitly.
 */
#include "data/config/MapInfoDat.h"

#include "app/util/LocalizationUtil.h"
#include "data/config/MapIdRule.h"
#include "data/config/TableRow.h"

namespace {

// Localisation keys of the card classes 1 to 5.
const char* className(int cardClass) {
  static const char* const kKeys[] = {"Cards_Class_Tank", "Cards_Class_Warrior", "Cards_Class_Archer",
                                      "Cards_Class_Magician", "Cards_Class_Priest"};
  // Valid for classes 1 to 5 only; getLimitClasses yields no others.
  return LocalizationUtil::getInstance()->getDataByKey(kKeys[cardClass - 1]);
}

}  // namespace

MapInfoDat::~MapInfoDat() = default;

std::vector<std::string> MapInfoDat::getScenePictures() const {
  if (m_ScenePicturesInColumn) return TableRow::toStringList(m_SceneColumn.view());
  return std::vector<std::string>(m_ScenePictures.begin(), m_ScenePictures.end());
}

void MapInfoDat::setScenePictures(const std::vector<std::string>& names) {
  m_ScenePictures.assign(names.begin(), names.end());
  // Only this list leaves the column; the extra names keep their own source.
  m_ScenePicturesInColumn = false;
}

std::vector<std::string> MapInfoDat::getExtraNames() const {
  if (m_ExtraNamesInColumn) return TableRow::toStringList(m_SceneColumn.view());
  return std::vector<std::string>(m_ExtraNames.begin(), m_ExtraNames.end());
}

void MapInfoDat::setExtraNames(const std::vector<std::string>& names) {
  m_ExtraNames.assign(names.begin(), names.end());
  m_ExtraNamesInColumn = false;
}

void MapInfoDat::setSceneColumn(TableText::Parsed column) {
  m_SceneColumn = column;
  m_ScenePictures.clear();
  m_ExtraNames.clear();
  m_ScenePicturesInColumn = true;
  m_ExtraNamesInColumn = true;
}

int MapInfoDat::getEmbattleId() const { return m_EmbattleIds.empty() ? 0 : m_EmbattleIds.front(); }

// The mode is the id divided by 10000: 20305 gives 2, a campaign map, and 40101 gives 4, an
// activity.
bool MapInfoDat::isActivity() const { return !MapIdRule::isCampaignMode(MapIdRule::mapMode(m_MapId)); }

std::vector<int> MapInfoDat::getLimitClasses() const {
  std::vector<int> classes;
  for (int c = 1; c <= 5; ++c) {
    // Class c uses bit c - 1, so a Condition of 5 (binary 101) gives classes 1 and 3. Zero gives
    // an empty list, and higher bits are ignored.
    if (m_Condition & (1 << (c - 1))) classes.push_back(c);
  }
  return classes;
}

std::string MapInfoDat::getConditionText() const {
  std::string text;
  for (int c : getLimitClasses()) {
    text += className(c);
    // A space follows each name, the last one included.
    text += ' ';
  }
  return text;
}
