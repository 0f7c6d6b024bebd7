// QuestScoreConfig: the quest-score reward steps in file order.
#pragma once
#include <string>
#include <vector>

#include "data/config/DataBaseReader.h"
#include "data/config/QuestScoreDat.h"

class QuestScoreConfig : public DataBaseReader {
 public:
  QuestScoreConfig();
  ~QuestScoreConfig() override;

  void reset() override;
  void loadDBFromLocal() override;

  // Null when index is outside the file's rows.
  QuestScoreDat* getInfo(int index);
  int getCount() const { return static_cast<int>(m_list.size()); }

 private:
  void parse(std::string_view text) override;

  std::vector<QuestScoreDat*> m_list;
};

QuestScoreConfig* GetQuestScoreConfig();
