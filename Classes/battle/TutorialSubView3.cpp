/*
 * Builds a callout from a layout file and gives its label a fixed style and a localized title. All
 * the work happens in init, so a view returned by create is ready to be placed.
 */
#include "battle/TutorialSubView3.h"

#include "app/UIUtil.h"
#include "app/util/LocalizationUtil.h"
#include "battle/BattleLayoutRoot.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Label.h"

TutorialSubView3* TutorialSubView3::create() {
  auto* view = new TutorialSubView3();
  if (!view->init()) {
    delete view;
    return nullptr;
  }
  // Reached after a successful init; the caller must retain the view or add it to a parent.
  view->autorelease();
  return view;
}

bool TutorialSubView3::init() {
  if (!engine::ui::Widget::init()) return false;
  m_root = attachLayoutRoot(this, "UI/TutorialBattleSubView3.json");
  if (!m_root) return false;
  // Looked up so that a layout without them is reported.
  if (!engine::ui::Helper::requireWidget(m_root, "rect") || !engine::ui::Helper::requireWidget(m_root, "line"))
    return false;
  m_label = engine::ui::Helper::requireWidgetAs<engine::ui::Label>(m_root, "up_label");
  // getLabel therefore never returns null on a view that create handed out.
  if (!m_label) return false;
  m_label->setFontName("Arial Black.ttf");
  m_label->setFontSize(24);
  m_label->setColor(engine::Color3B(255, 255, 255));
  UIUtil::setUILabelBoldStroke(m_label, engine::Color3B(0, 0, 0), 2, 1);
  m_label->setText(LocalizationUtil::getInstance()->getDataByKey("TutorialEnemyTitle"));
  return true;
}
