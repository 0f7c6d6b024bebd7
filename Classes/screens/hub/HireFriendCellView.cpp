/*
 * Builds one row of the hire screen from a layout template, fills it from an assistant and tells
 * whether a world point lies on its button or its head picture. create() runs init(), which finds
 * the widgets; loadAssistant() then stores the assistant that updateLabel() reads. The row keeps a
 * plain pointer, so the assistant must outlive its use here.
 */
#include "screens/hub/HireFriendCellView.h"

#include "app/ScreenHost.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/StringUtil.h"
#include "data/model/AssistantData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"

using namespace engine;

namespace {
// Both edges count as inside. A missing or hidden widget is never hit, so a row whose assistant
// has no card has no touchable head.
bool contains(const ui::Widget* w, const Vec2& world) {
  if (!w || !w->isVisible()) return false;
  Vec2 p = w->convertToNodeSpace(world);
  const Size& s = w->getSize();
  return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
}
}  // namespace

HireFriendCellView* HireFriendCellView::create() {
  auto* view = new HireFriendCellView;
  if (view->init()) {
    view->autorelease();
    return view;
  }
  delete view;
  return nullptr;
}

Size HireFriendCellView::getRootViewSize() { return Size(846, 107); }

bool HireFriendCellView::init() {
  if (!ui::Widget::init()) return false;
  ui::Widget* model = ScreenHost::templateOf("UI/HireFriendCellView.json");
  if (!model) return false;
  // Cloned so that each row fills its own widgets and not the template's.
  m_root = model->clone();
  if (!m_root) return false;
  m_root->setPosition(Vec2(0, 0));
  addChild(m_root);
  setAnchorPoint(engine::Vec2(0, 0));
  setSize(getRootViewSize());
  m_hireBtn = ui::Helper::requireWidgetAs<ui::Button>(m_root, "hire_btn");
  m_head = ui::Helper::requireWidgetAs<ui::ImageView>(m_root, "head_img");
  m_name = ui::Helper::requireWidgetAs<ui::Label>(m_root, "name_label");
  m_level = ui::Helper::requireWidgetAs<ui::Label>(m_root, "level_label");
  m_kind = ui::Helper::requireWidgetAs<ui::Label>(m_root, "kind_label");
  m_point = ui::Helper::requireWidgetAs<ui::Label>(m_root, "point_label");
  // The table decides what a touch hits; the row's widgets only draw.
  if (m_hireBtn) m_hireBtn->setTouchEnabled(false);
  return true;
}

void HireFriendCellView::loadAssistant(AssistantData* assistant) {
  m_assistant = assistant;
  // On null the old texts stay, but getAssistant() returns null and touchCellAt() then ignores the
  // row.
  if (!assistant) return;
  LocalizationUtil* l = LocalizationUtil::getInstance();
  if (m_name) m_name->setText(assistant->getNickName());
  if (m_level) m_level->setText(StringUtil::stringWithFormat("Lv%d", assistant->getLevel()));
  // Indexed by kind, which is not the display order: kind 1 is listed first, see
  // priority_of_assist_type().
  static const char* kKinds[] = {"Hire_Friend", "Hire_CloseFriend", "Hire_Stranger"};
  int kind = assistant->getKind();
  if (m_kind) m_kind->setText(kind >= 0 && kind <= 2 ? l->getDataByKey(kKinds[kind]) : "");
  if (m_hireBtn) m_hireBtn->setTitleText(l->getDataByKey("Hire_Btn"));
  if (m_head) m_head->setVisible(assistant->getCard() != nullptr);
  updateLabel();
}

// HireFriendLayer::update() calls this again to keep the shown points current without reloading
// the row.
void HireFriendCellView::updateLabel() {
  if (!m_assistant || !m_point) return;
  m_point->setText(StringUtil::stringWithFormat("+%d", m_assistant->getRealtimeGetFriendPoint()));
}

bool HireFriendCellView::isButton2Touched(const Vec2& world) const { return contains(m_hireBtn, world); }

bool HireFriendCellView::isHeadTouched(const Vec2& world) const { return contains(m_head, world); }
