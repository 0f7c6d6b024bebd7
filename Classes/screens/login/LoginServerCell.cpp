/*
 * Builds a server row from a layout template and keeps it in step with one ServerData. After
 * create, loadServerData fills in the texts and colours, and setLoginLayer names the receiver of
 * touches. The row takes touches only while it holds a server and touching is allowed. A finished
 * touch passes through onPanelTouched to onTouched, which hands the server to the owner. The
 * server is retained, the owner is not, so the owner must outlive the row.
 */
#include "screens/login/LoginServerCell.h"

#include "app/ScreenHost.h"
#include "app/UIUtil.h"
#include "app/util/StringUtil.h"
#include "data/model/ServerData.h"
#include "engine/Log.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Label.h"
#include "screens/login/LoginLayer.h"

using namespace engine;

namespace {
const Color3B kOpenColour(96, 255, 24);
const Color3B kFullColour(230, 27, 27);
const Color3B kRecentColour(255, 206, 0);
}  // namespace

LoginServerCell* LoginServerCell::create(int kind) {
  auto* cell = new LoginServerCell;
  if (cell->initWithKind(kind)) {
    cell->autorelease();
    return cell;
  }
  // The row is not in the autorelease pool yet when init fails, so it is deleted directly.
  delete cell;
  return nullptr;
}

LoginServerCell::~LoginServerCell() { safeRelease(m_server); }

bool LoginServerCell::initWithKind(int kind) {
  if (!Layout::init()) return false;
  m_kind = kind;
  setSize(getRootViewSize());
  m_root = ScreenHost::templateOf(kLayoutFile);
  if (!m_root) {
    engine::logTag("LoginServerCell", "no row layout %s", kLayoutFile);
    return false;
  }
  addChild(m_root);
  m_id = dynamic_cast<ui::Label*>(ui::Helper::requireWidget(m_root, "server_id"));
  m_name = dynamic_cast<ui::Label*>(ui::Helper::requireWidget(m_root, "server_name"));
  m_stateLabel = dynamic_cast<ui::Label*>(ui::Helper::requireWidget(m_root, "server_state"));
  m_selected = ui::Helper::requireWidget(m_root, "selected_img");
  if (!m_id || !m_name || !m_stateLabel || !m_selected) return false;
  const Color3B start = kind == 0 ? kRecentColour : Color3B(255, 255, 255);
  for (ui::Label* label : {m_id, m_name, m_stateLabel}) {
    UIUtil::setUILabelBasicAttr(label, "Arial Black.ttf", 24, start);
    UIUtil::setUILabelShadow(label, Size(0, -1));
  }
  if (kind == 0) m_selected->setVisible(false);
  m_root->addTouchEventListener(this, ui::toucheventselector(&LoginServerCell::onPanelTouched));
  updateTouchState();
  return true;
}

void LoginServerCell::loadServerData(ServerData* server) {
  // Retaining the new server before releasing the old one keeps the object alive when the same
  // server is loaded again.
  if (server) server->retain();
  safeRelease(m_server);
  m_server = server;
  updateTouchState();
  if (!m_server) return;
  m_id->setText(StringUtil::stringWithFormat("%d区", m_server->getServerId()));
  m_name->setText(m_server->getServerName());
  m_stateLabel->setText(m_server->getStatusString());
  // Only list rows are coloured by state; the recent row keeps the colour set in initWithKind.
  if (m_kind == 1) {
    const Color3B colour = m_server->getServerState() != 0 ? kOpenColour : kFullColour;
    for (ui::Label* label : {m_id, m_name, m_stateLabel}) UIUtil::setUILabelColor(label, colour);
  }
}

// The picture's visibility is the only record of the selection, and a kind 0 row stays unselected
// whatever is passed.
void LoginServerCell::setIsSelected(bool selected) { m_selected->setVisible(m_kind == 1 && selected); }

bool LoginServerCell::isSelected() const { return m_selected->isVisible(); }

void LoginServerCell::changeTouchState(bool allowed) {
  m_touchAllowed = allowed;
  updateTouchState();
}

// Both conditions are tested together, so it is called again whenever the server or the permission
// changes.
void LoginServerCell::updateTouchState() { m_root->setTouchEnabled(m_touchAllowed && m_server != nullptr); }

void LoginServerCell::onPanelTouched(Ref*, ui::TouchEventType type) {
  if (type == ui::TOUCH_EVENT_ENDED) onTouched();
}

void LoginServerCell::onTouched() {
  if (m_owner && m_server) m_owner->selectCurServer(m_server);
}
