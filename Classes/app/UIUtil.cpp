/*
 * Works out which of three screen layouts fits a window, supplies the names, sizes and offsets
 * that follow from it, and wraps the engine calls for styling, greying and animating widgets.
 * calcUIFileResourceType() only computes the type; it takes effect once the caller passes it to
 * setUIFileResourceType(). Layout file names and battle offsets read that shared value, so it must
 * be set before they are asked for. The styling and shader functions go through small helpers that
 * ignore a null renderer or node.
 */
#include "app/UIUtil.h"

#include <cfloat>
#include <cstdio>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "engine/ShaderCache.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextField.h"

using namespace engine;

namespace {

// Until the setter runs, callers get the 960 layout. The value is not validated, but an unknown
// one acts like 960 here: no file suffix and no battle offset.
int g_resourceType = kUIFileResourceType960;

// The ratios between the three device families: at most 4:3-ish is a
// tablet, at least 16:10-ish a tall phone.
constexpr float kIpadMaxRatio = 1.4165f;
// Midway between the 960x640 ratio of 1.5 and the 1136x640 ratio of 1.775. A 1280x800 window, at
// 1.6, therefore still counts as the 960 layout.
constexpr float kIphone5MinRatio = 1.6375f;

// Indexed by ColorType in UIUtil.h, so the order must match that enum entry for entry. Inserting a
// colour in one place only would shift the ones after it.
const Color3B kPalette[] = {
    {123, 213, 43},   // green
    {244, 62, 43},    // red
    {106, 57, 6},     // brown
    {84, 56, 30},     // dark brown
    {255, 255, 255},  // white
    {255, 255, 255},  // rarity 1
    {158, 220, 50},   // rarity 2
    {51, 181, 223},   // rarity 3
    {205, 71, 213},   // rarity 4
    {239, 131, 44},   // rarity 5
    {242, 186, 41},   // gold
    {198, 0, 0},      // dark red
    {242, 219, 174},  // beige
    {161, 161, 161},  // grey
    {51, 181, 223},   // blue
    {255, 72, 0},     // orange red
    {255, 234, 0},    // yellow
};

// A null node is accepted on purpose: callers pass the result of a dynamic_cast straight in.
void setProgram(Node* node, const char* key) {
  if (node) node->setShaderProgram(ShaderCache::getInstance()->programForKey(key));
}

const char* grayKey(bool on) { return on ? ShaderCache::kGrayscale : ShaderCache::kPositionTextureColor; }
// Grayscale and dark use the same program slot, so the last call wins, and switching either one
// off restores the plain program even if the other had been set.
const char* darkKey(bool on) { return on ? ShaderCache::kDark : ShaderCache::kPositionTextureColor; }

LabelTTF* rendererOf(ui::Label* label) { return label ? label->getLabelRenderer() : nullptr; }
LabelTTF* titleOf(ui::Button* button) { return button ? button->getTitleRenderer() : nullptr; }

void stroke(LabelTTF* l, const Color3B& color, float width) {
  if (l) l->enableStroke(color, width, true);
}
void bold(LabelTTF* l, float width) {
  if (l) l->enableBold(width, true);
}
// The first call passes false to postpone the redraw, and the second passes true, so the text is
// redrawn once with both effects instead of twice.
void boldStroke(LabelTTF* l, const Color3B& color, float strokeWidth, float boldWidth) {
  if (!l) return;
  l->enableStroke(color, strokeWidth, false);
  l->enableBold(boldWidth, true);
}

}  // namespace

// Layout and geometry --------------------------------------------------------

int UIUtil::calcUIFileResourceType(const Size& windowSize) {
  // Guards the division below. A zero or negative height falls back to the 960 layout.
  if (windowSize.height <= 0) return kUIFileResourceType960;
  float ratio = windowSize.width / windowSize.height;
  // Width over height assumes landscape: 1024x768 gives 1.33 and is a tablet, while a portrait
  // window has a ratio below 1 and would land here too.
  if (ratio <= kIpadMaxRatio) return kUIFileResourceTypeIpad;
  if (ratio >= kIphone5MinRatio) return kUIFileResourceTypeIphone5;
  return kUIFileResourceType960;
}

void UIUtil::setUIFileResourceType(int type) { g_resourceType = type; }
int UIUtil::getUIFileResourceType() { return g_resourceType; }

// Depends on the argument alone, not on the stored type, so it can be called before
// setUIFileResourceType(). An unknown type gets 960x640.
Size UIUtil::getDesignSize(int type) {
  if (type == kUIFileResourceTypeIphone5) return Size(1136, 640);
  if (type == kUIFileResourceTypeIpad) return Size(1024, 768);
  return Size(960, 640);
}

