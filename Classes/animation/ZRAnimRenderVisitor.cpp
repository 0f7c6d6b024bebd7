/*
 * Renders by recursion over four stacks: transforms, colours, play statuses and the nodes on the
 * current path. begin pushes the instance's root values, visitAnima or visitOnOwnClock runs the
 * layers in order, and visitLayer picks the keys for the frame, raises events and lets the content
 * key call back into its visit method. Results pass through m_layerTransform and m_layerColor,
 * from which visitLayer moves attached nodes. A nested animation pushes one more level and
 * re-enters the same layer loops. end unwinds what begin pushed.
 */
#include "animation/ZRAnimRenderVisitor.h"

#include <cmath>

#include "animation/NumberObject.h"
#include "animation/ZRAffineTransformStack.h"
#include "animation/ZRAnimaKeyframe.h"
#include "animation/ZRAnimaStatus.h"
#include "animation/ZRAnimation.h"
#include "animation/ZRCharaInst.h"
#include "animation/ZRCharactorManager.h"
#include "animation/ZRColor.h"
#include "animation/ZRColorStack.h"
#include "animation/ZRImageKeyframe.h"
#include "animation/ZRKeyframe.h"
#include "animation/ZRLayer.h"
#include "animation/ZRNullKeyframe.h"
#include "animation/ZRStack.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/SpriteFrame.h"
#include "engine/String.h"
#include "engine/Texture2D.h"

namespace zr::animation {

using engine::AffineTransform;
using engine::Color4F;
using engine::Vec2;

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr size_t kStackCapacity = 100;

void corner(engine::V3F_C4B_T2F& c, const AffineTransform& m, float x, float y) {
  Vec2 p = m.apply(Vec2(x, y));
  c.x = p.x;
  c.y = p.y;
  c.z = 0;
}

}  // namespace

ZRAnimRenderVisitor::ZRAnimRenderVisitor()
    : m_transforms(new ZRAffineTransformStack(kStackCapacity)),
      m_colors(new ZRColorStack(kStackCapacity)),
      m_statuses(new ZRStack(kStackCapacity)),
      m_nodes(new ZRStack),
      m_clocks(new engine::Dictionary) {}

ZRAnimRenderVisitor::~ZRAnimRenderVisitor() {
  for (engine::String* e : m_events) e->release();
  m_transforms->release();
  m_colors->release();
  m_statuses->release();
  m_nodes->release();
  m_clocks->release();
}

void ZRAnimRenderVisitor::clearCacheDataForObj(engine::Ref* object) {
  m_clocks->removeObjectForKey(reinterpret_cast<intptr_t>(object));
}

void ZRAnimRenderVisitor::clearCacheDataForDestroyed(engine::Ref* object) {
  if (ZRCharactorManager* m = ZRCharactorManager::peekCharactorManager()) {
    if (m->getRender()) m->getRender()->clearCacheDataForObj(object);
  }
}

// The caller takes over one reference per event and must release it. Pointers already in out are
// dropped unreleased, so pass it empty.
void ZRAnimRenderVisitor::takeEvents(std::vector<engine::String*>& out) {
  out.swap(m_events);
  m_events.clear();
}

ZRAnimaStatus* ZRAnimRenderVisitor::topStatus() const { return static_cast<ZRAnimaStatus*>(m_statuses->peek()); }

void ZRAnimRenderVisitor::begin(engine::Ref* object) {
  m_instance = dynamic_cast<ZRCharaInst*>(object);
  m_atlasIndex = -1;
  m_atlas = nullptr;
  // With no instance nothing is pushed, and end returns early to match.
  if (!m_instance) return;
  m_deltaTime = m_instance->getDeltaTime();
  AffineTransform root;
  root.a = m_instance->getCharaInstFlipX() ? -m_globalScale : m_globalScale;
  root.d = m_instance->getCharaInstFlipY() ? -m_globalScale : m_globalScale;
  root.tx = m_globalTranslate.x;
  root.ty = m_globalTranslate.y;
  m_transforms->push(root);
  m_colors->push(Color4F(1, 1, 1, m_instance->getOpacity() / 255.0f));
  m_statuses->push(m_instance->getStatus());
  m_nodes->push(m_instance);
}

