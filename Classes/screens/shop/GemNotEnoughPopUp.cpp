/*
 * Tells the player that gems are short, and uses the moment to show how far the next VIP level is
 * and what it rewards. Setup binds the widgets once and creates one icon per reward slot. Each
 * time the popup enters the scene, refresh reads the VIP level and experience, rebuilds the
 * description rows and refills the slots from a quest row. Leaving the scene clears the
 * description again. The two buttons lead to the recharge tab or simply close, while a tapped
 * reward opens its detail view.
 */
#include "screens/shop/GemNotEnoughPopUp.h"

#include <string>
#include <vector>

#include "app/GameScene.h"
#include "app/ResourceHelper.h"
#include "app/UIUtil.h"
#include "app/dialogs/DialogText.h"
#include "app/widgets/ObjView.h"
#include "data/config/QuestConfig.h"
#include "data/config/QuestDat.h"
#include "data/config/VipConfig.h"
#include "data/config/VipDat.h"
#include "data/model/GameData.h"
#include "data/model/VipData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/TouchGroup.h"
#include "screens/cards/ItemPopUpView.h"
#include "screens/shop/ShopTab.h"
#include "screens/shop/ShopText.h"

using namespace engine;
using shoptext::loc;

namespace {

const Color3B kVipGreen(123, 213, 43);

// The anchor is the middle of the left edge, so a label's position is where its text starts.
// loadDesc relies on this to chain labels by their widths.
ui::Label* makeLabel(const std::string& text, const char* font, const Color3B& colour) {
  ui::Label* label = ui::Label::create();
  UIUtil::setUILabelBasicAttr(label, font, 24, colour);
  label->setText(text);
  label->setAnchorPoint(Vec2(0, 0.5f));
  return label;
}

ui::Label* vipLabel(int lv) {
  ui::Label* label = makeLabel("VIP" + std::to_string(lv), "comic sans ms.ttf", kVipGreen);
  UIUtil::setUILabelBoldStroke(label, Color3B(0, 0, 0), 2, 1);
  return label;
}

}  // namespace

bool GemNotEnoughPopUp::initWithFile(const char* stem) {
  if (!PopUpAnimationLayer::initWithFile(stem)) return false;
  if (auto* title = getWidget<ui::Label>("title_label")) {
    UIUtil::setUILabelBasicAttr(title, "hanti.ttf", 36, Color3B(68, 41, 16));
    UIUtil::setUILabelShadow(title, Size(1.5f, -1.5f), Color4F(136 / 255.f, 104 / 255.f, 80 / 255.f, 1));
    title->setText(loc("ShopGemNotEnough_Title"));
  }
  m_rewardTitle = getWidget<ui::Label>("reward_title");
  if (m_rewardTitle) {
    UIUtil::setUILabelBasicAttr(m_rewardTitle, "hanti.ttf", 30, Color3B(255, 255, 255));
    UIUtil::setUILabelStroke(m_rewardTitle, Color3B(0, 0, 0), 1);
    UIUtil::setUILabelShadow(m_rewardTitle, Size(-0.5f, -2));
  }
  struct Row {
    const char* button;
    const char* label;
    const char* picture;
    const char* fnt;
    const char* key;
    void (GemNotEnoughPopUp::*handler)(Ref*, ui::TouchEventType);
  };
  const Row rows[] = {{"button_1", "label_1", "UI/popup_960/popup_button.png", "UI/font/greenbtn.fnt", "Shop_VipGoToIap",
                       &GemNotEnoughPopUp::onIapTouched},
                      {"button_2", "label_2", "UI/popup_960/popup_button0.png", "UI/font/brownBtn24.fnt",
                       "Common_CloseBtn", &GemNotEnoughPopUp::onCloseTouched}};
  for (const Row& r : rows) {
    auto* button = getWidget<ui::Button>(r.button);
    // Both buttons are required, and a missing one fails the setup. Their captions may be absent.
    if (!button) return false;
    button->loadTextureNormal(r.picture);
    button->setTouchEnabled(true);
    button->addTouchEventListener(this, static_cast<ui::SEL_TouchEvent>(r.handler));
    if (auto* label = getWidget<ui::LabelBMFont>(r.label)) {
      label->setFntFile(r.fnt);
      label->setText(loc(r.key));
    }
  }
  m_bg = getWidgetByName("bg");
  m_rewardPanel = getWidgetByName("vip_reward_panel");
  m_descPanel = getWidgetByName("desc_panel");
  for (int i = 0; i < kRewards; ++i) {
    std::string n = std::to_string(i);
    m_containers[i] = getWidgetByName("vip_reward_container" + n);
    m_nums[i] = getWidget<ui::Label>("vip_reward_num" + n);
    // A slot without a container gets no icon or listener, and loadQuest skips it as well.
    if (!m_containers[i]) continue;
    m_containers[i]->addTouchEventListener(this, ui::toucheventselector(&GemNotEnoughPopUp::onRewardTouched));
    m_icons[i] = ObjView::create();
    m_icons[i]->setScale(0.7f);
    m_icons[i]->setPosition(Vec2(m_containers[i]->getSize().width / 2, m_containers[i]->getSize().height / 2));
    m_containers[i]->addChild(m_icons[i]);
  }
  // loadDesc draws into the panel and names the next level in the reward title, so the popup is
  // not created without them. The other widgets looked up here may be null.
  return m_descPanel && m_rewardTitle;
}

