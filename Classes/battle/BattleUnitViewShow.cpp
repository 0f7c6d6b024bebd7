// Skill presentation, floating words and numbers, the HP bar, buff and look
// pictures, stealth, death and revival.
#include <algorithm>
#include <cstdio>

#include "animation/ZRCharaInst.h"
#include "app/SoundManager.h"
#include "app/util/RandomUtil.h"
#include "battle/AnimationMgr.h"
#include "battle/BallisticAnimation.h"
#include "battle/BattleFieldView.h"
#include "battle/BattleSpecialSkillBar.h"
#include "battle/BattleSpeed.h"
#include "battle/BattleUnitView.h"
#include "battle/rules/BattleCard.h"
#include "battle/rules/BattleCardBuff.h"
#include "battle/rules/BattleCardSkill.h"
#include "battle/rules/BattleMap.h"
#include "battle/rules/BattleTypes.h"
#include "data/config/BattleAniConfig.h"
#include "data/config/BattleAniDat.h"
#include "data/config/SkillEffectConfig.h"
#include "data/config/SkillEffectDat.h"
#include "data/config/SkillInfoConfig.h"
#include "data/config/SkillInfoDat.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/LabelBMFont.h"
#include "engine/NotificationCenter.h"
#include "engine/Integer.h"
#include "engine/Sprite.h"

using zr::animation::ZRCharaInst;

namespace {

// Seconds a word of a record without a hit animation waits.
constexpr float kPlainWordDelay = 0.16f;
// Field effects drawn above the cards.
constexpr int kFieldEffectZ = 90000;

// Id 0 stands for no animation and gives null without asking the config, so callers test the row
// before using it.
const BattleAniDat* aniRow(int aniId) { return aniId ? GetBattleAniConfig()->getDatById(aniId) : nullptr; }

// Takes its delay in seconds at normal battle speed and divides by the speed factor here, so
// callers must not scale it first: 0.6 at factor 2 waits 0.3. A null row or an empty sound name is
// silent.
void playSound(const BattleAniDat* row, float delay) {
  if (!row || row->getSfxName().empty()) return;
  SoundManager::getInstance()->playEffectWithDelay(row->getSfxName().c_str(), delay / battleSpeedFactor());
}

// A presentation offset in -half..half-1: the general random helper, never the battle stream.
int presentationOffset(int half) { return RandomUtil::nextInt() % (2 * half) - half; }

// Gives null when no battle field view is current; callers then skip that card's presentation.
BattleUnitView* unitOf(BattleCard* card) {
  BattleFieldView* field = BattleFieldView::current();
  return field ? field->unitOf(card) : nullptr;
}

}  // namespace

// ---- skill presentation ----

