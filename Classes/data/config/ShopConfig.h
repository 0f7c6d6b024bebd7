// ShopConfig: the shops, keyed by shop type.
#pragma once
#include <map>
#include <string>

#include "data/config/DataBaseReader.h"
#include "data/config/RowIndex.h"
#include "data/config/ShopDat.h"

// Keeps shop rows findable by shop type, with plain row pointers in the index, on top of the table
// reading that DataBaseReader provides.
class ShopConfig : public DataBaseReader {
 public:
  ShopConfig();
  ~ShopConfig() override;

  void reset() override;
  void loadDBFromLocal() override;

  ShopDat* getShopInfo(int shopType);

 private:
  void parse(std::string_view text) override;

  RowIndex<ShopDat*> m_index;
};

ShopConfig* GetShopConfig();
