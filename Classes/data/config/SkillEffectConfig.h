// SkillEffectConfig: the effects skills apply, keyed by effect id.
#pragma once
#include <map>
#include <string>

#include "data/config/DataBaseReader.h"
#include "data/config/RowIndex.h"
#include "data/config/SkillEffectDat.h"

// Gives access to effect rows by effect id and can replace their descriptions with localized ones.
// The index points at rows that the DataBaseReader side holds, so a pointer from getDatByID should
// not be kept across a reset.
class SkillEffectConfig : public DataBaseReader {
 public:
  SkillEffectConfig();
  ~SkillEffectConfig() override;

  void reset() override;
  void loadDBFromLocal() override;
  void updateLocalizedStrings() override;

  SkillEffectDat* getDatByID(int effectId);

 private:
  void parse(std::string_view text) override;

  RowIndex<SkillEffectDat*> m_index;
};

SkillEffectConfig* GetSkillEffectConfig();