void BattleUnitView::hitPoint() {
  // 1 picks the special skill, 2 the super skill and any other value the common one.
  // playDirEffectAni makes the same choice and receives indexes into this skill's record list, so
  // the two must stay in step.
  BattleCardSkill* skill = m_card->getCurrentSkill() == 1   ? m_card->getSpecialSkill()
                           : m_card->getCurrentSkill() == 2 ? m_card->getSuperSkill()
                                                            : m_card->getCommonSkill();
  const SkillInfoDat* info = skill ? skill->getSkillInfo() : nullptr;
  if (!info) return;
  const std::vector<SkillShowInfo>& records = skill->getSkillShowInfoList();
  SkillEffectConfig* effects = GetSkillEffectConfig();

  // 1. Buff pictures and blinks.
  float blinkDelay = 0;
  // A blink waits for the first damage effect that has an animation on the card and takes that
  // animation's delay. Without one the delay stays 0.
  for (const SkillEffectDat* row : skill->getEffects()) {
    if (row && row->getEffectType() == kEffectDamage && aniRow(row->getEffectShowCard())) {
      blinkDelay = aniRow(row->getEffectShowCard())->getAniDelay();
      break;
    }
  }
  // This pass comes before the projectile step because that step may return early; buffs and
  // blinks must show for projectile skills too.
  for (const SkillShowInfo& record : records) {
    const SkillEffectDat* row = effects->getDatByID(record.getEffectId());
    BattleUnitView* target = unitOf(record.getTarget());
    if (!row || !target) continue;
    if (row->isBuff() && row->getBuffEffect() != 0 && record.isNeedShow()) target->addBuffAni(row);
    if (row->getEffectType() == kEffectBlink) {
      BattleCard* moved = record.getTarget();
      // The rules have already put the card on its new cell, so its current position id gives the
      // goal of the walk.
      BattleMap::ScreenPoint to = GetBattleMap()->getCardPosition(moved->getPosId());
      // The gcd is counted in tenths of a second: a gcd of 5 gives a walk of 0.5 s and a move
      // animation of 0.6 s. The animation is not forced, so a figure already moving or preparing
      // keeps what it plays.
      target->moveNode(engine::Vec2(to.x, to.y), moved->getGcd() * 0.1f, blinkDelay);
      target->playAni("card_move", kStateMove, 0, (moved->getGcd() + 1) * 0.1f, false);
    }
  }

  // 2. The cast effect.
  if (const BattleAniDat* cast = aniRow(info->getSkillShowEffect())) {
    const std::string name = cast->getAniName();
    // The repeat number counts the extra plays, so 0 still casts once. With a repeat number of 2
    // and an interval of 300 ms the casts start 0, 0.3 and 0.6 s after the cast's own delay;
    // aoe_119_cast plays once whatever its row says.
    int times = name == "aoe_119_cast" ? 1 : info->getRepeatNum() + 1;
    for (int k = 0; k < times; ++k) {
      float offset = k * info->getAniInterval() / 1000.0f;
      float at = offset + cast->getAniDelay();
      playSound(cast, cast->getSfxDelay() + offset);
      // -1 means the effect plays on the caster's card. The names below are matched exactly and
      // play at a fixed field position instead; the last group picks its position by the caster's
      // camp, 12 for the player's and 37 otherwise.
      int fieldPos = -1;
      if (name == "aoe_34_cast_a") fieldPos = 22;
      if (name == "aoe_116_cast" || name == "aoe_129_cast") fieldPos = 27;
      if (name == "aoe_112_cast" || name == "buff_117_cast" || name == "aoe_131_cast")
        fieldPos = m_card->getCamp() == kCampPlayer ? 12 : 37;
      if (fieldPos >= 0) {
        GetAnimationMgr()->playGlobalAni(getAniName(name), at, 0, fieldPos, kFieldEffectZ);
      } else {
        playEffectAni(name, at, 0);
      }
    }
  }
  // 3. The cell effect.
  if (const BattleAniDat* grid = aniRow(info->getSkillShowGridEffect())) {
    playSound(grid, grid->getSfxDelay());
    GetAnimationMgr()->playGlobalAni(grid->getAniName(), grid->getAniDelay(), 0, skill->getTargetPosId(), kFieldEffectZ);
  }
  // 4. Projectiles present their own records on arrival.
  if (const BattleAniDat* dir = aniRow(info->getSkillShowDirEffect())) {
    // One projectile starts for each record and carries the record's index, which tells it whose
    // arrival it shows.
    for (size_t i = 0; i < records.size(); ++i) {
      playSound(dir, records[i].getDelay());
      playDirEffectAni(dir->getAniName(), static_cast<int>(i), records[i].getDelay() + dir->getAniDelay());
    }
    // Going on to step 5 would present every record a second time, at once instead of on arrival.
    if (!records.empty()) return;
  }
  // 5. Each record on its target.
  for (const SkillShowInfo& record : records) presentRecord(record, effects->getDatByID(record.getEffectId()));
}

