// SkillInfoConfig: the skills, keyed by skill id.
#pragma once
#include <map>
#include <string>

#include "data/config/DataBaseReader.h"
#include "data/config/RowIndex.h"
#include "data/config/SkillInfoDat.h"

// Gives access to skill rows by skill id and can replace their names and details with localized
// ones. The index points at rows it does not own, so pointers from getDatByID should not be kept
// across a reset.
class SkillInfoConfig : public DataBaseReader {
 public:
  SkillInfoConfig();
  ~SkillInfoConfig() override;

  void reset() override;
  void loadDBFromLocal() override;
  void updateLocalizedStrings() override;

  SkillInfoDat* getDatByID(int skillId);

 private:
  void parse(std::string_view text) override;

  RowIndex<SkillInfoDat*> m_index;
};

SkillInfoConfig* GetSkillInfoConfig();
