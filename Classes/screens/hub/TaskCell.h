// TaskCell: one row of the quest list (kind 0, also the gift rows' look) or
// of the opening-server activities (kind 1): name, description, progress,
// a head icon, up to three rewards, and either the reward or the go button.
#pragma once
#include <map>

#include "engine/ui/Widget.h"

namespace engine {
class Touch;
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
}  // namespace engine
class GiftData;
class OSAActData;
class ObjView;
class QuestData;

class TaskCell : public engine::ui::Widget {
 public:
  static constexpr int kKindQuest = 0;
  static constexpr int kKindServerAct = 1;

  static TaskCell* create() { return create(kKindQuest); }
  static TaskCell* create(int kind);
  static engine::Size getRootViewSize(int kind);
  ~TaskCell() override;
  bool init() override;

  virtual bool getIsCellEnable() const { return m_enabled; }
  virtual void setIsCellEnable(bool enabled);
  virtual QuestData* getQuest() const { return m_quest; }
  virtual void setQuest(QuestData* quest);
  virtual GiftData* getGift() const { return m_gift; }
  virtual void setGift(GiftData* gift);
  virtual OSAActData* getOSAActData() const { return m_osa; }
  virtual void setOSAActData(OSAActData* act);

  void loadQuest(QuestData* quest);
  void loadGift(GiftData* gift);
  void loadOSAData(OSAActData* act);
  // Rewrites the strength gift's countdown (called every frame by its screen).
  void updateCD();
  void reset();
  void loadObjInHead(int objId);
  void loadObjInContainer(ObjView* view, int objId);
  bool isTouched(engine::Touch* touch) const;
  bool isGoTouched(engine::Touch* touch) const;

 private:
  void loadRewards(const std::map<int, int>& rewards);
  void setRewardState(bool ready);

 public:

  engine::ui::Button* getGoButton() const { return m_goBtn; }
  engine::ui::Button* getRewardButton() const { return m_rewardBtn; }

 private:
  int m_kind = kKindQuest;
  bool m_enabled = true;
  QuestData* m_quest = nullptr;
  GiftData* m_gift = nullptr;
  OSAActData* m_osa = nullptr;
  engine::ui::Widget* m_root = nullptr;
  engine::ui::ImageView* m_bg = nullptr;
  ObjView* m_head = nullptr;
  engine::ui::Label* m_name = nullptr;
  engine::ui::Label* m_progressTitle = nullptr;
  engine::ui::Label* m_progress = nullptr;
  engine::ui::Label* m_desc = nullptr;
  engine::ui::Button* m_rewardBtn = nullptr;
  engine::ui::Button* m_goBtn = nullptr;
  ObjView* m_rewards[3] = {nullptr, nullptr, nullptr};
  engine::ui::Label* m_rewardLabels[3] = {nullptr, nullptr, nullptr};
};
