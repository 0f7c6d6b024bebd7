// The social screens played through the game scene against the stand-in
// game server: the hub fixture's login, taps and received routes, plus the
// bodies of the requests, the friends screen's rows and screenshots into
// <build>/test-output/friends/.
#pragma once
#include <jansson.h>

#include <string>
#include <utility>
#include <vector>

#include "HubFixture.h"
#include "engine/TableView.h"
#include "engine/TableViewCell.h"
#include "engine/ui/Label.h"
#include "pc_json.h"

namespace zr::test {

class FriendsRoad : public HubTest {
 protected:
  // The server's requests of a route since mark(): their bodies as compact JSON.
  std::vector<std::string> bodies(const std::string& route) {
    std::vector<std::string> out;
    std::vector<json_t*> all = session.received();
    for (size_t i = 0; i < all.size(); ++i) {
      if (i >= seen && route == json_string_value(json_object_get(all[i], "route"))) {
        char* body = json_dumps(json_object_get(all[i], "body"), JSON_COMPACT | JSON_SORT_KEYS);
        out.emplace_back(body ? body : "");
        pc_jsonp_free(body);
      }
      json_decref(all[i]);
    }
    return out;
  }
  size_t count(const std::string& route) { return bodies(route).size(); }
  // Waits for the route's n-th request, then lets its reply arrive.
  bool serverGot(const std::string& route, size_t n = 1) {
    bool got = until([&] { return count(route) >= n; });
    until([&] { return !game->isProcessIconShown(); });
    frames(2);
    return got;
  }

  // The row view of the table cell that shows list position pos.
  template <class Row>
  Row* rowAt(engine::TableView* table, int pos, int tag) {
    for (unsigned int i = 0; i < table->getCellCount(); ++i) {
      engine::TableViewCell* cell = table->cellAtIndex(i);
      if (cell && cell->getTag() == pos) return dynamic_cast<Row*>(cell->getChildByTag(tag));
    }
    return nullptr;
  }
  static std::string textOf(engine::Node* root, const std::string& name) {
    auto* label = dynamic_cast<engine::ui::Label*>(find(root, name));
    return label ? label->getStringValue() : std::string("<no " + name + ">");
  }
  // A tap at a widget's origin (its anchor point), where the rows' hit tests centre.
  void tapOrigin(engine::ui::Widget* w) {
    ASSERT_NE(w, nullptr);
    frames(1);
    EXPECT_TRUE(until([&] { return !game->isTouchProtected(); }));
    tapAt(w->getParent()->convertToWorldSpace(w->getPosition()));
  }

  std::string shot(const std::string& name) {
    until([&] { return !game->isProcessIconShown(); });
    frames(2);
    std::string folder = ZR_TEST_OUTPUT_DIR;
    engine::FileUtils::getInstance()->createDirectory(folder);
    engine::RenderTexture* rt = engine::RenderTexture::create(960, 640);
    if (!rt) return std::string();
    rt->beginWithClear(0.1f, 0.1f, 0.15f, 1);
    engine::Director::getInstance()->getRunningScene()->visit();
    rt->end();
    std::string path = folder + name + ".png";
    EXPECT_TRUE(rt->saveToFile(path)) << path;
    return path;
  }
};

}  // namespace zr::test
