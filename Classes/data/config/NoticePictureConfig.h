// NoticePictureConfig: the notice pictures, keyed by id, with every picture name in file order.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "data/config/DataBaseReader.h"
#include "data/config/RowIndex.h"
#include "data/config/NoticePictureDat.h"

class NoticePictureConfig : public DataBaseReader {
 public:
  NoticePictureConfig();
  ~NoticePictureConfig() override;

  void reset() override;
  void loadDBFromLocal() override;

  NoticePictureDat* getDatByID(int id);
  const std::vector<std::string>& getPictureNames() const { return m_pictureNames; }

 private:
  void parse(std::string_view text) override;

  RowIndex<NoticePictureDat*> m_index;
  std::vector<std::string> m_pictureNames;
};

NoticePictureConfig* GetNoticePictureConfig();
