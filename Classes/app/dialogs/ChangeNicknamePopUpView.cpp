/*
 * Runs the nickname dialog: it styles the layout, suggests a name on entering the stage, checks
 * what the player confirms and sends it to the server. The edit box is the shared state, and an
 * empty box means that a suggested name may still be filled in. Requests go out without a
 * callback; their replies come back as notifications, where a random-name reply fills the empty
 * box and a successful change removes the dialog. Initialisation must succeed first, since the
 * later methods use the edit box without checking it.
 */
#include "app/dialogs/ChangeNicknamePopUpView.h"

#include "app/BaseLayer.h"
#include "app/ScreenHost.h"
#include "app/UIUtil.h"
#include "app/util/Encode.h"
#include "app/dialogs/DialogText.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/StringUtil.h"
#include "data/model/GameData.h"
#include "data/model/NicknameData.h"
#include "data/model/UserData.h"
#include "engine/Dictionary.h"
#include "engine/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Layout.h"
#include "network/NetManager.h"
#include "platform/NativeUIManager.h"
#include "platform/PYLKManager.h"

using namespace engine;

namespace {
const char* loc(const char* key) { return LocalizationUtil::getInstance()->getDataByKey(key); }

void styleBrown(ui::Label* label, const char* font, float size) {
  UIUtil::setUILabelBasicAttr(label, font, size, UIUtil::getColorByType(kColorTypeBrown));
}
}  // namespace

// The base class loads the layout first, because the touch shield and the widget lookups work on
// it. Most widgets may be absent from the layout and are then skipped, but the edit box is
// required.
bool ChangeNicknamePopUpView::initWithFile(const char* stem) {
  if (!PopUpAnimationLayer::initWithFile(stem)) return false;
  addTouchShield();

  m_title = getWidget<ui::Label>("title_label");
  UIUtil::setUILabelBasicAttr(m_title, "hanti.ttf", 36, Color3B(68, 41, 16));
  UIUtil::setUILabelShadow(m_title, Size(2, -2), Color4F(0.53333336f, 0.40784314f, 0.3137255f, 1.0f));
  if (m_title) m_title->setText(loc("PlayerInfo_ChangeNick"));

  m_ok = getWidget<ui::Button>("button_1");
  m_close = getWidget<ui::Button>("button_2");
  for (ui::Button* b : {m_ok, m_close}) {
    UIUtil::setUIButtonBasicAttr(b, "Arial Black.ttf", 24, UIUtil::getColorByType(kColorTypeDarkBrown));
    UIUtil::setUIButtonBold(b, 0.8f);
  }
  if (m_ok) m_ok->addTouchEventListener(this, ui::toucheventselector(&ChangeNicknamePopUpView::onOkTouched));
  if (m_close) m_close->addTouchEventListener(this, ui::toucheventselector(&ChangeNicknamePopUpView::onCloseTouched));
  if (auto* l1 = getWidget<ui::LabelBMFont>("label_1")) l1->setText(loc("Common_OKBtn"));
  if (auto* l2 = getWidget<ui::LabelBMFont>("label_2")) l2->setText(loc("Common_CloseBtn"));

  m_costPanel = getWidget<ui::Layout>("cost_panel");
  m_costValue = getWidget<ui::Label>("cost_value");
  styleBrown(m_costValue, "comic sans ms.ttf", 24);
  // A fixed text; onEnter decides whether the panel around it is shown.
  if (m_costValue) m_costValue->setText("300");
  for (auto& [name, key] : {std::pair<const char*, const char*>{"cost_title", "ChangeNick_CostTitle"},
                            std::pair<const char*, const char*>{"input_title", "ChangeNick_InputTitle"}}) {
    auto* label = getWidget<ui::Label>(name);
    styleBrown(label, "Arial Black.ttf", 24);
    if (label) label->setText(loc(key));
  }
  if (auto* tip = getWidget<ui::Label>("tip_label")) {
    styleBrown(tip, "Arial Black.ttf", 20);
    tip->setText(DialogText::format("ChangeNick_Tip", "2-8"));
  }
  if (ui::Widget* random = getWidgetByName("input_random")) {
    random->setTouchEnabled(true);
    random->addTouchEventListener(this, ui::toucheventselector(&ChangeNicknamePopUpView::onRandomTouched));
  }

  // Failing here keeps a dialog without an edit box from reaching onEnter, which would dereference
  // the null pointer.
  if (!addEditBox("hanti.ttf", 26)) return false;
  m_editBox->setFontColor(Color3B(255, 255, 255));
  return true;
}

// The route names double as notification names, which ties the requests made below to their two
// reply handlers.
void ChangeNicknamePopUpView::addNotificationListener() {
  NotificationCenter* center = NotificationCenter::getInstance();
  center->addObserver(this, callfuncO(&ChangeNicknamePopUpView::onReceiveRandomNick), kRandomNickRoute);
  center->addObserver(this, callfuncO(&ChangeNicknamePopUpView::onReceiveChangeNick), kChangeNickRoute);
}