void GemNotEnoughPopUp::onPopUpWillShow() { m_touchGroup->setTouchPriority(kTouchPriority); }

void GemNotEnoughPopUp::onEnter() {
  PopUpAnimationLayer::onEnter();
  refresh();
}

void GemNotEnoughPopUp::onExit() {
  // The description is built afresh on every showing.
  if (m_descPanel) m_descPanel->removeAllChildren();
  PopUpAnimationLayer::onExit();
}

void GemNotEnoughPopUp::refresh() {
  VipData* vip = GetGameData()->getVipData();
  const int v = vip ? vip->getVipLv() : 0;
  const int x = vip ? vip->getVipExp() : 0;
  loadDesc(v, x);
  // At the top level there is no next reward: the background and reward panel are switched off and
  // the quest lookup is skipped. loadDesc has already run by then, because it has its own text for
  // that case.
  const bool below = v < GetVipConfig()->getMaxVipLv();
  shoptext::enable(m_bg, below);
  shoptext::enable(m_rewardPanel, below);
  if (!below) return;
  // A missing row: no reward shown rather than the last showing's.
  QuestDat* quest = GetQuestConfig()->getDatById(v + kRewardQuestBase);
  loadQuest(quest);
}

// Switches every slot off first, then turns on those the quest fills. A null quest therefore
// leaves them all off.
void GemNotEnoughPopUp::loadQuest(QuestDat* quest) {
  // The counts stand beside their icons, not in them: they go with them.
  for (int i = 0; i < kRewards; ++i) {
    shoptext::enable(m_containers[i], false);
    shoptext::enable(m_nums[i], false);
  }
  if (!quest) return;
  for (int k = 0; k < 3; ++k) {
    int count = quest->getRewardNumByIndex(k);
    // Slots keep their index and are not closed up: with counts 5, 0, 2 the first and third show
    // and the middle one stays off.
    if (count <= 0 || !m_containers[k]) continue;
    shoptext::enable(m_containers[k], true);
    m_containers[k]->setTouchEnabled(true);
    int id = quest->getRewardIdByIndex(k);
    // The tag carries the reward id to onRewardTouched, which has no other way to tell the slots
    // apart.
    m_containers[k]->setTag(id);
    if (m_icons[k]) m_icons[k]->load(id);
    if (m_nums[k]) m_nums[k]->setText(shoptext::times(count));
    shoptext::enable(m_nums[k], true);
  }
}

