// ShopRandomConfig: the goods shop slots can offer, keyed by goods id 200 to 299.
#pragma once
#include <map>
#include <string>

#include "data/config/DataBaseReader.h"
#include "data/config/RowIndex.h"
#include "data/config/ShopRandomDat.h"

class ShopRandomConfig : public DataBaseReader {
 public:
  ShopRandomConfig();
  ~ShopRandomConfig() override;

  void reset() override;
  void loadDBFromLocal() override;

  ShopRandomDat* getInfo(int randomId);

 private:
  void parse(std::string_view text) override;

  RowIndex<ShopRandomDat*> m_index;
};

ShopRandomConfig* GetShopRandomConfig();
