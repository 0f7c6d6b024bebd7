// UIUtil: the resolution class and what follows from it (design size,
// layout file names, battle offsets), the text colour palette, styling of
// text widgets, grayscale and dark display through the shader cache, the
// red-dot badge and a few shared actions. Static functions; the resolution
// class is the only state.
#pragma once
#include <string>

#include "engine/Geometry.h"

namespace engine {
class Action;
class Node;
class Sprite;
namespace ui {
class Button;
class ImageView;
class Label;
class LabelBMFont;
class Layout;
class TextField;
class Widget;
}  // namespace ui
}  // namespace engine

enum UIFileResourceType {
  kUIFileResourceType960 = 0,
  kUIFileResourceTypeIphone5 = 1,
  kUIFileResourceTypeIpad = 2,
};

enum ColorType {
  kColorTypeGreen = 0,
  kColorTypeRed,
  kColorTypeBrown,
  kColorTypeDarkBrown,
  kColorTypeWhite,
  kColorTypeRarity1,
  kColorTypeRarity2,
  kColorTypeRarity3,
  kColorTypeRarity4,
  kColorTypeRarity5,
  kColorTypeGold,
  kColorTypeDarkRed,
  kColorTypeBeige,
  kColorTypeGrey,
  kColorTypeBlue,
  kColorTypeOrangeRed,
  kColorTypeYellow,
};

class UIUtil {
 public:
  // Layout and geometry.
  static int calcUIFileResourceType(const engine::Size& windowSize);
  static void setUIFileResourceType(int type);
  static int getUIFileResourceType();
  static engine::Size getDesignSize(int type);
  static std::string getRealUIFileName(const std::string& stem, bool variant);
  static engine::Vec2 getBattleSceneOffset();
  static engine::Vec2 getBattleBgPosition();
  static engine::Vec2 getScreenCenter();
  static engine::Vec2 getTopOffsetOfTable();
  static engine::Vec2 getBottomOffsetOfTable();

  // Text styling; each call redraws the renderer at once. Null widgets are ignored.
  static void setUILabelColor(engine::ui::Label* label, const engine::Color3B& color);
  static void setUILabelBasicAttr(engine::ui::Label* label, const std::string& fontFile, float size,
                                  const engine::Color3B& color);
  static void setUILabelStroke(engine::ui::Label* label, const engine::Color3B& color, float width);
  static void setUILabelBold(engine::ui::Label* label, float width);
  static void setUILabelBoldStroke(engine::ui::Label* label, const engine::Color3B& color, float strokeWidth,
                                   float boldWidth);
  static void setUILabelShadow(engine::ui::Label* label, const engine::Size& offset, const engine::Color4F& color);
  static void setUILabelShadow(engine::ui::Label* label, const engine::Size& offset);
  static void setLabelBMFontColor(engine::ui::LabelBMFont* label, const engine::Color3B& color);
  static void setUIButtonStroke(engine::ui::Button* button, const engine::Color3B& color, float width);
  static void setUIButtonBold(engine::ui::Button* button, float width);
  static void setUIButtonBoldStroke(engine::ui::Button* button, const engine::Color3B& color, float strokeWidth,
                                    float boldWidth);
  static void setUIButtonColor(engine::ui::Button* button, const engine::Color3B& color);
  static void setUIButtonBasicAttr(engine::ui::Button* button, const std::string& fontFile, float size,
                                   const engine::Color3B& color);
  static void setUITextFieldAttr(engine::ui::TextField* field, const std::string& fontFile, float size,
                                 const engine::Color3B& color);
  static void setUILayoutAttr(engine::ui::Layout* layout, const engine::Color3B& color, int opacity);
  static void setupTitleLabel(engine::ui::Label* label, float size);
  static engine::Color3B getColorByType(int type);

  // Grayscale and dark display: the program when on, the plain one when off.
  static void setSpriteGrayEnable(engine::Sprite* sprite, bool on);
  static void setSpriteDarkEnable(engine::Sprite* sprite, bool on);
  static void setUIImageViewGrayscaleEnable(engine::ui::ImageView* view, bool on);
  static void setUIImageViewDarkEnable(engine::ui::ImageView* view, bool on);
  static void setUIButtonGrayscaleEnable(engine::ui::Button* button, bool on);
  // A character animation instance is a node that draws its pieces; the
  // program goes on that node.
  static void setAniGrayscaleEnable(engine::Node* charaInst, bool on);
  static void setUILabelGrayscaleEnable(engine::ui::Label* label, bool on);
  static void setUILabelBMFontGrayscaleEnable(engine::ui::LabelBMFont* label, bool on);

  // Badges, actions and nodes.
  static void refreshRedPointNotice(engine::ui::Widget* image, engine::ui::LabelBMFont* label, int count);
  static engine::Action* getRedPointNoticeAction();
  static engine::Action* getTipAction();
  static void enableCascadeOpacity(engine::Node* node);
};