// Shows one record on its target: figure animation, word and extra effect. A target without a view
// is skipped. A null effect row is allowed and leaves just the word.
void BattleUnitView::presentRecord(const SkillShowInfo& record, const SkillEffectDat* row) {
  BattleUnitView* target = unitOf(record.getTarget());
  if (!target) return;
  const BattleAniDat* onCard = row ? aniRow(row->getEffectShowCard()) : nullptr;
  // Damage with an animation on the card times the word to that animation: an animation delay of
  // 0.2 and a record delay of 0.3 put both at 0.5 s. Other records use the fixed word delay.
  bool damage = row && (row->getEffectType() == kEffectDamage || row->getEffectType() == kEffectDamageByHpLimit);
  if (damage && onCard) {
    float at = onCard->getAniDelay() + record.getDelay();
    // A miss plays card_miss at the same moment but without the hit sound. The request is not
    // forced, so a figure in the hit, skill, move or preparing state keeps its animation while the
    // word still appears.
    target->playAni(record.isHit() ? onCard->getAniName() : "card_miss", kStateHit, at, 0, false);
    if (record.isHit()) playSound(onCard, onCard->getSfxDelay() + record.getDelay());
    target->showWord(record, at);
  } else {
    target->showWord(record, kPlainWordDelay);
  }
  // This effect does not depend on the branch above: it also plays for misses and for records that
  // are not damage.
  if (const BattleAniDat* effect = row ? aniRow(row->getEffectShowEffect()) : nullptr) {
    target->playEffectAni(effect->getAniName(), record.getDelay() + effect->getAniDelay(), 0);
    playSound(effect, record.getDelay() + effect->getSfxDelay());
  }
}

// Sends one projectile for the record at the given index of the current skill. It does nothing
// when the skill is missing or the card is not yet in a layer.
void BattleUnitView::playDirEffectAni(const std::string& name, int index, float delay) {
  BattleCardSkill* skill = m_card->getCurrentSkill() == 1   ? m_card->getSpecialSkill()
                           : m_card->getCurrentSkill() == 2 ? m_card->getSuperSkill()
                                                            : m_card->getCommonSkill();
  // The projectile becomes a sibling of the skill node, not its child, so it can fly on without
  // following the card's node.
  engine::Node* parent = m_skillNode->getParent();
  if (!skill || !parent) return;
  BallisticAnimation* projectile = BallisticAnimation::create();
  if (!projectile) return;
  projectile->initAni(m_card, name, skill, index);
  // It starts at the figure: the card node's position plus the figure's own offset, for instance
  // while the figure is displaced.
  engine::Vec2 from = m_cardNode->getPosition();
  if (m_figure) from = from + m_figure->getPosition();
  projectile->setPosition(from);
  parent->addChild(projectile, m_skillNode->getZOrder());
  projectile->startWithDelay(delay / battleSpeedFactor());
}

// ---- words and numbers ----

