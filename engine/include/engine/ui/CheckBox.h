// CheckBox: a box picture with a cross picture over it while selected; a
// touch that ends on it toggles the state and tells the listener.
#pragma once
#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
namespace ui {

enum CheckBoxEventType { CHECKBOX_STATE_EVENT_SELECTED, CHECKBOX_STATE_EVENT_UNSELECTED };

class CheckBox : public Widget {
 public:
  static CheckBox* create();
  CheckBox();
  bool init() override;
  void loadTextures(const std::string& background, const std::string& backgroundSelected, const std::string& cross);
  void setSelectedState(bool selected);
  bool getSelectedState() const { return m_selected; }
  void addEventListenerCheckBox(std::function<void(Ref*, CheckBoxEventType)> listener) {
    m_checkListener = std::move(listener);
  }
  void onWidgetTouchEnded(Touch* touch) override;
  Node* getVirtualRenderer() override;

 protected:
  Widget* createCloneInstance() const override { return CheckBox::create(); }
  void copySpecialProperties(const Widget* model) override;
  void onPressStateChangedToNormal() override;
  void onPressStateChangedToPressed() override;

 private:
  Sprite* replace(Sprite* old, const std::string& file);
  Sprite* m_background = nullptr;
  Sprite* m_backgroundSelected = nullptr;
  Sprite* m_cross = nullptr;
  std::string m_files[3];
  bool m_selected = false;
  std::function<void(Ref*, CheckBoxEventType)> m_checkListener;
};

}  // namespace ui
}  // namespace engine
