// MapFlagView: one flag of the world map: a big map's name, its stars over
// its levels, a red dot while a star reward waits, and the way into that
// big map's level screen.
#pragma once
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {
class Button;
class ImageView;
class Label;
class LabelBMFont;
}  // namespace ui
}  // namespace engine

class MapFlagView : public engine::ui::Widget {
 public:
  static MapFlagView* create();
  bool init() override;

  void setMapBigId(int id);
  int getMapBigId() const { return m_mapBigId; }
  void setFlagEnable(bool enable);
  bool isFlagEnable() const { return m_enable; }
  void setStarNum(int stars, int total);
  void refreshNotice();
  bool bCanGetStarReward(int tier) const;
  void confirmFreewillTutorial();
  void onFlagTouched(engine::Ref* sender, engine::ui::TouchEventType event);

  engine::ui::Button* getFlagButton() const { return m_flagButton; }
  engine::ui::ImageView* getNoticeImg() const { return m_noticeImg; }
  engine::ui::Label* getStarLabel() const { return m_starLabel; }
  engine::ui::Label* getNameLabel() const { return m_nameLabel; }

 private:
  int m_mapBigId = 0;
  bool m_enable = true;
  engine::ui::Widget* m_root = nullptr;
  engine::ui::Button* m_flagButton = nullptr;
  engine::ui::ImageView* m_starImg = nullptr;
  engine::ui::Label* m_starLabel = nullptr;
  engine::ui::Label* m_nameLabel = nullptr;
  engine::ui::ImageView* m_nameBg = nullptr;
  engine::ui::ImageView* m_noticeImg = nullptr;
  engine::ui::LabelBMFont* m_noticeLabel = nullptr;
};