void ZRAnimRenderVisitor::end() {
  if (!m_instance) return;
  m_statuses->drop();
  m_transforms->pop();
  m_colors->pop();
  m_nodes->drop();
  engine::Array* atlases = m_instance->getAtlases();
  ZRCharactorManager* m = ZRCharactorManager::SharedCharactorManager();
  // m_atlasIndex is the last atlas used, so three atlases with index 0 give two back, and index
  // -1, nothing drawn, gives back all.
  while (static_cast<int>(atlases->count()) > m_atlasIndex + 1) {
    m->freeAtlas(atlases->lastObject());
    atlases->removeLastObject();
  }
  m_instance->setFirstAnimationFrame(false);
  m_instance = nullptr;
  m_atlas = nullptr;
}

void ZRAnimRenderVisitor::visitAnima(ZRAnimation* animation, bool firstVisit, float frame) {
  ZRAnimaStatus* status = topStatus();
  if (!animation || !status) return;
  m_nodes->push(animation);
  engine::Array* layers = animation->getLayers();
  for (unsigned i = 0; i < layers->count(); ++i) {
    // The status answers for the layer index set here, so it must be set before visitLayer reads
    // the last keys.
    status->setLayerIndex(i);
    visitLayer(static_cast<ZRLayer*>(layers->objectAtIndex(i)), firstVisit, frame);
  }
  m_nodes->drop();
}

void ZRAnimRenderVisitor::raise(engine::String* event) {
  if (!event || m_events.size() >= kMaxEventsPerRender) return;
  event->retain();
  m_events.push_back(event);
}

// Raises the events of the keys passed since the last render, leaving out fromKey itself. After a
// wrap the walk goes to the end of the layer and starts over: with 5 keys, going from 3 to 1
// raises 4, 0 and 1. Staying on the same key raises nothing.
void ZRAnimRenderVisitor::fireEventPassed(ZRLayer* layer, ZRKeyframe* fromKey, ZRKeyframe* toKey) {
  engine::Array* keys = layer->getKeys();
  size_t n = keys->count();
  if (!toKey || n == 0) return;
  auto fire = [&](size_t from, size_t to) {  // inclusive, clamped to the layer
    for (size_t i = from; i <= to && i < n; ++i) raise(static_cast<ZRKeyframe*>(keys->objectAtIndex(i))->getEvent());
  };
  size_t to = toKey->getArrayIndex();
  if (!fromKey) {
    fire(0, to);
    return;
  }
  size_t from = fromKey->getArrayIndex();
  if (to >= from) {
    if (to > from) fire(from + 1, to);
  } else {
    if (from + 1 < n) fire(from + 1, n - 1);
    fire(0, to);
  }
}

void ZRAnimRenderVisitor::visitLayer(ZRLayer* layer, bool firstVisit, float frame) {
  ZRAnimaStatus* status = topStatus();
  if (!status) return;
  m_nodes->push(layer);
  // Casting NaN or a value beyond int is undefined, so such frames become 0; 12.7 becomes 12.
  int f = std::isfinite(frame) && std::fabs(frame) < 2e9f ? static_cast<int>(frame) : 0;
  ZRKeyframe* generalKey = layer->getKeyframeAt(f);
  ZRContentKeyframe* contentKey = layer->getContentKeyframeAt(f);
  if (contentKey) {
    // Compared with the previous content key, so this has to run before setLastGKey below replaces
    // it.
    contentKey->setFirstVisitFlag(firstVisit || contentKey != status->getLastCKey());
    if (generalKey) {
      if (m_instance && m_instance->getFirstAnimationFrame()) {
        if (generalKey->getEvent() && frame == static_cast<float>(generalKey->getTime())) raise(generalKey->getEvent());
      } else {
        fireEventPassed(layer, contentKey->getFirstVisitFlag() ? nullptr : status->getLastGKey(), generalKey);
      }
    }
  }
  // Nulls are stored too, so content that comes back after a gap counts as a first visit.
  status->setLastGKey(generalKey, contentKey);
  if (contentKey && generalKey) {
    contentKey->visitBy(this, generalKey, frame);
    layer->setTransform(m_layerTransform);
  }
  // Three nodes are instance, animation and layer, so layers of nested animations do not get here.
  if (m_instance && m_nodes->getCount() == 3) {
    if (contentKey && generalKey && generalKey->getContentType() != kContentNone && m_globalScale != 0) {
      AffineTransform t = m_layerTransform;
      // Only the linear part loses the global scale: at scale 2 an otherwise unscaled layer passes
      // on a = 1, while a flip keeps its sign.
      t.a /= m_globalScale;
      t.b /= m_globalScale;
      t.c /= m_globalScale;
      t.d /= m_globalScale;
      m_instance->applyAttath(layer, t, m_layerColor);
    } else {
      m_instance->applyAttath(layer, AffineTransform::identity(), Color4F(1, 1, 1, 1));
    }
  }
  m_nodes->drop();
}

