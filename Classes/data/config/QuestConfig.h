// QuestConfig: the quests, keyed by quest id.
#pragma once
#include <map>
#include <string>

#include "data/config/DataBaseReader.h"
#include "data/config/RowIndex.h"
#include "data/config/QuestDat.h"

class QuestConfig : public DataBaseReader {
 public:
  QuestConfig();
  ~QuestConfig() override;

  void reset() override;
  void loadDBFromLocal() override;
  // Replaces texts inside the indexed rows, so pointers from getDatById stay good and show the new
  // wording.
  void updateLocalizedStrings() override;

  QuestDat* getDatById(int questId);
  // Iterates in ascending quest id, not in file order.
  const RowIndex<QuestDat*>& getDats() const { return m_index; }

 private:
  void parse(std::string_view text) override;

  // Does not own the rows.
  RowIndex<QuestDat*> m_index;
};

QuestConfig* GetQuestConfig();
