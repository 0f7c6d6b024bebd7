/*
 * Builds one VIP row from a UI template and fills it from the localised texts and the level's
 * quest config row. Creation mounts the template, finds its widgets and puts an icon view into
 * each reward container; loading a level then rewrites the texts, rewards and button. The claimed
 * mark comes from the player's quest list, which the cell does not watch, so refreshGainButton
 * must be called again when those quests change while the level stays the same.
 */
#include "screens/shop/VipCell.h"

#include <string>

#include "app/ScreenHost.h"
#include "app/UIUtil.h"
#include "app/dialogs/DialogText.h"
#include "app/widgets/ObjView.h"
#include "data/config/QuestConfig.h"
#include "data/config/QuestDat.h"
#include "data/config/VipConfig.h"
#include "data/model/GameData.h"
#include "data/model/QuestsData.h"
#include "engine/Touch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "screens/shop/ShopText.h"

using namespace engine;

namespace {
constexpr int kPrivilegeLines = 8;
}

VipCell* VipCell::create() {
  auto* cell = new VipCell;
  if (cell->init()) {
    cell->autorelease();
    return cell;
  }
  delete cell;
  return nullptr;
}

bool VipCell::init() {
  if (!Widget::init()) return false;
  setAnchorPoint(Vec2(0, 0));
  m_root = ScreenHost::mountTemplate(this, "UI/VipCell.json");
  if (!m_root) return false;
  using ui::Helper;
  m_bg = Helper::requireWidgetAs<ui::ImageView>(m_root, "cell_bg_image");
  m_name = Helper::requireWidgetAs<ui::Label>(m_root, "vip_name");
  m_desc = Helper::requireWidgetAs<ui::Label>(m_root, "vip_desc");
  UIUtil::setUILabelBasicAttr(m_desc, "Arial Black.ttf", 18, Color3B(255, 255, 255));
  UIUtil::setUILabelShadow(m_desc, Size(1, -1));
  m_rewardTitle = Helper::requireWidgetAs<ui::Label>(m_root, "vip_reward_title");
  for (int i = 0; i < kRewards; ++i) {
    std::string n = std::to_string(i);
    m_containers[i] = Helper::requireWidget(m_root, "vip_reward_container" + n);
    m_nums[i] = Helper::requireWidgetAs<ui::Label>(m_root, "vip_reward_num" + n);
    // A missing container does not fail init; its icon stays null, which is why later code checks
    // both before use.
    if (!m_containers[i]) continue;
    m_icons[i] = ObjView::create();
    m_icons[i]->setScale(0.5f);
    m_icons[i]->setPosition(Vec2(m_containers[i]->getSize().width / 2, m_containers[i]->getSize().height / 2));
    m_containers[i]->addChild(m_icons[i]);
  }
  // It marks a claimed reward: no handler of its own.
  m_gain = Helper::requireWidgetAs<ui::Button>(m_root, "gain_button");
  if (m_gain) {
    UIUtil::setUIButtonBasicAttr(m_gain, "Arial Black.ttf", 24, Color3B(255, 255, 255));
    UIUtil::setUIButtonBold(m_gain, 2);
    m_gain->setTitleText(shoptext::loc("VIP_REWARD_GAIN"));
    m_gain->setTouchEnabled(false);
    m_gain->setBright(false);
  }
  return m_bg && m_name && m_desc && m_rewardTitle && m_gain;
}

void VipCell::loadVipLv(int lv) {
  if (lv == m_vipLv) return;
  m_vipLv = lv;
  LocalizationUtil* texts = LocalizationUtil::getInstance();
  // Index 0 is the level's name and 1 to 8 its privileges: level 3 reads VipIntro_3_0, then
  // VipIntro_3_1 onwards.
  auto key = [lv](int i) { return "VipIntro_" + std::to_string(lv) + "_" + std::to_string(i); };
  m_name->setText(texts->getDataByKey(key(0)));
  m_rewardTitle->setText(DialogText::format("VIP_RewardTitle", lv));
  std::string lines;
  for (int i = 1; i <= kPrivilegeLines; ++i) {
    std::string k = key(i);
    std::string text = texts->getDataByKey(k);
    // A text that is empty or equal to its own key counts as missing and ends the list, so the
    // privilege keys of a level must be numbered without gaps.
    if (text.empty() || text == k) break;
    lines += std::to_string(i) + "." + text + "\n";
  }
  m_desc->setText(lines);
  // A level without a reward row shows no reward, never the previous level's.
  // The counts stand beside their icons, not in them: they go with them.
  for (int i = 0; i < kRewards; ++i) {
    shoptext::enable(m_containers[i], false);
    shoptext::enable(m_nums[i], false);
  }
  if (QuestDat* row = GetQuestConfig()->getDatById(kRewardQuestBase + lv)) {
    // Only the first three slots are filled from the row; the remaining containers stay hidden by
    // the loop above, as does a slot whose count is zero or less.
    for (int k = 0; k < 3; ++k) {
      int count = row->getRewardNumByIndex(k);
      if (count <= 0 || !m_containers[k]) continue;
      shoptext::enable(m_containers[k], true);
      if (m_icons[k]) m_icons[k]->load(row->getRewardIdByIndex(k));
      if (m_nums[k]) m_nums[k]->setText(shoptext::times(count));
      shoptext::enable(m_nums[k], true);
    }
  }
  refreshGainButton();
}

void VipCell::setHighlight(bool on) {
  if (m_bg) m_bg->loadTexture(on ? "UI/shop_960/vipbg_light.png" : "UI/shop_960/vipbg.png");
}

void VipCell::refreshGainButton() {
  // The lowest VIP reward the player still holds: every row below it is claimed.
  const int maxLv = GetVipConfig()->getMaxVipLv();
  QuestsData* quests = GetGameData()->getQuestsData();
  int held = -1;
  // Scans upwards and stops at the first level whose reward quest is still in the player's list;
  // held stays -1 when none is.
  for (int v = 1; v <= maxLv; ++v) {
    if (quests && quests->getQuestById(kRewardQuestBase + v)) {
      held = v;
      break;
    }
  }
  // With held at 4, cells 1 to 3 show as claimed while cell 4 and those above it do not; with held
  // at -1 every cell does.
  bool claimed = held < 0 || held > m_vipLv;
  m_gain->setEnabled(claimed);
  m_gain->setBright(claimed);
}

int VipCell::getTouchedRewardItemId(Touch* touch) const {
  if (!touch) return -1;
  for (int i = 0; i < kRewards; ++i) {
    ui::Widget* c = m_containers[i];
    if (!c || !c->isVisible()) continue;
    // The touch is moved into the container's own space, where its box runs from 0,0 to its size,
    // edges included. Hidden containers are skipped because their icons may still hold an item
    // from an earlier level.
    Vec2 p = c->convertToNodeSpace(touch->getLocation());
    if (p.x >= 0 && p.y >= 0 && p.x <= c->getSize().width && p.y <= c->getSize().height) {
      return m_icons[i] ? m_icons[i]->getObjId() : -1;
    }
  }
  return -1;
}
