// IapConfig: the in-app purchase offers, keyed by id.
#pragma once
#include <map>
#include <string>

#include "data/config/DataBaseReader.h"
#include "data/config/RowIndex.h"
#include "data/config/IapDat.h"

// Owns the id index over the offer rows; getDatById() gives null for an unknown id, and getDats()
// exposes the live index, which reset() empties.
class IapConfig : public DataBaseReader {
 public:
  IapConfig();
  ~IapConfig() override;

  void reset() override;
  void loadDBFromLocal() override;

  IapDat* getDatById(int iapId);
  const RowIndex<IapDat*>& getDats() const { return m_index; }

 private:
  void parse(std::string_view text) override;

  RowIndex<IapDat*> m_index;
};

IapConfig* GetIapConfig();
