// Layout files name the font of every text they carry. The game sets no
// fallback font (only the test fixtures do), so a button title or label
// without one draws nothing on a device: the card list's and the book's
// return arrows and the detail page's "?" buttons were blank that way.
// The return buttons of the card and shop screens say what they do (their
// picture is a plain plate), and their title pictures carry the screen's
// name rather than an empty plate.
#include <gtest/gtest.h>
#include <jansson.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "support/TestDirs.h"

namespace {

void collectFontless(json_t* node, const std::string& file, std::vector<std::string>& out) {
  if (!json_is_object(node)) return;
  const char* kind = json_string_value(json_object_get(node, "kind"));
  const char* text = json_string_value(json_object_get(node, "text"));
  const char* font = json_string_value(json_object_get(node, "font"));
  const std::string k = kind ? kind : "";
  const bool ttf = k == "Button" || k == "Label" || k == "TextField";
  if (ttf && text && *text && !(font && *font)) {
    const char* name = json_string_value(json_object_get(node, "name"));
    out.push_back(file + ": " + (name ? name : "?"));
  }
  json_t* children = json_object_get(node, "children");
  size_t i;
  json_t* child;
  json_array_foreach(children, i, child) { collectFontless(child, file, out); }
}

TEST(LayoutFonts, EveryTextInALayoutNamesItsFont) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(zr::test::sourceDir()) / "assets" / "UI";
  ASSERT_TRUE(fs::is_directory(folder)) << folder;
  std::vector<std::string> fontless;
  int read = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
    if (e.path().extension() != ".json") continue;
    json_error_t error;
    json_t* doc = json_load_file(e.path().c_str(), 0, &error);
    ASSERT_NE(doc, nullptr) << e.path() << ": " << error.text;
    collectFontless(json_object_get(doc, "root"), e.path().filename().string(), fontless);
    json_decref(doc);
    ++read;
  }
  EXPECT_GT(read, 0);
  for (const std::string& where : fontless) ADD_FAILURE() << "text without a font: " << where;
}

// The return button of a layout: its caption, or its child label's text.
bool returnCaption(json_t* node, std::string& caption) {
  if (!json_is_object(node)) return false;
  const char* name = json_string_value(json_object_get(node, "name"));
  if (name && std::string(name).find("return_btn") != std::string::npos) {
    const char* text = json_string_value(json_object_get(node, "text"));
    caption = text ? text : "";
    size_t i;
    json_t* child;
    json_array_foreach(json_object_get(node, "children"), i, child) {
      const char* t = json_string_value(json_object_get(child, "text"));
      if (caption.empty() && t) caption = t;
    }
    return true;
  }
  size_t i;
  json_t* child;
  json_array_foreach(json_object_get(node, "children"), i, child) {
    if (returnCaption(child, caption)) return true;
  }
  return false;
}

TEST(LayoutFonts, CardAndShopReturnButtonsCarryACaption) {
  const char* layouts[] = {"BookView",          "CardSetView",  "DrawCardResultView", "DrawableCardShowView",
                           "EvolutionView",     "FragmentView", "ShopView"};
  for (const char* stem : layouts) {
    const std::string path = zr::test::sourceDir() + "/assets/UI/" + stem + ".json";
    json_error_t error;
    json_t* doc = json_load_file(path.c_str(), 0, &error);
    ASSERT_NE(doc, nullptr) << path << ": " << error.text;
    std::string caption;
    EXPECT_TRUE(returnCaption(json_object_get(doc, "root"), caption)) << stem;
    EXPECT_FALSE(caption.empty()) << stem;
    json_decref(doc);
  }
}

TEST(LayoutFonts, CardAndShopTitlePlatesCarryTheirName) {
  for (const char* stem : {"text_card", "text_cardsell", "text_selectcard", "text_sendcard", "text_secretshop",
                           "text_gemmart", "text_pvpshop", "text_towershop"}) {
    engine::Image image;
    const std::string path = zr::test::binaryDir() + "/assets/UI/title_img/" + stem + ".png";
    ASSERT_TRUE(image.initWithImageFile(path)) << path;
    // Inside the border the plate is one colour unless something is written on it.
    const int w = image.getWidth(), h = image.getHeight();
    const std::vector<uint8_t>& px = image.getData();
    const uint8_t* fill = &px[(static_cast<size_t>(h / 2) * w + 8) * 4];
    int written = 0;
    for (int y = h / 4; y < h * 3 / 4; ++y) {
      for (int x = w / 4; x < w * 3 / 4; ++x) {
        const uint8_t* q = &px[(static_cast<size_t>(y) * w + x) * 4];
        if (q[0] != fill[0] || q[1] != fill[1] || q[2] != fill[2]) ++written;
      }
    }
    EXPECT_GT(written, w * h / 40) << stem;
  }
}

}  // namespace