// Below the top level this lays out two rows: the current VIP level, then the missing amount with
// the level it leads to. At the top level a single centred text replaces them. Old children go
// first, so repeated calls do not stack labels.
void GemNotEnoughPopUp::loadDesc(int v, int x) {
  if (!m_descPanel) return;
  m_descPanel->removeAllChildren();
  const Size panel = m_descPanel->getSize();
  const Color3B brown = UIUtil::getColorByType(kColorTypeBrown);
  if (v >= GetVipConfig()->getMaxVipLv()) {
    ui::Label* only = makeLabel(loc("GemNotEnoughDesc"), "Arial Black.ttf", brown);
    only->setAnchorPoint(Vec2(0.5f, 0.5f));
    only->setPosition(Vec2(panel.width / 2, -100));
    m_descPanel->addChild(only);
    return;
  }
  if (m_rewardTitle) m_rewardTitle->setText(DialogText::format("ShopGemNotEnough_SubTitle", v + 1));
  VipDat* next = GetVipConfig()->getDatByVipLv(v + 1);
  // The next level's gem figure minus the experience so far: 500 needed with 120 held gives 380.
  // Without a row for that level the text shows 0.
  const int missing = next ? next->getGem() - x : 0;
  std::vector<std::vector<ui::Label*>> rows = {
      {makeLabel(loc("ShopGemNotEnough_CurVIP"), "Arial Black.ttf", brown), vipLabel(v)},
      {makeLabel(loc("ShopGemNotEnough_Desc1"), "Arial Black.ttf", brown),
       makeLabel(std::to_string(missing), "comic sans ms.ttf", UIUtil::getColorByType(kColorTypeRed)),
       makeLabel(loc("ShopGemNotEnough_Desc2"), "Arial Black.ttf", brown), vipLabel(v + 1)}};
  float y = panel.height - 5;
  float lastHalf = 0;
  for (auto& row : rows) {
    float half = row.front()->getContentSize().height / 2;
    // Moves down by half the previous row plus half this one, so neighbouring rows touch without
    // overlapping. With a panel 100 high and rows 24 high, y starts at 95, the first row is
    // centred at 83 and the second at 59. The first label's height stands for its whole row.
    y -= lastHalf + half;
    lastHalf = half;
    float xPos = 0;
    for (ui::Label* l : row) {
      l->setPosition(Vec2(xPos, y));
      m_descPanel->addChild(l);
      // Each label starts 5 units after the end of the one before it: a first label 120 wide puts
      // the second at 125.
      xPos += l->getContentSize().width + 5;
    }
  }
}

// The id decides which view opens, card or item; an id that is neither only plays the sound. The
// popup is not hidden here, unlike with the buttons.
void GemNotEnoughPopUp::onRewardTouched(Ref* sender, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  playButtonSound();
  auto* w = dynamic_cast<ui::Widget*>(sender);
  // A sender that is not a widget gives -1 in place of a reward id.
  int id = w ? w->getTag() : -1;
  if (ResourceHelper::isCard(id)) {
    GameScene::getInstance()->showCardDetail(id, 0);
  } else if (ResourceHelper::isItem(id)) {
    GameScene::getInstance()->showItemDetail(id, kItemPopUpPlain, -1, 0);
  }
}

void GemNotEnoughPopUp::onIapTouched(Ref*, ui::TouchEventType event) {
  // Once hiding has begun further taps do nothing, so the shop is requested once per showing.
  if (event != ui::TOUCH_EVENT_ENDED || isHiding()) return;
  playButtonSound();
  hideAnimation();
  GameScene::getInstance()->showShop(kShopTabRecharge, true);
}

void GemNotEnoughPopUp::onCloseTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED || isHiding()) return;
  playButtonSound();
  hideAnimation();
}

void GemNotEnoughPopUp::onPopUpDidHide() { removeSelf(); }