void BattleUnitView::showWord(const SkillShowInfo& record, float delay) {
  // Only the wait before the word is scaled by the battle speed; the pop, rise and fade keep their
  // lengths at any speed.
  float speed = battleSpeedFactor();
  float wait = delay / speed;
  int kind = record.getWordKind();
  // Kinds 1 to 3 are picture words and index the array below, whose entry 0 is only a filler. Any
  // other kind falls through to the number or MISS, and then only if the record asks to be shown.
  if (kind >= 1 && kind <= 3) {
    static const char* kWords[] = {"", "UI/battle_960/text_mianyi.png", "UI/battle_960/text_daduan.png",
                                   "UI/battle_960/text_jinghua.png"};
    if (engine::Sprite* word = engine::Sprite::create(kWords[kind])) {
      word->setScale(0);
      m_imageNode->addChild(word, 10);
      // The picture pops from 0 to 2.5, settles to 2.0 in half a second, then rises and fades in
      // another half. RemoveSelf ends the sequence, so nothing else has to keep track of the node.
      word->runAction(engine::Sequence::create(
          {engine::DelayTime::create(wait), engine::ScaleTo::create(0.1f, 2.5f), engine::ScaleTo::create(0.1f, 2.2f),
           engine::ScaleTo::create(0.3f, 2.0f),
           engine::Spawn::create({engine::MoveTo::create(0.5f, engine::Vec2(0, 60)), engine::FadeOut::create(0.5f)}),
           engine::RemoveSelf::create()}));
    }
  } else if (record.isNeedShow()) {
    const SkillEffectDat* row = GetSkillEffectConfig()->getDatByID(record.getEffectId());
    bool buff = row && row->isBuff();
    if (record.isHit()) {
      // An effect id is its skill's id with one more digit: effect 1234 belongs to skill 123.
      const SkillInfoDat* skill = GetSkillInfoConfig()->getDatByID(record.getEffectId() / 10);
      bool super = skill && skill->getSkillType() == kSkillTypeSuper;
      int n = record.getNum();
      char text[24];
      // Positive numbers are healing and need their plus sign written out; negative ones bring
      // their minus, and zero prints as a plain 0.
      if (n > 0) {
        std::snprintf(text, sizeof text, "+%d", n);
      } else {
        std::snprintf(text, sizeof text, "%d", n);
      }
      // The order of the tests matters: healing wins over the super font, and the super font over
      // the critical one, so a critical super hit uses the super font.
      const char* font = n > 0            ? "fonts/healBMFont.fnt"
                         : super          ? "fonts/superBMFont.fnt"
                         : record.isCrit() ? "fonts/critBMFont.fnt"
                                          : "fonts/damageBMFont.fnt";
      float h = 1.0f, g = 1.1f;
      // Only a super hit that is not critical is drawn smaller. Its scales run 1.6, 0.88, 0.8,
      // where the other numbers run 2.0, 1.1, 1.0.
      if (super && n <= 0 && !record.isCrit()) {
        h = 0.8f;
        g = 0.88f;
      }
      if (engine::LabelBMFont* label = engine::LabelBMFont::create(text, font)) {
        // The scatter keeps numbers that appear together from lying exactly on top of each other.
        label->setPosition(engine::Vec2(static_cast<float>(presentationOffset(15)),
                                        static_cast<float>(presentationOffset(20))));
        label->setScale(0);
        // The word id is the drawing order, so numbers of newer records lie above older ones.
        m_fontNode->addChild(label, record.getShowWordId());
        // MoveTo takes an absolute goal, so the rise is counted from the scattered place: a label
        // at (5, -10) ends at (5, 50).
        engine::Vec2 rise = label->getPosition() + engine::Vec2(0, 60);
        label->runAction(engine::Sequence::create(
            {engine::DelayTime::create(wait), engine::ScaleTo::create(0.1f, 2 * h), engine::ScaleTo::create(0.1f, g),
             engine::ScaleTo::create(0.3f, h),
             engine::Spawn::create({engine::MoveTo::create(0.5f, rise), engine::FadeOut::create(0.5f)}),
             engine::RemoveSelf::create()}));
      }
    } else if (!buff) {
      // A buff that fails to land shows nothing; MISS is kept for the other effects.
      if (engine::LabelBMFont* miss = engine::LabelBMFont::create("MISS", "fonts/otherBMFont.fnt")) {
        miss->setScale(0);
        m_fontNode->addChild(miss, record.getShowWordId());
        miss->runAction(engine::Sequence::create(
            {engine::DelayTime::create(wait), engine::ScaleTo::create(0.3f, 1.0f),
             engine::Spawn::create({engine::MoveTo::create(0.5f, engine::Vec2(0, 60)), engine::FadeOut::create(0.5f)}),
             engine::RemoveSelf::create()}));
      }
    }
  }
  // The bar ends at the newest record's HP, whatever order words come in.
  if (record.getShowWordId() > m_card->getLastShowWordId()) {
    // The id is stored even when the number is 0. If record 7 is shown before record 5, the later
    // call for 5 fails the test above and cannot pull the bar back to an older HP.
    m_card->setLastShowWordId(record.getShowWordId());
    if (record.getNum() != 0) updateHp(record.getHpAfterShow(), delay);
  }
}

