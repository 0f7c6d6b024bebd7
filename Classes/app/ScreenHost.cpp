#include "app/ScreenHost.h"

#include "app/BaseLayer.h"
#include "engine/ui/LayoutReader.h"

engine::ui::Widget* ScreenHost::getWidget(const std::string& file) {
  return engine::ui::LayoutReader::getInstance()->widgetFromFile(file);
}

engine::ui::Widget* ScreenHost::templateOf(const std::string& file) {
  ScreenHost* host = BaseLayer::getScreenHost();
  return host ? host->getWidget(file) : engine::ui::LayoutReader::getInstance()->widgetFromFile(file);
}
