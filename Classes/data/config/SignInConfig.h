// SignInConfig: the monthly sign-in rewards, grouped by month in file order.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "data/config/DataBaseReader.h"
#include "data/config/RowIndex.h"
#include "data/config/SignInDat.h"

class SignInConfig : public DataBaseReader {
 public:
  SignInConfig();
  ~SignInConfig() override;

  void reset() override;
  void loadDBFromLocal() override;

  // An empty list when the month has no rows.
  const std::vector<SignInDat*>& getDatsByMonth(int month);
  SignInDat* getDatById(int month, int index);

 private:
  void parse(std::string_view text) override;

  RowIndex<std::vector<SignInDat*>> m_index;
};

SignInConfig* GetSignInConfig();
