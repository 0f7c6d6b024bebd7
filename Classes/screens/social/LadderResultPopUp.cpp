/*
 * Fills the pop-up shown after a ladder fight. initWithFile finds the widgets and sets the texts
 * that never change; loadLadderBattleData then picks the title, description, climbed ranks and gem
 * reward from the fight's data, so it must run after a successful init. Closing starts the hide
 * animation, and the layer removes itself once that ends.
 */
#include "screens/social/LadderResultPopUp.h"

#include "app/ResourceHelper.h"
#include "app/UIUtil.h"
#include "app/dialogs/DialogText.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/StringUtil.h"
#include "data/config/LadderRewardConfig.h"
#include "data/model/LadderBattleData.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"

using namespace engine;

bool LadderResultPopUp::initWithFile(const char* stem) {
  if (!PopUpAnimationLayer::initWithFile(stem)) return false;
  m_title = getWidget<ui::Label>("title_label");
  m_titleBg = getWidget<ui::ImageView>("title_bg");
  m_desc = getWidget<ui::Label>("desc");
  m_desc2 = getWidget<ui::Label>("desc2");
  m_gain = getWidget<ui::Label>("gain");
  m_upRank = getWidget<ui::Label>("up_rank");
  m_upImg = getWidget<ui::ImageView>("up_img");
  m_rewardImg = getWidget<ui::ImageView>("rewardimg");
  m_rewardNum = getWidget<ui::Label>("rewardnum");
  auto* close = getWidget<ui::Button>("button_1");
  if (!m_title || !m_titleBg || !m_desc || !m_desc2 || !m_gain || !m_upRank || !m_upImg || !m_rewardImg ||
      !m_rewardNum || !close) {
    return false;
  }
  // The layout's own position is kept as the base, so loading data again starts from it and the
  // drop never adds up.
  m_descPos = m_desc->getPosition();
  close->addTouchEventListener(this, ui::toucheventselector(&LadderResultPopUp::onCloseTouched));
  if (auto* label = getWidget<ui::Label>("label_1")) {
    label->setText(LocalizationUtil::getInstance()->getDataByKey("Common_CloseBtn"));
  }
  m_gain->setText(LocalizationUtil::getInstance()->getDataByKey("PVP_RESULT_GAIN"));
  m_rewardImg->loadTexture(ResourceHelper::getObjImg(kObjIdGem));
  return true;
}

void LadderResultPopUp::showGain(bool on) {
  m_desc2->setVisible(on);
  m_gain->setVisible(on);
  m_rewardImg->setVisible(on);
  m_rewardNum->setVisible(on);
}

void LadderResultPopUp::loadLadderBattleData(LadderBattleData* data) {
  if (!data) return;
  LocalizationUtil* l = LocalizationUtil::getInstance();
  Vec2 dropped(m_descPos.x, m_descPos.y - kDescDrop);
  if (!data->getIsWin()) {
    m_desc->setText(l->getDataByKey("PVP_RESULT_LOSE_DESC"));
    m_desc->setPosition(dropped);
    UIUtil::setUILabelBasicAttr(m_title, "hanti.ttf", 48, Color3B(242, 240, 225));
    UIUtil::setUILabelStroke(m_title, Color3B(59, 59, 59), 2);
    m_title->setText(l->getDataByKey("PVP_RESULT_LOSE"));
    m_titleBg->loadTexture("UI/pvp_960/challenge_lose.png");
    m_upImg->setVisible(false);
    m_upRank->setVisible(false);
    showGain(false);
    // A loss ends here: neither the ranks nor a new best are looked at.
    return;
  }
  UIUtil::setUILabelBasicAttr(m_title, "hanti.ttf", 48, Color3B(255, 222, 0));
  UIUtil::setUILabelStroke(m_title, Color3B(125, 0, 0), 2);
  m_title->setText(l->getDataByKey("PVP_RESULT_WIN"));
  m_titleBg->loadTexture("UI/pvp_960/challenge_win.png");
  // A first placing (old rank 0) climbed from nowhere: no count to show.
  int climbed = data->getOldRank() > 0 ? data->getOldRank() - data->getNewRank() : 0;
  if (climbed <= 0) {
    m_upImg->setVisible(false);
    m_upRank->setVisible(false);
    // Equal ranks read as a draw. A first placing, say 0 to 30, also lands in this branch but
    // keeps the win text. With the rank line hidden, the description moves down.
    m_desc->setText(l->getDataByKey(data->getNewRank() == data->getOldRank() ? "PVP_RESULT_DRAW_DESC"
                                                                             : "PVP_RESULT_WIN_DESC"));
    m_desc->setPosition(dropped);
  } else {
    m_desc->setText(l->getDataByKey("PVP_RESULT_WIN_DESC"));
    m_desc->setPosition(m_descPos);
    m_upImg->setVisible(true);
    m_upRank->setVisible(true);
    m_upRank->setText(std::to_string(climbed));
  }
  int oldBest = data->getOldHighestRank();
  int newBest = data->getNewHighestRank();
  // A best of 120 improved to 100 counts and shows a gain of 20. An old best of 0 never does, as
  // no positive rank is below it.
  bool better = newBest > 0 && newBest < oldBest;
  showGain(better);
  if (!better) return;
  int gems = GetLadderRewardConfig()->getNewHighestRankGem(oldBest, newBest);
  m_rewardNum->setText(std::to_string(gems));
  // The localised text may hold a backslash and an n as two characters; they become a real line
  // break before formatting.
  std::string text = StringUtil::replace(l->getDataByKey("PVP_RESULT_HIGHEST_RANK"), "\\n", "\n");
  std::string out;
  m_desc2->setText(StringUtil::formatChecked(out, text, {StringUtil::Arg(oldBest - newBest)}) ? out : text);
}

void LadderResultPopUp::onCloseTouched(Ref*, ui::TouchEventType event) {
  // Touches during the hide animation are ignored, so a second tap can't start it again.
  if (event != ui::TOUCH_EVENT_ENDED || isHiding()) return;
  playButtonSound();
  hideAnimation();
}

void LadderResultPopUp::onPopUpDidHide() {
  removeSelf();
  PopUpAnimationLayer::onPopUpDidHide();
}
