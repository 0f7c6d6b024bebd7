/*
 * Loads notice pictures from activitypic.dat and offers them by id or as a list of names.
 * loadDBFromLocal fills both views from the parsed rows, and reset empties both.
 */
#include "data/config/NoticePictureConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

NoticePictureConfig::NoticePictureConfig() = default;

NoticePictureConfig::~NoticePictureConfig() { NoticePictureConfig::reset(); }

void NoticePictureConfig::reset() {
  m_index.clear();
  m_pictureNames.clear();
  DataBaseReader::reset();
}

void NoticePictureConfig::parse(std::string_view text) {
  TableParser::forEachLine(text, 2, "activitypic.dat", [this](TableCursor& c) {
    auto* dat = newRow<NoticePictureDat>();
    dat->setId(c.nextInt());
    dat->setImageName(parsed(c.nextText()));
    keepRow(dat, c);
  });
}

void NoticePictureConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    auto* dat = static_cast<NoticePictureDat*>(base);
    // A later row with the same id replaces the earlier one here, while the name list keeps both,
    // so the two can differ in size.
    m_index[dat->getId()] = dat;
    m_pictureNames.push_back(dat->getImageName());
  }
}

NoticePictureDat* NoticePictureConfig::getDatByID(int id) {
  auto it = m_index.find(id);
  return it == m_index.end() ? nullptr : it->second;
}

NoticePictureConfig* GetNoticePictureConfig() { return static_cast<NoticePictureConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeNoticePicture)); }
