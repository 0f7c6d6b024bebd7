/*
 * Turns a JSON layout into a tree of widgets. The text is parsed, its "root" object goes to build,
 * and build picks a builder by "kind", applies the common fields and recurses through addChildren.
 * The first error anywhere in the tree abandons the whole result: null travels back up and the
 * reason ends in m_lastError. Small field readers stand between the JSON and the widgets, so that
 * odd values become defaults or are clamped rather than failing the load.
 */
#include "engine/ui/LayoutReader.h"

#include <jansson.h>

#include <cstring>
#include <map>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TouchGroup.h"

namespace engine {
namespace ui {

namespace {

// Numbers are kept within a million points either way: far beyond any
// screen, and a double past the float range must not be converted.
constexpr double kMaxMagnitude = 1e6;

float bounded(double d) {
  return static_cast<float>(d > kMaxMagnitude ? kMaxMagnitude : (d < -kMaxMagnitude ? -kMaxMagnitude : d));
}

// Field readers: a missing or mistyped field gives the default.
float num(json_t* o, const char* key, float def) {
  json_t* v = json_object_get(o, key);
  return json_is_number(v) ? bounded(json_number_value(v)) : def;
}
// Out-of-range values give the default instead of being clamped, since converting such a double to
// int is undefined. Fractions are cut toward zero: 3.9 gives 3 and -3.9 gives -3.
int integer(json_t* o, const char* key, int def) {
  json_t* v = json_object_get(o, key);
  if (!json_is_number(v)) return def;
  double d = json_number_value(v);
  if (d > 2147483647.0 || d < -2147483648.0) return def;
  return static_cast<int>(d);
}
bool boolean(json_t* o, const char* key, bool def) {
  json_t* v = json_object_get(o, key);
  return json_is_boolean(v) ? json_is_true(v) : def;
}
std::string text(json_t* o, const char* key) {
  json_t* v = json_object_get(o, key);
  return json_is_string(v) ? std::string(json_string_value(v), json_string_length(v)) : std::string();
}
// Writes a and b together or not at all, so on false the caller's values are untouched. The array
// must hold exactly two numbers.
bool pair(json_t* o, const char* key, float& a, float& b) {
  json_t* v = json_object_get(o, key);
  if (!json_is_array(v) || json_array_size(v) != 2) return false;
  json_t* x = json_array_get(v, 0);
  json_t* y = json_array_get(v, 1);
  if (!json_is_number(x) || !json_is_number(y)) return false;
  a = bounded(json_number_value(x));
  b = bounded(json_number_value(y));
  return true;
}
bool color(json_t* o, const char* key, Color3B& out) {
  json_t* v = json_object_get(o, key);
  if (!json_is_array(v) || json_array_size(v) != 3) return false;
  int c[3];
  for (size_t i = 0; i < 3; ++i) {
    json_t* e = json_array_get(v, i);
    if (!json_is_number(e)) return false;
    double d = json_number_value(e);
    // Clamped as a double before the conversion, so [300, -5, 127.9] becomes 255, 0, 127.
    c[i] = d < 0 ? 0 : (d > 255 ? 255 : static_cast<int>(d));
  }
  out = Color3B(static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]), static_cast<uint8_t>(c[2]));
  return true;
}
// An absent or unknown word falls through to LEFT, as it does to TOP in vAlign.
TextHAlignment hAlign(const std::string& s) {
  if (s == "center") return TextHAlignment::CENTER;
  if (s == "right") return TextHAlignment::RIGHT;
  return TextHAlignment::LEFT;
}
TextVAlignment vAlign(const std::string& s) {
  if (s == "center") return TextVAlignment::CENTER;
  if (s == "bottom") return TextVAlignment::BOTTOM;
  return TextVAlignment::TOP;
}


// One builder per widget kind: the widget made from its own fields. What
// needs the common fields set (a scroll view's inner size needs its size) or
// the children added goes into the kind's later steps.
using Create = Widget* (*)(json_t* o, const LayoutReader& reader);
using Step = void (*)(Widget* w, json_t* o);

Widget* buildLayout(json_t* o, const LayoutReader& reader) {
  auto* l = Layout::create();
  Color3B c;
  // Set just when the field is a valid colour, because the setter turns the solid background on.
  if (color(o, "backgroundColor", c)) l->setBackGroundColor(c);
  l->setBackGroundColorOpacity(integer(o, "backgroundOpacity", 255));
  std::string bg = text(o, "backgroundImage");
  if (!bg.empty()) l->setBackGroundImage(reader.resolve(bg));
  l->setClippingEnabled(boolean(o, "clipping", false));
  return l;
}

Widget* buildButton(json_t* o, const LayoutReader& reader) {
  auto* b = Button::create();
  b->loadTextures(reader.resolve(text(o, "normal")), reader.resolve(text(o, "pressed")),
                  reader.resolve(text(o, "disabled")));
  std::string font = text(o, "font");
  if (!font.empty()) b->setTitleFontName(reader.resolve(font));
  b->setTitleFontSize(num(o, "fontSize", 14));
  b->setTitleText(text(o, "text"));
  Color3B c;
  if (color(o, "textColor", c)) b->setTitleColor(c);
  b->setPressedActionEnabled(boolean(o, "pressedZoom", false));
  return b;
}

Widget* buildImageView(json_t* o, const LayoutReader& reader) {
  auto* v = ImageView::create();
  std::string t = text(o, "texture");
  // Loading gives the view the texture's size; a "size" among the common fields is applied later
  // and replaces it.
  if (!t.empty()) v->loadTexture(reader.resolve(t));
  return v;
}

Widget* buildLabel(json_t* o, const LayoutReader& reader) {
  auto* l = Label::create();
  std::string font = text(o, "font");
  if (!font.empty()) l->setFontName(reader.resolve(font));
  l->setFontSize(num(o, "fontSize", 20));
  float aw = 0, ah = 0;
  // Without a valid pair the label gets no text area and its size comes from the text alone.
  if (pair(o, "textArea", aw, ah)) l->setTextAreaSize(Size(aw, ah));
  l->setTextHorizontalAlignment(hAlign(text(o, "hAlign")));
  l->setTextVerticalAlignment(vAlign(text(o, "vAlign")));
  l->setText(text(o, "text"));
  return l;
}

Widget* buildLabelBMFont(json_t* o, const LayoutReader& reader) {
  auto* l = LabelBMFont::create();
  l->setText(text(o, "text"));
  std::string fnt = text(o, "fnt");
  if (!fnt.empty()) l->setFntFile(reader.resolve(fnt));
  return l;
}

Widget* buildLoadingBar(json_t* o, const LayoutReader& reader) {
  auto* b = LoadingBar::create();
  b->loadTexture(reader.resolve(text(o, "texture")));
  b->setDirection(text(o, "direction") == "right" ? LoadingBarType::Right : LoadingBarType::Left);
  b->setPercent(integer(o, "percent", 100));
  return b;
}

Widget* buildCheckBox(json_t* o, const LayoutReader& reader) {
  auto* c = CheckBox::create();
  c->loadTextures(reader.resolve(text(o, "background")), reader.resolve(text(o, "backgroundSelected")),
                  reader.resolve(text(o, "cross")));
  // Follows loadTextures, which replaces the cross sprite whose visibility this sets.
  c->setSelectedState(boolean(o, "selected", false));
  return c;
}

Widget* buildScrollView(json_t* o, const LayoutReader&) {
  auto* s = ScrollView::create();
  std::string dir = text(o, "direction");
  // A missing or unknown direction means vertical.
  s->setDirection(dir == "horizontal" ? ScrollViewDir::Horizontal
                                      : dir == "both" ? ScrollViewDir::Both : ScrollViewDir::Vertical);
  return s;
}
// Runs after the common fields, since the inner size depends on the view's own size. The cast
// holds because kBuilders pairs this step with buildScrollView and no other builder.
void sizeScrollView(Widget* w, json_t* o) {
  float a = 0, b = 0;
  if (pair(o, "innerSize", a, b)) static_cast<ScrollView*>(w)->setInnerContainerSize(Size(a, b));
}
// Waits until the children are in, so the starting position is set with the content in place.
void fillScrollView(Widget* w, json_t*) { static_cast<ScrollView*>(w)->jumpToTop(); }

Widget* buildPageView(json_t*, const LayoutReader&) { return PageView::create(); }

Widget* buildTextField(json_t* o, const LayoutReader& reader) {
  auto* t = TextField::create();
  std::string font = text(o, "font");
  if (!font.empty()) t->setFontName(reader.resolve(font));
  t->setFontSize(num(o, "fontSize", 20));
  t->setPlaceHolder(text(o, "placeholder"));
  int max = integer(o, "maxLength", 0);
  // Zero, negative or missing means no limit is set. The limit and password mode are in place
  // before the text is given.
  if (max > 0) {
    t->setMaxLengthEnabled(true);
    t->setMaxLength(max);
  }
  t->setPasswordEnabled(boolean(o, "password", false));
  t->setText(text(o, "text"));
  return t;
}

Widget* buildWidget(json_t*, const LayoutReader&) { return Widget::create(); }

// Ties a "kind" string to its builder and two optional steps; build skips a step left null.
struct KindBuilder {
  const char* kind;
  Create create;
  Step afterCommonFields = nullptr;
  Step afterChildren = nullptr;
};

// Names match exactly, including case. "Panel" and "Layout" are two names for the same builder. A
// new kind needs a row here, and a step that casts must sit beside a builder that makes that type.
const KindBuilder kBuilders[] = {
    {"Layout", buildLayout},
    {"Panel", buildLayout},
    {"Button", buildButton},
    {"ImageView", buildImageView},
    {"Label", buildLabel},
    {"LabelBMFont", buildLabelBMFont},
    {"LoadingBar", buildLoadingBar},
    {"CheckBox", buildCheckBox},
    {"ScrollView", buildScrollView, sizeScrollView, fillScrollView},
    {"PageView", buildPageView},
    {"TextField", buildTextField},
    {"Widget", buildWidget},
};

const KindBuilder* builderFor(const std::string& kind) {
  for (const KindBuilder& b : kBuilders) {
    if (kind == b.kind) return &b;
  }
  return nullptr;
}

// The fields every widget has.
void applyCommonFields(Widget* w, json_t* o) {
  w->setName(text(o, "name"));
  w->setTag(integer(o, "tag", Node::kInvalidTag));
  float a = 0, b = 0;
  if (pair(o, "size", a, b)) w->setSize(Size(a, b));
  if (pair(o, "anchor", a, b)) w->setAnchorPoint(Vec2(a, b));
  if (pair(o, "position", a, b)) w->setPosition(Vec2(a, b));
  if (pair(o, "scale", a, b)) {
    w->setScaleX(a);
    w->setScaleY(b);
  }
  w->setRotation(num(o, "rotation", 0));
  w->setVisible(boolean(o, "visible", true));
  // Touched only when the field is present, because kinds such as CheckBox and PageView turn touch
  // on in their constructors and a default of false would switch it off.
  if (json_object_get(o, "touch")) w->setTouchEnabled(boolean(o, "touch", false));
  w->setEnabled(boolean(o, "enabled", true));
  w->setBright(boolean(o, "bright", true));
  // Clamped before narrowing; 300 cast straight to uint8_t would wrap to 44.
  w->setOpacity(static_cast<uint8_t>(std::max(0, std::min(255, integer(o, "opacity", 255)))));
  Color3B c;
  if (color(o, "color", c)) w->setColor(c);
  // addChildren reads this value and the tag back when it attaches the widget to its parent.
  w->setZOrder(integer(o, "zOrder", 0));
}

bool addChildren(Widget* w, json_t* o, int depth, const LayoutReader& reader, std::string& error);

// One widget and its subtree; null with the reason in error.
Widget* build(json_t* o, int depth, const LayoutReader& reader, std::string& error) {
  // The root is depth 0, so kMaxDepth itself is still accepted. The limit bounds the recursion
  // that a deeply nested file can cause.
  if (depth > LayoutReader::kMaxDepth) {
    error = "nesting deeper than " + std::to_string(LayoutReader::kMaxDepth);
    return nullptr;
  }
  if (!json_is_object(o)) {
    error = "a widget is not an object";
    return nullptr;
  }
  std::string kind = text(o, "kind");
  const KindBuilder* builder = builderFor(kind);
  if (!builder) {
    error = "unknown widget kind \"" + kind + "\"";
    return nullptr;
  }
  Widget* w = builder->create(o, reader);
  applyCommonFields(w, o);
  if (builder->afterCommonFields) builder->afterCommonFields(w, o);
  // No delete is needed on failure: the create methods, such as Layout's, return autoreleased
  // widgets, so a half-built tree goes with the pool.
  if (!addChildren(w, o, depth, reader, error)) return nullptr;
  if (builder->afterChildren) builder->afterChildren(w, o);
  return w;
}

bool addChildren(Widget* w, json_t* o, int depth, const LayoutReader& reader, std::string& error) {
  json_t* children = json_object_get(o, "children");
  if (children && !json_is_array(children)) {
    error = "\"children\" of \"" + w->getName() + "\" is not an array";
    return false;
  }
  size_t i;
  json_t* child;
  // A missing "children" leaves a null array, which Jansson counts as size 0, so the loop body
  // does not run.
  json_array_foreach(children, i, child) {
    Widget* cw = build(child, depth + 1, reader, error);
    if (!cw) return false;
    // A page view takes its Layout children as pages.
    auto* page = dynamic_cast<Layout*>(cw);
    // PageView is itself a Layout, so a page view nested in another also becomes a page. Other
    // widgets are added as plain children.
    if (auto* pv = dynamic_cast<PageView*>(w); pv && page) {
      pv->addPage(page);
    } else {
      w->addChild(cw, cw->getZOrder(), cw->getTag());
    }
  }
  return true;
}

}  // namespace