// Needs a non-empty transform stack, so it may run only between begin and end of an instance.
void ZRAnimRenderVisitor::makeTransform(AffineTransform& out, ZRKeyframe* key, float frame) {
  Vec2 c = key->getCenterAt(frame), t = key->getTransAt(frame), sk = key->getSkewAt(frame), s = key->getScaleAt(frame);
  float r = key->getRotAt(frame) * kDegToRad;
  float tx = std::tan(sk.x * kDegToRad), ty = std::tan(sk.y * kDegToRad);
  float cr = std::cos(r), sr = std::sin(r);
  // p -> R * K * S * (p - c) + t + c, with K the skew [1 tx; ty 1].
  float ka = s.x, kb = ty * s.x, kc = tx * s.y, kd = s.y;
  AffineTransform local;
  local.a = cr * ka - sr * kb;
  local.b = sr * ka + cr * kb;
  local.c = cr * kc - sr * kd;
  local.d = sr * kc + cr * kd;
  // The offset makes the centre the fixed point of rotation, skew and scale, then moves it by t.
  // With c (10, 0), t (5, 0) and a 90 degree turn, tx is 15 and ty is -10, so (10, 0) lands on
  // (15, 0).
  local.tx = -(local.a * c.x + local.c * c.y) + t.x + c.x;
  local.ty = -(local.b * c.x + local.d * c.y) + t.y + c.y;
  out = m_transforms->peek()->concat(local);
}

void ZRAnimRenderVisitor::visitNullKey(ZRNullKeyframe*, ZRKeyframe*, float) {
  m_layerTransform = *m_transforms->peek();
  m_layerColor = Color4F(1, 1, 1, 1);
}

void ZRAnimRenderVisitor::visitImageKey(ZRImageKeyframe* key, ZRKeyframe* generalKey, float frame) {
  topStatus()->clearSubAS();
  engine::SpriteFrame* sf = key ? key->getSpriteFrame() : nullptr;
  if (!sf || !sf->getTexture() || !m_instance) return;
  engine::Texture2D* texture = sf->getTexture();
  // Quads keep the drawing order, so each change of texture starts the next atlas: textures A, A,
  // B, A take three. begin cleared m_atlas, so the first image takes index 0 and empties its old
  // quads.
  if (!m_atlas || m_atlas->getTexture() != texture) {
    ++m_atlasIndex;
    engine::Array* atlases = m_instance->getAtlases();
    if (static_cast<int>(atlases->count()) <= m_atlasIndex) {
      atlases->addObject(ZRCharactorManager::SharedCharactorManager()->allocAtlas());
    }
    m_atlas = static_cast<engine::TextureAtlas*>(atlases->objectAtIndex(m_atlasIndex));
    m_atlas->setTexture(texture);
    m_atlas->removeAllQuads();
  }
  if (m_atlas->getTotalQuads() >= m_atlas->getCapacity()) {
    // The + 1 keeps small sizes growing: 0 becomes 1 and 1 becomes 2, while 29 becomes 40.
    m_atlas->resizeCapacity((m_atlas->getCapacity() + 1) * 4 / 3);
  }
  AffineTransform m;
  makeTransform(m, generalKey, frame);
  m_layerTransform = m;

  const engine::Rect& rect = sf->getRect();
  float w = rect.size.width, h = rect.size.height;
  float ow = sf->getOriginalSize().width, oh = sf->getOriginalSize().height;
  float s = m_localScale;
  // The trimmed image is placed inside its untrimmed size, with the offset taken from centre to
  // centre: width 60 in 100 with offset 10 spans x 30 to 90.
  float x1 = (sf->getOffset().x + (ow - w) / 2) * s, y1 = (sf->getOffset().y + (oh - h) / 2) * s;
  float x2 = x1 + w * s, y2 = y1 + h * s;
  corner(m_quad.bl, m, x1, y1);
  corner(m_quad.br, m, x2, y1);
  corner(m_quad.tl, m, x1, y2);
  corner(m_quad.tr, m, x2, y2);

  Color4F colour = colorMult(generalKey->getColorAt(frame), *m_colors->peek());
  m_layerColor = colour;
  engine::Color4B bytes(colorByte(colour.r), colorByte(colour.g), colorByte(colour.b), colorByte(colour.a));
  m_quad.bl.colors = m_quad.br.colors = m_quad.tl.colors = m_quad.tr.colors = bytes;

  float W = static_cast<float>(texture->getPixelsWide()), H = static_cast<float>(texture->getPixelsHigh());
  if (W <= 0 || H <= 0) return;
  float left = rect.origin.x / W, top = rect.origin.y / H;
  if (!sf->isRotated()) {
    float right = (rect.origin.x + w) / W, bottom = (rect.origin.y + h) / H;
    m_quad.tl.u = left, m_quad.tl.v = top;
    m_quad.bl.u = left, m_quad.bl.v = bottom;
    m_quad.tr.u = right, m_quad.tr.v = top;
    m_quad.br.u = right, m_quad.br.v = bottom;
  } else {
    // A rotated frame lies turned clockwise in the texture: 60 by 20 covers 20 across and 60 down,
    // and the sprite's top left reads the region's top right.
    float right = (rect.origin.x + h) / W, bottom = (rect.origin.y + w) / H;
    m_quad.bl.u = left, m_quad.bl.v = top;
    m_quad.br.u = left, m_quad.br.v = bottom;
    m_quad.tl.u = right, m_quad.tl.v = top;
    m_quad.tr.u = right, m_quad.tr.v = bottom;
  }
  m_atlas->appendQuad(m_quad);
}

