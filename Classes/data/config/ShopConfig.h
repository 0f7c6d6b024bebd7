// ShopConfig: the shops, keyed by shop type.
#pragma once
#include <map>
#include <string>

#include "data/config/DataBaseReader.h"
#include "data/config/RowIndex.h"
#include "data/config/ShopDat.h"

class ShopConfig : public DataBaseReader {
 public:
  ShopConfig();
  ~ShopConfig() override;

  void reset() override;
  void initWithString(std::string_view text) override;
  void loadDBFromLocal() override;

  ShopDat* getShopInfo(int shopType);

 private:
  RowIndex<ShopDat*> m_index;
};

ShopConfig* GetShopConfig();