void ChangeNicknamePopUpView::onEnter() {
  PopUpAnimationLayer::onEnter();
  // The box sits over the layout's input field where the shown panel
  // (scale 1) puts it; it is hidden while the panel still animates.
  Vec2 at;
  // Asks for the centre of the input field. Subtracting half the box size gives the box's lower
  // left corner, and adding its anchor offset gives the position to set, whatever the anchor. For
  // a 300x50 box centred on (400, 240), the corner is (250, 215); a middle anchor adds (150, 25)
  // and leads back to (400, 240).
  if (inputFieldPoint(0.5f, 0.5f, &at)) {
    const Size& box = m_editBox->getContentSize();
    m_editBox->setPosition(at - Vec2(box.width / 2, box.height / 2) + m_editBox->getAnchorPointInPoints());
  }
  // A messenger login offers the profile's nickname first.
  PYLKManager* sdk = PYLKManager::getInstance();
  int platform = sdk->getPlatform();
  std::string profileName;
  // On other platforms the name stays empty, which leads to the pool below.
  if (platform == 1 || platform == 2) profileName = sdk->getPersonInfo(sdk->getOpenId()).nickName;
  if (!profileName.empty()) {
    // Emoji are taken out beforehand because onOkTouched refuses a name containing them, and the
    // suggestion should be acceptable as it stands.
    m_editBox->setText(NativeUIManager::getInstance()->filterEmoji(profileName));
  } else {
    fillFromPoolOrRequest();
  }
  if (m_costPanel) {
    UserData* user = GetGameData()->getUserData();
    // Without user data this counts as no earlier change, so the cost stays hidden. It is worked
    // out at each entry, so a change made since the last showing is taken into account.
    bool changedBefore = user && user->hasChangeNick();
    m_costPanel->setVisible(changedBefore);
    m_costPanel->setEnabled(changedBefore);
  }
}

void ChangeNicknamePopUpView::onExit() { PopUpAnimationLayer::onExit(); }

// Emptying the box before the request matters: onReceiveRandomNick fills in a name only when it
// finds the box empty, so old text left there would make it ignore the reply.
void ChangeNicknamePopUpView::fillFromPoolOrRequest() {
  NicknameData* pool = GetGameData()->getNickData();
  if (pool && pool->getTotalCount() > 0) {
    m_editBox->setText(pool->getNickName());
  } else {
    m_editBox->setText("");
    NetManager::getInstance()->requestRandomNickname();
  }
}

void ChangeNicknamePopUpView::onRandomTouched(Ref*, ui::TouchEventType event) {
  // Acts once per tap, on release, and ignores taps while the dialog is already animating away.
  if (event != ui::TOUCH_EVENT_ENDED || isHiding()) return;
  playButtonSound();
  fillFromPoolOrRequest();
}

void ChangeNicknamePopUpView::onReceiveRandomNick(Ref* reply) {
  // A reply that is not a Dictionary arrives at this check as null. After a failed reply the box
  // stays as it is, and the random button can ask again.
  if (!NetManager::getInstance()->isMsgSuccess(dynamic_cast<Dictionary*>(reply))) return;
  if (!m_editBox->getText().empty()) return;  // the player typed meanwhile
  NicknameData* pool = GetGameData()->getNickData();
  // A reply that left the pool empty asks again rather than taking from nothing.
  if (pool && pool->getTotalCount() > 0) {
    m_editBox->setText(pool->getNickName());
  } else {
    // The box is still empty at this point, so the next reply will pass the check above.
    NetManager::getInstance()->requestRandomNickname();
  }
}

// Checks a trimmed copy, so the box keeps what the player typed. Each refusal returns before the
// request and leaves the dialog open for correction; when there is no screen host, the refusal
// still holds but shows no message.
void ChangeNicknamePopUpView::onOkTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED || isHiding()) return;
  playButtonSound();
  std::string text = m_editBox->getText();
  StringUtil::trim(text);
  ScreenHost* host = BaseLayer::getScreenHost();
  // The length is counted in bytes after trimming: " a " comes to 1 and is refused, "ab" comes to
  // 2 and goes on.
  if (text.size() < 2) {
    if (host) host->showMsg(loc("ChangeNick_TooShort"));
    return;
  }
  // The encoding is tested first, so the emoji test receives valid UTF-8 only.
  if (!encode::isUtf8(reinterpret_cast<const unsigned char*>(text.data()), static_cast<unsigned>(text.size())) ||
      NativeUIManager::getInstance()->containEmoji(text)) {
    if (host) host->showMsg(loc("ChangeNick_InvalidChar"));
    return;
  }
  // The dialog stays open until the reply: onReceiveChangeNick removes it on success, and a
  // failure leaves the typed name in place for another try.
  NetManager::getInstance()->requestChangeNickname(text);
}

void ChangeNicknamePopUpView::onReceiveChangeNick(Ref* reply) {
  if (!NetManager::getInstance()->isMsgSuccess(dynamic_cast<Dictionary*>(reply))) return;
  // Leaves at once, without the hide animation that the close button uses.
  removeSelf();
}

void ChangeNicknamePopUpView::onCloseTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED || isHiding()) return;
  playButtonSound();
  // The removal follows when the animation is over, through onPopUpDidHide in the base class.
  hideAnimation();
}