// The delay is used as it comes, without the speed factor that showWord applies. The label stays
// hidden through the wait, then climbs from -30 to 6 and removes itself.
void BattleUnitView::showSkillName(const std::string& name, float delay) {
  engine::LabelBMFont* label = engine::LabelBMFont::create(name, "UI/font/skillname.fnt");
  if (!label) return;
  label->setColor(engine::Color3B(35, 221, 255));
  label->setPosition(engine::Vec2(0, -30));
  label->setVisible(false);
  m_fontNode->addChild(label, 1000);
  label->runAction(engine::Sequence::create(
      {engine::DelayTime::create(delay), engine::Show::create(), engine::DelayTime::create(0.23f),
       engine::MoveTo::create(0.07f, engine::Vec2(0, -20)), engine::MoveTo::create(0.3f, engine::Vec2(0, 0)),
       engine::Spawn::create({engine::MoveTo::create(0.23f, engine::Vec2(0, 6)), engine::FadeOut::create(0.23f)}),
       engine::RemoveSelf::create()}));
}

// The shown HP is held between 0 and the card's limit and changes at once; only the bar waits. The
// delayed call reads the value at that time, so after several quick records the bar takes the
// latest.
void BattleUnitView::updateHp(int hp, float delay) {
  m_displayedHp = std::min(hp, m_card->getHPLimit());
  if (m_displayedHp <= 0) {
    m_displayedHp = 0;
    // A record ending at 0 is not enough to show a death: the rules must hold the card as dead
    // too.
    if (m_card->isDead()) setIsDeaded(true, delay);
  }
  runLater(delay, [this] { updateHpBar(); });
}

void BattleUnitView::updateHpBar() {
  // The limit is the divisor below, so a card without one leaves the bar as it is.
  if (!m_hpBar || m_card->getHPLimit() <= 0) return;
  // The cast comes before the division; 30 of 120 would otherwise be 0 instead of 0.25.
  m_hpBar->setScaleX(static_cast<float>(m_displayedHp) / m_card->getHPLimit());
}

void BattleUnitView::updatePrepareBar(float dt) {
  if (!m_prepareBar) return;
  BattleCardSkill* special = m_card->getSpecialSkill();
  const SkillInfoDat* info = special ? special->getSkillInfo() : nullptr;
  // The bar shows only for a living card with a special skill in preparation; otherwise it is
  // hidden and its progress is left alone.
  bool preparing = info && m_card->getSkillPrepareState() != 0 && !m_card->isDead();
  m_prepareBar->setVisible(preparing);
  if (preparing) m_prepareBar->refreshProgress(m_card->getSkillPrepareRounds(), info->getPrepareRounds(), dt);
}

// ---- buffs and looks ----

void BattleUnitView::addBuffAni(const SkillEffectDat* effectRow) {
  const BattleAniDat* row = effectRow ? aniRow(effectRow->getBuffEffect()) : nullptr;
  if (!row) return;
  const std::string name = row->getAniName();
  // A row whose name contains .png is not an animation but another picture for the card, and goes
  // to the picture stack. removeBuffAni makes the same test, so both must change together.
  if (name.find(".png") != std::string::npos) {
    // The name is captured by copy because the call runs after this method has returned.
    runLater(row->getAniDelay(), [this, name] { addChangeCardBuff(name); });
    return;
  }
  playSound(row, row->getSfxDelay());
  // Buffs with the same animation name share one instance, though the sound above plays for each.
  // removeBuffAni keeps the instance until no other buff needs it.
  if (m_buffAnis.count(name)) return;
  ZRCharaInst* instance = effectInstance(m_aniForeNode, 1);
  if (!instance) return;
  instance->setDelegate(nullptr);
  instance->setPosition(tilePoint(41, 51));
  instance->playAniByName(name, 0, battleFps(nullptr, 0), 0, false, row->getAniDelay() / battleSpeedFactor());
  // Held until the buff goes: its parent may let it go first (a boss glow
  // sweep, a replaced figure), and a stale pointer must not be removed again.
  instance->retain();
  m_buffAnis[name] = instance;
}

