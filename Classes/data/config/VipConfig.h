// VipConfig: the VIP levels, keyed by level.
#pragma once
#include <map>
#include <string>

#include "data/config/DataBaseReader.h"
#include "data/config/RowIndex.h"
#include "data/config/VipDat.h"

class VipConfig : public DataBaseReader {
 public:
  VipConfig();
  ~VipConfig() override;

  void reset() override;
  void loadDBFromLocal() override;

  VipDat* getDatByVipLv(int vipLv);
  // The number of VIP levels minus one (-1 when empty).
  int getMaxVipLv();

 private:
  void parse(std::string_view text) override;

  RowIndex<VipDat*> m_index;
};

VipConfig* GetVipConfig();
