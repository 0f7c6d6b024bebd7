// SkillLevelConfig: the skill experience curve, keyed by level.
#pragma once
#include <map>
#include <string>

#include "data/config/DataBaseReader.h"
#include "data/config/RowIndex.h"
#include "data/config/SkillLevelDat.h"

class SkillLevelConfig : public DataBaseReader {
 public:
  SkillLevelConfig();
  ~SkillLevelConfig() override;

  void reset() override;
  void loadDBFromLocal() override;

  SkillLevelDat* getDatByLevel(int level);

 private:
  void parse(std::string_view text) override;

  // Holds pointers, not copies: rows live until the table is reset, so a pointer from
  // getDatByLevel must not be kept past reset().
  RowIndex<SkillLevelDat*> m_index;
};

SkillLevelConfig* GetSkillLevelConfig();