void ZRAnimRenderVisitor::visitAnimaKey(ZRAnimaKeyframe* key, ZRKeyframe* generalKey, float frame) {
  AffineTransform m;
  makeTransform(m, generalKey, frame);
  // Pushed even when the nested animation is missing or too deep, so that the pops below give this
  // key's own values, which nested layers overwrite.
  m_transforms->push(m);
  m_colors->push(colorMult(generalKey->getColorAt(frame), *m_colors->peek()));
  ZRAnimation* nested = key->getAnima();
  if (nested && m_statuses->getCount() < kMaxNestingDepth) {
    m_statuses->push(topStatus()->getSubAS());
    float local = frame - static_cast<float>(key->getTime());
    if (key->getIsTimeInherited()) {
      visitAnima(nested, key->getFirstVisitFlag(), local);
    } else {
      visitOnOwnClock(nested, key->getFirstVisitFlag(), local);
    }
    m_statuses->drop();
  }
  m_layerTransform = *m_transforms->pop();
  m_layerColor = *m_colors->pop();
}

void ZRAnimRenderVisitor::visitOnOwnClock(ZRAnimation* animation, bool firstVisit, float frame) {
  ZRAnimaStatus* status = topStatus();
  m_nodes->push(animation);
  engine::Dictionary* level = m_clocks;
  // The path from the instance down names the clock, one dictionary per node, so an animation
  // shown by two instances or two layers has separate clocks. The last node is the animation
  // pushed above, so a clock is there to read.
  for (engine::Ref* node : *m_nodes->getArray()) {
    intptr_t id = reinterpret_cast<intptr_t>(node);
    auto* next = static_cast<engine::Dictionary*>(level->objectForKey(id));
    if (!next) {
      next = engine::Dictionary::create();
      if (dynamic_cast<ZRAnimation*>(node)) next->setObject(NumberObject::create(0), kElapsedKey);
      level->setObject(next, id);
    }
    level = next;
  }
  m_currentClock = level;
  auto* clock = static_cast<NumberObject*>(level->objectForKey(kElapsedKey));
  double fps = m_instance && m_instance->getFps() > 0 ? m_instance->getFps() : 30;
  // Entering 6 frames late at 30 frames per second starts the clock at 0.2 seconds, which is frame
  // 6 again below.
  if (firstVisit) clock->setValue(frame / fps);
  float local = static_cast<float>(clock->getValue() * fps);
  engine::Array* layers = animation->getLayers();
  for (unsigned i = 0; i < layers->count(); ++i) {
    status->setLayerIndex(i);
    visitLayer(static_cast<ZRLayer*>(layers->objectAtIndex(i)), firstVisit, local);
  }
  // Time moves after drawing. The frame at or past the length is still shown once, then the next
  // render starts from 0, and the overshoot is dropped.
  if (local >= static_cast<float>(animation->getLength())) {
    clock->setValue(0);
  } else {
    clock->setValue(clock->getValue() + m_deltaTime);
  }
  m_nodes->drop();
}

}  // namespace zr::animation