// With the tablet type set, stem "Shop" and variant true give "UI/Shop_ipad.json"; variant false
// gives "UI/Shop.json". Pass true only for layouts that exist in each suffixed form, since no
// check for the file is made.
std::string UIUtil::getRealUIFileName(const std::string& stem, bool variant) {
  std::string suffix;
  if (variant && g_resourceType == kUIFileResourceTypeIphone5) suffix = "_iphone5";
  if (variant && g_resourceType == kUIFileResourceTypeIpad) suffix = "_ipad";
  return "UI/" + stem + suffix + ".json";
}

Vec2 UIUtil::getBattleSceneOffset() {
  if (g_resourceType == kUIFileResourceTypeIphone5) return Vec2(176, 0);
  if (g_resourceType == kUIFileResourceTypeIpad) return Vec2(56, 64);
  return Vec2(0, 0);
}

// Follows the scene offset so that background and scene move together: (642, 320) at 960, (818,
// 320) on the tall phone and (698, 384) on the tablet.
Vec2 UIUtil::getBattleBgPosition() { return Vec2(642, 320) + getBattleSceneOffset(); }

Vec2 UIUtil::getScreenCenter() {
  Size s = Director::getInstance()->getWinSize();
  return Vec2(s.width / 2, s.height / 2);
}

// Not a real position but an extreme value, useful only to a receiver that clamps offsets to its
// own scroll range; do not do arithmetic with it.
Vec2 UIUtil::getTopOffsetOfTable() { return Vec2(0, -FLT_MAX); }
Vec2 UIUtil::getBottomOffsetOfTable() { return Vec2(0, FLT_MAX); }

// Text styling ---------------------------------------------------------------

void UIUtil::setUILabelColor(ui::Label* label, const Color3B& color) {
  if (!label) return;
  // The widget colour tints the rendered text, so it is set to white first; otherwise an earlier
  // tint would multiply with the fill colour and darken it.
  label->setColor(Color3B::WHITE);
  label->getLabelRenderer()->setFontFillColor(color, true);
}

void UIUtil::setUILabelBasicAttr(ui::Label* label, const std::string& fontFile, float size, const Color3B& color) {
  if (!label) return;
  label->setFontName(fontFile);
  label->setFontSize(size);
  // The colour goes last because it forces the redraw, which then already uses the new font and
  // size.
  setUILabelColor(label, color);
}

void UIUtil::setUILabelStroke(ui::Label* label, const Color3B& color, float width) {
  stroke(rendererOf(label), color, width);
}
void UIUtil::setUILabelBold(ui::Label* label, float width) { bold(rendererOf(label), width); }
void UIUtil::setUILabelBoldStroke(ui::Label* label, const Color3B& color, float strokeWidth, float boldWidth) {
  boldStroke(rendererOf(label), color, strokeWidth, boldWidth);
}

void UIUtil::setUILabelShadow(ui::Label* label, const Size& offset, const Color4F& color) {
  if (LabelTTF* l = rendererOf(label)) l->enableShadow(offset, 1.0f, 1.0f, color, true);
}

void UIUtil::setUILabelShadow(ui::Label* label, const Size& offset) {
  setUILabelShadow(label, offset, Color4F(0, 0, 0, 0.5f));
}

void UIUtil::setLabelBMFontColor(ui::LabelBMFont* label, const Color3B& color) {
  if (label) label->getLabelRenderer()->setColor(color);
}

void UIUtil::setUIButtonStroke(ui::Button* button, const Color3B& color, float width) {
  stroke(titleOf(button), color, width);
}
void UIUtil::setUIButtonBold(ui::Button* button, float width) { bold(titleOf(button), width); }
void UIUtil::setUIButtonBoldStroke(ui::Button* button, const Color3B& color, float strokeWidth, float boldWidth) {
  boldStroke(titleOf(button), color, strokeWidth, boldWidth);
}

void UIUtil::setUIButtonColor(ui::Button* button, const Color3B& color) {
  if (!button) return;
  // As with labels, a white tint leaves the fill colour below unaltered.
  button->setTitleColor(Color3B::WHITE);
  button->getTitleRenderer()->setFontFillColor(color, true);
}

void UIUtil::setUIButtonBasicAttr(ui::Button* button, const std::string& fontFile, float size, const Color3B& color) {
  if (!button) return;
  button->setTitleFontName(fontFile);
  button->setTitleFontSize(size);
  setUIButtonColor(button, color);
}

