// TextField: a one-line text input widget. With no keyboard here, the host
// (or a test) types through insertText and deleteBackward; the length limit
// counts characters, and password mode shows one mark per character.
#pragma once
#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class LabelTTF;
namespace ui {

enum TextFieldEventType {
  TEXTFIELD_EVENT_ATTACH_WITH_IME,
  TEXTFIELD_EVENT_DETACH_WITH_IME,
  TEXTFIELD_EVENT_INSERT_TEXT,
  TEXTFIELD_EVENT_DELETE_BACKWARD
};

class TextField : public Widget {
 public:
  static TextField* create();
  TextField();
  bool init() override;

  void setText(const std::string& text);
  const std::string& getStringValue() const { return m_text; }
  void setPlaceHolder(const std::string& text);
  const std::string& getPlaceHolder() const { return m_placeHolder; }
  void setFontName(const std::string& name);
  void setFontSize(float size);
  void setMaxLengthEnabled(bool enabled);
  bool isMaxLengthEnabled() const { return m_maxLengthEnabled; }
  void setMaxLength(int length);
  int getMaxLength() const { return m_maxLength; }
  void setPasswordEnabled(bool enabled);
  bool isPasswordEnabled() const { return m_password; }
  void setPasswordStyleText(const std::string& mark);

  void insertText(const std::string& text);
  void deleteBackward();
  void addEventListenerTextField(std::function<void(Ref*, TextFieldEventType)> listener) {
    m_fieldListener = std::move(listener);
  }
  // A touch that ends on the field attaches the (virtual) keyboard.
  void onWidgetTouchEnded(Touch* touch) override;
  Node* getVirtualRenderer() override;
  LabelTTF* getLabelRenderer() const { return m_label; }

 protected:
  Widget* createCloneInstance() const override { return TextField::create(); }
  void copySpecialProperties(const Widget* model) override;

 private:
  void refresh();
  void notify(TextFieldEventType type);

  LabelTTF* m_label = nullptr;
  std::string m_text;
  std::string m_placeHolder;
  std::string m_passwordMark = "*";
  bool m_maxLengthEnabled = false;
  int m_maxLength = 0;
  bool m_password = false;
  std::function<void(Ref*, TextFieldEventType)> m_fieldListener;
};

}  // namespace ui
}  // namespace engine
