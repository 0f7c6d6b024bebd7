// LoginServerCell: one row of the login screen's server choice: the recent
// server above the list (kind 0) or a row of the list (kind 1), showing the
// zone number, name and state of its server. Touching it makes its server
// the one to log into.
#pragma once
#include "engine/ui/Layout.h"

namespace engine {
namespace ui {
class Label;
}
}  // namespace engine

class LoginLayer;
class ServerData;

class LoginServerCell : public engine::ui::Layout {
 public:
  static constexpr const char* kLayoutFile = "UI/LoginServerCell.json";
  static LoginServerCell* create(int kind);
  static engine::Size getRootViewSize() { return engine::Size(384, 36); }
  ~LoginServerCell() override;

  void loadServerData(ServerData* server);
  ServerData* getServer() const { return m_server; }
  void setIsSelected(bool selected);
  bool isSelected() const;
  void changeTouchState(bool allowed);
  void setLoginLayer(LoginLayer* owner) { m_owner = owner; }
  int getKind() const { return m_kind; }
  void onTouched();
  void onPanelTouched(engine::Ref* sender, engine::ui::TouchEventType type);

  engine::ui::Label* getIdLabel() const { return m_id; }
  engine::ui::Label* getNameLabel() const { return m_name; }
  engine::ui::Label* getStateLabel() const { return m_stateLabel; }

 private:
  bool initWithKind(int kind);
  void updateTouchState();

  int m_kind = 1;
  ServerData* m_server = nullptr;
  LoginLayer* m_owner = nullptr;
  bool m_touchAllowed = true;
  engine::ui::Widget* m_root = nullptr;
  engine::ui::Label* m_id = nullptr;
  engine::ui::Label* m_name = nullptr;
  engine::ui::Label* m_stateLabel = nullptr;
  engine::ui::Widget* m_selected = nullptr;
};
