// PassLevelShareLayer: the share screen after a campaign map is cleared: the
// map's scene, boss and name, the heads of the close friends who have not
// cleared it yet, and the two share buttons.
#pragma once
#include "app/BaseLayer.h"

namespace engine {
namespace ui {
class Button;
class ImageView;
class Label;
class ScrollView;
}  // namespace ui
}  // namespace engine
class MapInfoDat;

class PassLevelShareLayer : public BaseLayer {
 public:
  static constexpr int kTouchPriority = -70;
  static constexpr float kHeadStep = 64;
  static constexpr float kHeadX = 5;

  ZR_SCREEN_CREATE_FUNC(PassLevelShareLayer)
  bool init() override;
  void onEnter() override;
  void onExit() override;

  // Not owned: a row of the map table, alive until the next table reload.
  void loadData(MapInfoDat* map);
  void updateFriendList();
  void tryShare(int scene);
  MapInfoDat* getMap() const { return m_map; }
  int getPlatform() const { return m_platform; }
  engine::ui::ScrollView* getFriendList() const { return m_friends; }

  void onReturnTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onShareToFriendTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onShareToOthersTouched(engine::Ref* sender, engine::ui::TouchEventType event);

 private:
  MapInfoDat* m_map = nullptr;
  int m_platform = 0;
  engine::ui::Button* m_return = nullptr;
  engine::ui::Button* m_toFriend = nullptr;
  engine::ui::Button* m_toOthers = nullptr;
  engine::ui::Label* m_friendLabel = nullptr;
  engine::ui::ImageView* m_friendImg = nullptr;
  engine::ui::ImageView* m_othersImg = nullptr;
  engine::ui::ImageView* m_mapImg = nullptr;
  engine::ui::ImageView* m_bossImg = nullptr;
  engine::ui::Label* m_title = nullptr;
  engine::ui::ScrollView* m_friends = nullptr;
  engine::ui::ImageView* m_light = nullptr;
};
