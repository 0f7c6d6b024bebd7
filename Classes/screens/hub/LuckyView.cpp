/*
 * Builds the battle lucky meter from a cloned layout and keeps its label and bar in step with the
 * player's LuckyData. Creation runs init(), which binds the widgets and calls refresh() once;
 * nothing here listens for later changes, so whoever alters the points must call refresh() again.
 * The bar and the add button share one touch handler, which opens an explanatory dialog.
 */
#include "screens/hub/LuckyView.h"
#include "app/GameState.h"
#include "data/model/TutorialData.h"

#include <algorithm>

#include "app/BaseLayer.h"
#include "app/ScreenHost.h"
#include "app/dialogs/CommonPopUpView.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/StringUtil.h"
#include "data/model/GameData.h"
#include "data/model/LuckyData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"

using namespace engine;

LuckyView* LuckyView::create() {
  auto* view = new LuckyView;
  if (view->init()) {
    view->autorelease();
    return view;
  }
  // A view whose init() failed has not been autoreleased yet, so it is deleted directly.
  delete view;
  return nullptr;
}

bool LuckyView::init() {
  if (!ui::Widget::init()) return false;
  ui::Widget* model = ScreenHost::templateOf("UI/LuckyBarView.json");
  if (!model) return false;
  // The file's root is a frame; its first child carries the meter.
  std::vector<ui::Widget*> children = model->getWidgetChildren();
  // Cloning leaves the template itself unparented; a template without children is cloned whole.
  ui::Widget* root = (children.empty() ? model : children[0])->clone();
  if (!root) return false;
  root->setPosition(Vec2(0, 0));
  addChild(root);
  setSize(root->getSize());
  m_label = dynamic_cast<ui::Label*>(ui::Helper::requireWidget(root, "label1"));
  m_bar = dynamic_cast<ui::LoadingBar*>(ui::Helper::requireWidget(root, "bar"));
  m_addBtn = dynamic_cast<ui::Button*>(ui::Helper::requireWidget(root, "addBtn"));
  ui::Helper::requireWidget(root, "img");
  if (m_bar) m_bar->addTouchEventListener(this, ui::toucheventselector(&LuckyView::onInfoTouched));
  if (m_addBtn) {
    m_addBtn->setTouchEnabled(true);
    m_addBtn->addTouchEventListener(this, ui::toucheventselector(&LuckyView::onInfoTouched));
  }
  refresh();
  return true;
}

void LuckyView::refresh() {
  LuckyData* lucky = GetGameData()->getLuckyData();
  if (!lucky) return;
  int l = lucky->getBattleLucky();
  if (m_label) m_label->setText(StringUtil::stringWithFormat("%d/%d", l, kFullLucky));
  if (m_bar) {
    // Integer arithmetic: 150 points give 150 * 100 / 200 = 75 percent. 250 points give 125,
    // clamped to 100, while the label still reads 250/200.
    m_bar->setPercent(std::clamp(l * 100 / kFullLucky, 0, 100));
    // Only a full meter explains itself when touched.
    m_bar->setTouchEnabled(lucky->isBattleLuckyFull());
  }
}

void LuckyView::onInfoTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  ScreenHost* host = BaseLayer::getScreenHost();
  if (!host) return;
  CommonPopUpView* dialog = CommonPopUpView::create();
  if (!dialog) return;
  dialog->setup(LocalizationUtil::getInstance()->getDataByKey("SelectLevel_LuckFullInfo"), nullptr, kAlertModeOk,
                nullptr, nullptr, true);
  dialog->showInParent(host->getPopUpLayer(), 0);
}
