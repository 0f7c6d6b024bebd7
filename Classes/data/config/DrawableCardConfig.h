// DrawableCardConfig: the cards shown as obtainable from draws, keyed by entry id.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "data/config/DataBaseReader.h"
#include "data/config/RowIndex.h"
#include "data/config/DrawableCardDat.h"

class DrawableCardConfig : public DataBaseReader {
 public:
  DrawableCardConfig();
  ~DrawableCardConfig() override;

  void reset() override;
  void loadDBFromLocal() override;

  DrawableCardDat* getInfo(int dId);
  std::vector<int> getAllDIs();

 private:
  void parse(std::string_view text) override;

  RowIndex<DrawableCardDat*> m_index;
};

DrawableCardConfig* GetDrawableCardConfig();
