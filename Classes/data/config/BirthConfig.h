// BirthConfig: a new player's starting coins, gems and draw luck (no rows are kept).
#pragma once
#include <string>

#include "data/config/DataBaseReader.h"

class BirthConfig : public DataBaseReader {
 public:
  BirthConfig();
  ~BirthConfig() override;

  // Keeps the three values: a file without a usable row leaves those of the last load.
  void reset() override;
  void loadDBFromLocal() override;

  virtual int getInitCoin() const { return m_InitCoin; }
  virtual void setInitCoin(int value) { m_InitCoin = value; }
  virtual int getInitGem() const { return m_InitGem; }
  virtual void setInitGem(int value) { m_InitGem = value; }
  virtual int getInitDrawCardLucky() const { return m_InitDrawCardLucky; }
  virtual void setInitDrawCardLucky(int value) { m_InitDrawCardLucky = value; }

 private:
  void parse(std::string_view text) override;

  int m_InitCoin = 0;
  int m_InitGem = 0;
  int m_InitDrawCardLucky = 0;
};

BirthConfig* GetBirthConfig();
