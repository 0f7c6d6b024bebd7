// DrawCardConfig: the kinds of card draw, keyed by draw type.
#pragma once
#include <map>
#include <string>

#include "data/config/DataBaseReader.h"
#include "data/config/RowIndex.h"
#include "data/config/DrawCardDat.h"

class DrawCardConfig : public DataBaseReader {
 public:
  DrawCardConfig();
  ~DrawCardConfig() override;

  void reset() override;
  // Indexes what parse left in m_rows, so it has to follow parse.
  void loadDBFromLocal() override;

  DrawCardDat* getDatByDrawType(int drawType);

 private:
  void parse(std::string_view text) override;

  // Points at rows owned by m_rows; reset clears it before they are released.
  RowIndex<DrawCardDat*> m_index;
};

DrawCardConfig* GetDrawCardConfig();