// Compares animation names, not effect ids, because different effects may share one picture. The
// excepted buff is the one being removed; skipping it makes the answer right whether or not the
// card's list still holds it.
bool BattleUnitView::hasBuffOfName(const std::string& name, const BattleCardBuff* exceptBuff) const {
  for (const BattleCardBuff* buff : m_card->getBuffs()) {
    if (buff == exceptBuff || !buff->getEffectInfo()) continue;
    const BattleAniDat* row = aniRow(buff->getEffectInfo()->getBuffEffect());
    if (row && row->getAniName() == name) return true;
  }
  return false;
}

void BattleUnitView::removeBuffAni(const BattleCardBuff* buff) {
  const BattleAniDat* row = buff && buff->getEffectInfo() ? aniRow(buff->getEffectInfo()->getBuffEffect()) : nullptr;
  if (!row) return;
  const std::string name = row->getAniName();
  if (name.find(".png") != std::string::npos) {
    removeChangeCardBuff(name);
    return;
  }
  auto it = m_buffAnis.find(name);
  if (it == m_buffAnis.end() || hasBuffOfName(name, buff)) return;
  // The map's own reference keeps the instance alive through these calls even if its parent has
  // let it go, so the release must come last.
  it->second->stopAllActions();
  it->second->removeFromParentAndCleanup(true);
  it->second->release();
  m_buffAnis.erase(it);
}

// Ids are kept with repeats, one entry for each call, and only the first entry fades the figure to
// half. Adding id 5 twice and removing it once leaves the figure faded.
void BattleUnitView::addStealthBuff(int effectId) {
  m_stealthIds.push_back(effectId);
  if (m_figure && m_stealthIds.size() == 1) m_figure->runAction(engine::FadeTo::create(0.2f, 128));
}

// Takes away one entry; an unknown id is ignored. The figure returns to full opacity only when the
// list is empty.
void BattleUnitView::removeStealthBuff(int effectId) {
  auto it = std::find(m_stealthIds.begin(), m_stealthIds.end(), effectId);
  if (it == m_stealthIds.end()) return;
  m_stealthIds.erase(it);
  if (m_figure && m_stealthIds.empty()) m_figure->runAction(engine::FadeTo::create(0.2f, 255));
}

// The top of the stack is the picture being shown. A name already on top is not stacked again, but
// it may appear again further down.
void BattleUnitView::addChangeCardBuff(const std::string& name) {
  if (!m_pictureStack.empty() && m_pictureStack.back() == name) return;
  m_pictureStack.push_back(name);
  bindPic(name);
}

// Searches from the top, so from A, B, A removing A takes the upper one and brings B back.
void BattleUnitView::removeChangeCardBuff(const std::string& name) {
  auto it = std::find(m_pictureStack.rbegin(), m_pictureStack.rend(), name);
  if (it == m_pictureStack.rend()) return;
  // Must be worked out before the erase, which makes the iterator invalid.
  bool wasTop = it == m_pictureStack.rbegin();
  // A reverse iterator's base lies one past its element, so it is stepped once before being turned
  // into the forward iterator of that same element.
  m_pictureStack.erase(std::next(it).base());
  // A picture under the top was not visible, so its removal changes nothing on screen.
  if (!wasTop) return;
  bindPic(m_pictureStack.empty() ? std::string() : m_pictureStack.back());
  playEffectAni("buff_55_hit");
}

// ---- death and revival ----

