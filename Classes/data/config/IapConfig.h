// IapConfig: the in-app purchase offers, keyed by id.
#pragma once
#include <map>
#include <string>

#include "data/config/DataBaseReader.h"
#include "data/config/RowIndex.h"
#include "data/config/IapDat.h"

class IapConfig : public DataBaseReader {
 public:
  IapConfig();
  ~IapConfig() override;

  void reset() override;
  void initWithString(std::string_view text) override;
  void loadDBFromLocal() override;

  IapDat* getDatById(int iapId);
  const RowIndex<IapDat*>& getDats() const { return m_index; }

 private:
  RowIndex<IapDat*> m_index;
};

IapConfig* GetIapConfig();