// Created on first use and never deleted, so it stays usable until the process ends.
LayoutReader* LayoutReader::getInstance() {
  static LayoutReader* reader = new LayoutReader;
  return reader;
}

// Tries the name as given, then behind the base path: with base "ui/", "ok.png" becomes
// "ui/ok.png". Nothing is put between the two, so the base path must bring its own separator. If
// neither exists the name comes back unchanged.
std::string LayoutReader::resolve(const std::string& name) const {
  if (name.empty()) return name;
  FileUtils* fu = FileUtils::getInstance();
  if (fu->isFileExist(name) || m_basePath.empty()) return name;
  std::string alt = m_basePath + name;
  return fu->isFileExist(alt) ? alt : name;
}

// Wraps the widget in a TouchGroup under a plain Node, so the caller can add the result to a scene
// directly.
Node* LayoutReader::createNode(const std::string& file) {
  Widget* top = widgetFromFile(file);
  if (!top) return nullptr;
  Node* node = Node::create();
  TouchGroup* group = TouchGroup::create();
  group->addWidget(top);
  node->addChild(group);
  return node;
}

Widget* LayoutReader::widgetFromFile(const std::string& file) {
  std::string data = FileUtils::getInstance()->getStringFromFile(file);
  // An empty file is reported the same way as a missing one.
  if (data.empty()) {
    m_lastError = "layout file not found: " + file;
    logTag("Layout", "%s", m_lastError.c_str());
    return nullptr;
  }
  Widget* w = widgetFromText(data);
  if (!w) {
    // Puts the file name before the reason that widgetFromText left.
    m_lastError = file + ": " + m_lastError;
    logTag("Layout", "%s", m_lastError.c_str());
  }
  return w;
}

// On null the reason is in m_lastError. Success does not clear it, so read it just after a
// failure.
Widget* LayoutReader::widgetFromText(const std::string& data) {
  json_error_t err;
  // Takes a length, so the data needs no terminator. A key repeated within one object is a parse
  // error instead of the last one winning.
  json_t* doc = json_loadb(data.data(), data.size(), JSON_REJECT_DUPLICATES, &err);
  if (!doc) {
    m_lastError = std::string("not JSON: ") + err.text + " at line " + std::to_string(err.line);
    return nullptr;
  }
  std::string error;
  // A borrowed reference, valid until doc is released. A document that is not an object gives null
  // here and ends as the missing root error.
  json_t* root = json_object_get(doc, "root");
  Widget* w = nullptr;
  if (!json_is_object(root)) {
    error = "no \"root\" widget";
  } else {
    w = build(root, 0, *this, error);
  }
  // Released on success and failure alike. The strings handed to widgets are copies made by
  // text(), so none point into the document.
  json_decref(doc);
  if (!w) {
    m_lastError = error;
    return nullptr;
  }
  return w;
}

}  // namespace ui
}  // namespace engine
