// EditBox: a text input box on a nine-slice background. A tap inside it
// starts editing (on a phone the system keyboard opens); the text itself is
// set by the host through setText or hostInput, cut to the maximum length
// in characters. Password boxes show one mark per character and never log.
#pragma once
#include <string>

#include "engine/LabelTTF.h"
#include "engine/Layer.h"

namespace engine {

class EditBox;
class Scale9Sprite;

class EditBoxDelegate {
 public:
  virtual ~EditBoxDelegate() = default;
  virtual void editBoxEditingDidBegin(EditBox* box) {}
  virtual void editBoxEditingDidEnd(EditBox* box) {}
  virtual void editBoxTextChanged(EditBox* box, const std::string& text) {}
  virtual void editBoxReturn(EditBox* box) = 0;
};

enum class EditBoxInputFlag { PASSWORD, SENSITIVE, INITIAL_CAPS_WORD, INITIAL_CAPS_SENTENCE, INITIAL_CAPS_ALL_CHARACTERS };
enum class EditBoxInputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
enum class KeyboardReturnType { DEFAULT, DONE, SEND, SEARCH, GO };

class EditBox : public Layer {
 public:
  // Null without a background.
  static EditBox* create(const Size& size, Scale9Sprite* background);
  ~EditBox() override;

  void setText(const std::string& text);
  const std::string& getText() const { return m_text; }
  void setFont(const std::string& name, float size);
  void setFontName(const std::string& name);
  void setFontSize(float size);
  void setFontColor(const Color3B& color);
  void setPlaceHolder(const std::string& text);
  const std::string& getPlaceHolder() const { return m_placeHolder; }
  void setPlaceholderFontColor(const Color3B& color);
  void setTextHorizontalAlignment(TextHAlignment alignment);
  // 0 or less: no limit.
  void setMaxLength(int length);
  int getMaxLength() const { return m_maxLength; }
  void setInputFlag(EditBoxInputFlag flag);
  EditBoxInputFlag getInputFlag() const { return m_inputFlag; }
  bool isPassword() const { return m_inputFlag == EditBoxInputFlag::PASSWORD; }
  void setInputMode(EditBoxInputMode mode) { m_inputMode = mode; }
  void setReturnType(KeyboardReturnType type) { m_returnType = type; }
  KeyboardReturnType getReturnType() const { return m_returnType; }
  void setDelegate(EditBoxDelegate* delegate) { m_delegate = delegate; }
  EditBoxDelegate* getDelegate() const { return m_delegate; }
  void setEnabled(bool enabled) { m_enabled = enabled; }
  bool isEnabled() const { return m_enabled; }
  Scale9Sprite* getBackground() const { return m_background; }
  // What the box shows (the text, its password marks or the placeholder).
  const std::string& getDisplayedText() const;

  // The keyboard's side: editing starts, text arrives, editing ends (with
  // the return key or not).
  void beginEditing();
  void hostInput(const std::string& text);
  // The keyboard's delete key: the last character, or the whole emoji
  // sequence it ends, goes.
  void deleteBackward();
  void endEditing(bool returnPressed);
  bool isEditing() const { return m_editing; }

  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void setContentSize(const Size& size) override;

 private:
  void refresh();
  bool inside(Touch* touch) const;

  Scale9Sprite* m_background = nullptr;
  LabelTTF* m_label = nullptr;
  std::string m_text;
  std::string m_placeHolder;
  Color3B m_fontColor = Color3B::WHITE;
  Color3B m_placeholderColor = Color3B::GRAY;
  int m_maxLength = 0;
  EditBoxInputFlag m_inputFlag = EditBoxInputFlag::INITIAL_CAPS_ALL_CHARACTERS;
  EditBoxInputMode m_inputMode = EditBoxInputMode::SINGLE_LINE;
  KeyboardReturnType m_returnType = KeyboardReturnType::DEFAULT;
  EditBoxDelegate* m_delegate = nullptr;
  bool m_enabled = true;
  bool m_editing = false;
};

}  // namespace engine
