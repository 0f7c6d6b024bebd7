// ItemPopUpView: the item detail dialog: picture, name, description, usage,
// the owned count (inventory type), the levels that drop the item as tiles
// that jump to the level, and a second page that composes the item from its
// ingredient. Composing goes out once per tap and only when the ingredient
// suffices; its badge shows how many could be composed now.
#pragma once
#include <memory>

#include "app/dialogs/PopUpAnimationLayer.h"
#include "engine/ui/Widget.h"

class SendOnce;
namespace engine::ui {
class Button;
class ImageView;
class ScrollView;
}  // namespace engine::ui

enum ItemPopUpType {
  kItemPopUpPlain = 0,
  kItemPopUpInItemLayer = 1,
  kItemPopUpInSettleLayer = 2,
};

class ItemPopUpView : public PopUpAnimationLayer {
 public:
  static constexpr const char* kJumpLevelNotification = "notify_itempopup_jumplevel";
  static constexpr float kDropStep = 115;

  ZR_POPUP_CREATE_FUNC(ItemPopUpView, "ItemPopUpView")
  ItemPopUpView();
  ~ItemPopUpView() override;
  bool initWithFile(const char* stem) override;
  void onEnter() override;
  void addNotificationListener() override;
  void onPopUpWillShow() override;
  void onPopUpDidHide() override;

  virtual int getType() const { return m_type; }
  virtual void setType(int type) { m_type = type; }
  void loadItem(int itemId, int returnState);
  void refresh();
  void setPag(int page);
  int getPage() const { return m_page; }
  int getItemId() const { return m_itemId; }
  int getReturnState() const { return m_returnState; }
  // How many of the item the ingredient held makes now (0 without one).
  int getComposableCount() const;
  engine::ui::ScrollView* getDropScroll() const { return m_dropScroll; }

  void onCloseTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onPageTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onCombineTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onDropTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onReceiveCompose(engine::Ref* reply);

 private:
  void refreshItem();
  void refreshDrops();
  void refreshCombine();
  int ownedIngredient() const;

  int m_type = kItemPopUpPlain;
  int m_itemId = 0;
  int m_returnState = -1;
  int m_page = 0;
  engine::ui::ScrollView* m_dropScroll = nullptr;
  engine::ui::Button* m_pageButton = nullptr;
  engine::ui::Widget* m_infoPanel = nullptr;
  engine::ui::Widget* m_combinePanel = nullptr;
  engine::ui::Widget* m_badge = nullptr;
  engine::ui::ImageView* m_pieceMark = nullptr;
  std::unique_ptr<SendOnce> m_composeItem;
  std::unique_ptr<SendOnce> m_composeFrag;
};
