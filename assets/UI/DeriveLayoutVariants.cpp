// Build-time tool: derives the 1136x640 ("_iphone5") and 1024x768 ("_ipad")
// variants of a 960x640 layout, so one hand-kept file serves all three
// resolution classes. The root widget takes the variant's size and each of
// its direct children moves by half the growth, keeping the content centred
// while a full-window root (a dim cover, a screen background) fills the
// larger window. A child's "dock" says otherwise: "left", "right", "top" and
// "bottom" pin it to those window edges (two opposite ones stretch it between
// them), "field" moves it with the battle field (the variant's battle-scene
// offset), "fill" keeps it at its place and grows it with the window,
// centring its own children (a scroll view's stay in its inner container).
// Deeper down, "left", "right", "top" and "bottom" stretch a widget from
// where its parent puts it out to that window edge, its other children
// staying where they were. See docs/layout-format.md.
//
// Usage: zr_derive_layout_variants <layout.json> <out _iphone5.json> <out _ipad.json>
#include <jansson.h>

#include <cstdio>
#include <string>

namespace {

constexpr double kBaseWidth = 960, kBaseHeight = 640;

struct Variant {
  double width, height;
  double fieldX, fieldY;  // where the battle field moves in this class
};

void moveBy(json_t* widget, double dx, double dy) {
  json_t* pos = json_object_get(widget, "position");
  double x = 0, y = 0;
  if (json_is_array(pos) && json_array_size(pos) == 2) {
    x = json_number_value(json_array_get(pos, 0));
    y = json_number_value(json_array_get(pos, 1));
  }
  json_object_set_new(widget, "position", json_pack("[ff]", x + dx, y + dy));
}

void growBy(json_t* widget, double dw, double dh) {
  json_t* size = json_object_get(widget, "size");
  if (!json_is_array(size) || json_array_size(size) != 2) return;
  double w = json_number_value(json_array_get(size, 0)), h = json_number_value(json_array_get(size, 1));
  json_object_set_new(widget, "size", json_pack("[ff]", w + dw, h + dh));
}

bool hasSize(json_t* widget) {
  json_t* size = json_object_get(widget, "size");
  return json_is_array(size) && json_array_size(size) == 2;
}

// The dock words below the root's children: `widget` has moved by (wx, wy) in
// the window with its parent; a docked edge goes on to keep its 960 design's
// distance from that window edge, the opposite edge staying put, and the
// widget's children keep their places in the window. `gw` and `gh` are the
// window's growth. False where the stretch would turn the widget inside out.
bool dockNested(json_t* widget, double wx, double wy, double gw, double gh) {
  size_t i;
  json_t* child;
  json_array_foreach(json_object_get(widget, "children"), i, child) {
    const char* dock = json_string_value(json_object_get(child, "dock"));
    const std::string how = dock ? dock : "";
    auto has = [&how](const char* word) { return how.find(word) != std::string::npos; };
    // How far the low and the high edge move in the parent.
    const double lowX = has("left") ? -wx : 0, highX = has("right") ? gw - wx : 0;
    const double lowY = has("bottom") ? -wy : 0, highY = has("top") ? gh - wy : 0;
    if (lowX != 0 || lowY != 0 || highX != 0 || highY != 0) {
      if (!hasSize(child)) {
        // Nothing to stretch: it moves to the edge it names.
        moveBy(child, has("left") ? lowX : highX, has("bottom") ? lowY : highY);
        continue;
      }
      json_t* size = json_object_get(child, "size");
      if (json_number_value(json_array_get(size, 0)) + highX - lowX < 0 ||
          json_number_value(json_array_get(size, 1)) + highY - lowY < 0) {
        std::fprintf(stderr, "dock \"%s\" of \"%s\" leaves it no size\n", how.c_str(),
                     json_string_value(json_object_get(child, "name")));
        return false;
      }
      moveBy(child, lowX, lowY);
      growBy(child, highX - lowX, highY - lowY);
      size_t j;
      json_t* inner;
      if (lowX != 0 || lowY != 0)
        json_array_foreach(json_object_get(child, "children"), j, inner) moveBy(inner, -lowX, -lowY);
    }
    if (!dockNested(child, wx, wy, gw, gh)) return false;
  }
  return true;
}

bool derive(json_t* doc, const Variant& v, const char* out) {
  double width = v.width, height = v.height;
  json_t* copy = json_deep_copy(doc);
  json_t* root = json_object_get(copy, "root");
  if (!json_is_object(root)) {
    json_decref(copy);
    return false;
  }
  // Only a full-window root grows; a widget's own layout stays as it is.
  json_t* size = json_object_get(root, "size");
  bool fullWindow = json_is_array(size) && json_number_value(json_array_get(size, 0)) == kBaseWidth &&
                    json_number_value(json_array_get(size, 1)) == kBaseHeight;
  if (!fullWindow) {
    bool ok = json_dump_file(copy, out, JSON_INDENT(1)) == 0;
    json_decref(copy);
    return ok;
  }
  json_object_set_new(root, "size", json_pack("[ff]", width, height));
  double dx = (width - kBaseWidth) / 2, dy = (height - kBaseHeight) / 2;
  json_t* children = json_object_get(root, "children");
  size_t i;
  json_t* child;
  json_array_foreach(children, i, child) {
    const char* dock = json_string_value(json_object_get(child, "dock"));
    std::string how = dock ? dock : "";
    auto has = [&how](const char* word) { return how.find(word) != std::string::npos; };
    // Where the child's own children end up moved in the window.
    double cx = 0, cy = 0;
    if (has("field")) {
      moveBy(child, v.fieldX, v.fieldY);
      cx = v.fieldX, cy = v.fieldY;
    } else if (has("fill")) {
      growBy(child, width - kBaseWidth, height - kBaseHeight);
      // A scroll or page view keeps its content where its inner size says.
      const char* kindText = json_string_value(json_object_get(child, "kind"));
      std::string kind = kindText ? kindText : "";
      size_t j;
      json_t* inner;
      if (kind != "ScrollView" && kind != "PageView") {
        json_array_foreach(json_object_get(child, "children"), j, inner) moveBy(inner, dx, dy);
        cx = dx, cy = dy;
      }
    } else {
      // Pinned to an edge: none of the growth on that side, all of it on the
      // other; pinned to both opposite edges, it keeps both margins and grows.
      const bool wide = has("left") && has("right"), tall = has("bottom") && has("top");
      double mx = has("left") ? 0 : has("right") ? 2 * dx : dx;
      double my = has("bottom") ? 0 : has("top") ? 2 * dy : dy;
      moveBy(child, mx, my);
      if (wide || tall) growBy(child, wide ? 2 * dx : 0, tall ? 2 * dy : 0);
      cx = mx, cy = my;
    }
    if (!dockNested(child, cx, cy, 2 * dx, 2 * dy)) {
      json_decref(copy);
      return false;
    }
  }
  bool ok = json_dump_file(copy, out, JSON_INDENT(1)) == 0;
  json_decref(copy);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <layout.json> <out _iphone5.json> <out _ipad.json>\n", argv[0]);
    return 2;
  }
  json_error_t error;
  json_t* doc = json_load_file(argv[1], 0, &error);
  if (!doc) {
    std::fprintf(stderr, "%s:%d: %s\n", argv[1], error.line, error.text);
    return 1;
  }
  bool ok = derive(doc, Variant{1136, 640, 176, 0}, argv[2]) && derive(doc, Variant{1024, 768, 56, 64}, argv[3]);
  json_decref(doc);
  if (!ok) std::fprintf(stderr, "cannot derive the variants of %s\n", argv[1]);
  return ok ? 0 : 1;
}