void BattleUnitView::setIsDeaded(bool dead, float delay) {
  // Only true has an effect here; coming back goes through revive. The flag lets one death be
  // presented once, however many records end at 0.
  if (!dead || m_deadShown) return;
  m_deadShown = true;
  float speed = battleSpeedFactor();
  playEffectAni("card_deadsoul", delay, 0);
  // A card that will come back leaves a marker on its cell. The test for an existing one keeps a
  // retained pointer from being overwritten and leaked.
  if (m_card->isWaitingRevive() && !m_waitingSoul) {
    m_waitingSoul = GetAnimationMgr()->playGlobalAni("buff_62_buff", m_card->getPosId(), kFieldEffectZ);
    if (m_waitingSoul) m_waitingSoul->retain();
  }
  // The tag lets revive cut the fade short. A delay of 1 s at factor 2 gives a wait of 0.5, a fade
  // of 0.15 and a pause of 0.1 before the nodes are hidden.
  m_cardNode->stopActionByTag(kDeathActionTag);
  engine::Action* fade = engine::Sequence::create(
      {engine::DelayTime::create(delay / speed), engine::FadeOut::create(0.3f / speed),
       engine::DelayTime::create(0.2f / speed), engine::CallFunc::create([this] { cardDeadAniFinish(); })});
  fade->setTag(kDeathActionTag);
  m_cardNode->runAction(fade);
  runLater(delay, [this] {
    // A revival during the delay clears the flag, and the figure and bar must then stay visible.
    if (!m_deadShown) return;
    if (m_figure) m_figure->setVisible(false);
    if (m_hpBar) m_hpBar->setVisible(false);
  });
  m_deathDelay = delay;
  m_deathPresented = true;
  // The drop may be known before or after the death is shown. Known before, it is posted here with
  // the death's delay; known after, setPendingDrop posts it at once.
  if (m_pendingDrop) postDrop(delay);
}

void BattleUnitView::setPendingDrop(int objId) {
  m_pendingDrop = objId;
  if (m_deathPresented) postDrop(0);
}

void BattleUnitView::postDrop(float delay) {
  // At most one drop is posted, and id 0 means there is none. revive leaves the mark set, so a
  // second death does not post the same drop again.
  if (m_dropped || !m_pendingDrop) return;
  m_dropped = true;
  engine::Integer* objId = engine::Integer::create(m_pendingDrop);
  // Held for the delayed call, which gives the reference back after posting.
  objId->retain();
  runLater(delay, [objId] {
    engine::NotificationCenter::getInstance()->postNotification("notify_dropcard", objId);
    objId->release();
  });
}

void BattleUnitView::cardDeadAniFinish() {
  // Ends the death fade. If the card was revived in the meantime, its nodes must not be hidden.
  if (!m_deadShown) return;
  for (int i = 0; i < 5; ++i) positionedNodes(i)->setVisible(false);
  forcePlayIdleAnimation();
}

// Takes the card off the screen at once, without the fade, and stops what still runs on its five
// nodes.
void BattleUnitView::cardDeadedAndCleanUp() {
  setVisable(false);
  for (int i = 0; i < 5; ++i) positionedNodes(i)->stopAllActions();
}

void BattleUnitView::revive() {
  // Both flags are cleared first, so the delayed steps of the death find them false and hide
  // nothing.
  m_deadShown = false;
  m_deathPresented = false;
  m_cardNode->stopActionByTag(kDeathActionTag);
  setVisable(true);
  // The death fade may have left the node transparent, so making it visible alone would not show
  // it. A card still in stealth gets its figure back at half opacity.
  m_cardNode->setOpacity(255);
  if (m_figure) {
    m_figure->setVisible(true);
    m_figure->setOpacity(m_stealthIds.empty() ? 255 : 128);
  }
  if (m_hpBar) m_hpBar->setVisible(true);
  // The HP comes from the rules' state, not from a record.
  m_displayedHp = m_card->getHP();
  updateHpBar();
  forcePlayIdleAnimation();
  if (m_waitingSoul) {
    GetAnimationMgr()->stopAndRemoveGlobalAni(m_waitingSoul);
    m_waitingSoul->release();
    // Cleared after the release, so the next death can place a new marker.
    m_waitingSoul = nullptr;
  }
}
