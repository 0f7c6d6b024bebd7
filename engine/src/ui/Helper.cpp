/*
 * Finds widgets in a tree by name or tag, depth first with a parent tested before its children.
 * Where names or tags repeat, the first match in that order wins. requireWidget adds a log line
 * and an optional process-wide handler for names that must exist.
 */
#include "engine/ui/Helper.h"

#include "engine/Log.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

namespace {
// A function-local static is built on first use, so the handler can be set during start-up of
// other statics.
Helper::MissingWidgetHandler& missingHandler() {
  static Helper::MissingWidgetHandler handler;
  return handler;
}

template <class Match>
Widget* seek(Widget* root, const Match& match) {
  if (!root) return nullptr;
  if (match(root)) return root;
  for (Widget* child : root->getWidgetChildren()) {
    if (Widget* found = seek(child, match)) return found;
  }
  return nullptr;
}
}  // namespace

Widget* Helper::seekWidgetByName(Widget* root, const std::string& name) {
  return seek(root, [&](Widget* w) { return w->getName() == name; });
}

Widget* Helper::seekWidgetByTag(Widget* root, int tag) {
  return seek(root, [&](Widget* w) { return w->getTag() == tag; });
}

Widget* Helper::requireWidget(Widget* root, const std::string& name) {
  Widget* w = seekWidgetByName(root, name);
  if (w) return w;
  std::string scope = root ? root->getName() : std::string("(no root)");
  logTag("Layout", "no widget named \"%s\" under \"%s\"", name.c_str(), scope.c_str());
  // The handler is told of the miss but cannot supply a substitute; the caller still gets null.
  if (missingHandler()) missingHandler()(scope, name);
  return nullptr;
}

void Helper::setMissingWidgetHandler(MissingWidgetHandler handler) { missingHandler() = std::move(handler); }

}  // namespace ui
}  // namespace engine