void UIUtil::setUITextFieldAttr(ui::TextField* field, const std::string& fontFile, float size, const Color3B& color) {
  if (!field) return;
  field->setFontName(fontFile);
  field->setFontSize(size);
  field->setColor(Color3B::WHITE);
  field->getLabelRenderer()->setFontFillColor(color, true);
}

void UIUtil::setUILayoutAttr(ui::Layout* layout, const Color3B& color, int opacity) {
  if (!layout) return;
  // The background type has to be solid for the single colour and its opacity to show.
  layout->setBackGroundColorType(ui::LayoutBackGroundColorType::Solid);
  layout->setBackGroundColor(color);
  layout->setBackGroundColorOpacity(opacity);
}

void UIUtil::setupTitleLabel(ui::Label* label, float size) {
  setUILabelBasicAttr(label, "Arial Black.ttf", size, Color3B(242, 186, 41));
  setUILabelBoldStroke(label, Color3B::BLACK, 3.0f, 1.0f);
}

Color3B UIUtil::getColorByType(int type) {
  // The bound is computed from the table, so it follows when colours are added. Indices 0 to 16
  // are valid now; others give white.
  if (type < 0 || type >= static_cast<int>(sizeof kPalette / sizeof kPalette[0])) return Color3B::WHITE;
  return kPalette[type];
}

// Grayscale and dark ---------------------------------------------------------

void UIUtil::setSpriteGrayEnable(Sprite* sprite, bool on) { setProgram(sprite, grayKey(on)); }
void UIUtil::setSpriteDarkEnable(Sprite* sprite, bool on) { setProgram(sprite, darkKey(on)); }

void UIUtil::setUIImageViewGrayscaleEnable(ui::ImageView* view, bool on) {
  // If the renderer is not a Sprite, the cast gives null and the view keeps its present look.
  if (view) setProgram(dynamic_cast<Sprite*>(view->getVirtualRenderer()), grayKey(on));
}

void UIUtil::setUIImageViewDarkEnable(ui::ImageView* view, bool on) {
  if (view) setProgram(dynamic_cast<Sprite*>(view->getVirtualRenderer()), darkKey(on));
}

void UIUtil::setUIButtonGrayscaleEnable(ui::Button* button, bool on) {
  // Reaches only the button's background renderer; the title has its own renderer and is not
  // touched.
  if (button) setProgram(dynamic_cast<Sprite*>(button->getVirtualRenderer()), grayKey(on));
}

void UIUtil::setAniGrayscaleEnable(Node* charaInst, bool on) { setProgram(charaInst, grayKey(on)); }

void UIUtil::setUILabelGrayscaleEnable(ui::Label* label, bool on) {
  if (label) setProgram(label->getVirtualRenderer(), grayKey(on));
}

void UIUtil::setUILabelBMFontGrayscaleEnable(ui::LabelBMFont* label, bool on) {
  if (label) setProgram(label->getVirtualRenderer(), grayKey(on));
}

// Badges, actions and nodes --------------------------------------------------

void UIUtil::refreshRedPointNotice(ui::Widget* image, ui::LabelBMFont* label, int count) {
  if (!image) return;
  // A negative count is no count: hidden like zero.
  if (count <= 0) {
    // Returns before the label is touched, so its old text remains until the next positive count
    // replaces it.
    image->setVisible(false);
    return;
  }
  image->setVisible(true);
  if (!label) return;
  char text[16];
  // One digit is the most the badge shows: 9 gives "9", 10 and above give "N".
  if (count < 10) {
    std::snprintf(text, sizeof text, "%d", count);
  } else {
    std::snprintf(text, sizeof text, "N");
  }
  label->setText(text);
}

Action* UIUtil::getRedPointNoticeAction() {
  // Three hops of height 10 in one second, then two seconds of rest. The zero displacement brings
  // the badge back to its start, so repeating never shifts it. The action does not end by itself.
  return RepeatForever::create(
      Sequence::create({JumpBy::create(1.0f, Vec2(0, 0), 10, 3), DelayTime::create(2.0f)}));
}

Action* UIUtil::getTipAction() {
  // Takes 3.2 seconds in all: 0.1 in, 3.0 held, 0.1 out. Show and Hide bracket the fades so that
  // the node is visible while fading and can be shown again by a later run.
  return Sequence::create({Show::create(), FadeTo::create(0.1f, 255), DelayTime::create(3.0f),
                           FadeTo::create(0.1f, 0), Hide::create()});
}

void UIUtil::enableCascadeOpacity(Node* node) {
  if (!node) return;
  node->setCascadeOpacityEnabled(true);
  // Walks the whole subtree as it is now; children added later need another call to fade with
  // their parent.
  for (Node* child : node->getChildren()) enableCascadeOpacity(child);
}
