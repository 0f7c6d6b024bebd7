// RateUrlConfig: the stores where the game can be rated, in file order.
#pragma once
#include <string>
#include <vector>

#include "data/config/DataBaseReader.h"
#include "data/config/RateUrlDat.h"

class RateUrlConfig : public DataBaseReader {
 public:
  RateUrlConfig();
  ~RateUrlConfig() override;

  void reset() override;
  void loadDBFromLocal() override;

  const std::vector<RateUrlDat*>& getList() const { return m_list; }
  // Exact match of the package name; empty when none.
  std::string getStoreName(const std::string& packageName);
  std::vector<std::string> getPackageNames();

 private:
  void parse(std::string_view text) override;

  std::vector<RateUrlDat*> m_list;
};

RateUrlConfig* GetRateUrlConfig();
