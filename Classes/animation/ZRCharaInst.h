// ZRCharaInst: a scene node that plays one character's animations by name:
// its play action hands it frames, the render visitor turns each new frame
// into texture atlases it draws, attached nodes follow named layers, and
// cycle ends and keyframe events go to its observer. It can edit its own
// copies of the animations (layers appended, inserted or replaced, content
// swapped) without touching the shared character.
#pragma once
#include <string>
#include <utility>

#include "animation/ZRCharaInstObserver.h"
#include "engine/Node.h"

namespace engine {
class Array;
class Dictionary;
class SpriteFrame;
class String;
}

namespace zr::animation {

class ZRAnimaStatus;
class ZRAnimation;
class ZRCharactor;
class ZRContentKeyframe;
class ZRLayer;

class ZRCharaInst : public engine::Node, public ZRObserverLink {
 public:
  static constexpr int kPlayActionTag = 255;
  static constexpr float s_default_fps = 30;

  static ZRCharaInst* create(ZRCharactor* charactor);
  explicit ZRCharaInst(ZRCharactor* charactor);
  ~ZRCharaInst() override;

  void draw(engine::Renderer& renderer) override;

  virtual engine::Array* getAtlases() const { return m_atlases; }
  virtual ZRAnimaStatus* getStatus() const { return m_status; }
  virtual bool getFirstAnimationFrame() const { return m_firstAnimationFrame; }
  virtual void setFirstAnimationFrame(bool flag) { m_firstAnimationFrame = flag; }
  virtual bool getCharaInstFlipX() const { return m_flipX; }
  virtual void setCharaInstFlipX(bool flip) { m_flipX = flip; }
  virtual bool getCharaInstFlipY() const { return m_flipY; }
  virtual void setCharaInstFlipY(bool flip) { m_flipY = flip; }
  virtual const std::string& getCurrentAnimationName() const { return m_currentAnimationName; }
  virtual void setCurrentAnimationName(const std::string& name) { m_currentAnimationName = name; }
  virtual double getFps() const { return m_fps; }
  virtual void setFps(double fps) { m_fps = fps; }
  virtual double getDeltaTime() const { return m_deltaTime; }
  virtual void setDeltaTime(double dt) { m_deltaTime = dt; }
  virtual ZRCharaInstObserver* getDelegate() const { return m_delegate; }
  // Not retained; an observer that goes first clears itself here.
  virtual void setDelegate(ZRCharaInstObserver* observer);

  ZRCharactor* getCharactor() const { return m_charactor; }
  ZRAnimation* getCurrentAnimation() const { return m_currentAnimation; }
  float getCurrentFrame() const { return m_currentFrame; }

  void playAniByName(const std::string& name, float startTime, float fps, unsigned repeatNumber, bool autoDestroy,
                     float delay);
  void playAniByName(const std::string& name, float startTime, float fps, bool loop);
  void playAniByName(const std::string& name, bool loop);
  void playAniByName(const std::string& name, bool loop, bool autoDestroy);
  void playAni();
  void jumpAniByName(const std::string& name, float frame);
  void forceStop();
  ZRAnimation* getAnimationByName(const std::string& name) const;
  void addToWorld(engine::Node* parent);

  void attach(engine::Node* node, const std::string& layerName);
  void unattach(engine::Node* node);
  void updateAttaches();
  void applyAttath(ZRLayer* layer, const engine::AffineTransform& transform, const engine::Color4F& colour);
  engine::Array* getAttachPoints() const { return m_attachPoints; }

  void setAni(ZRAnimation* animation, float frame);
  void onAnimationEnd(bool destroy);
  void onCustomEvent(engine::String* event);

  // Layer and content edits on the instance's own copies (ZRCharaInstEdit.cpp).
  bool appendLayer(const std::string& sourceLayer, const std::string& sourceAnimation,
                   const std::string& sourceCharactorId, const char* targetAnimation);
  bool insertLayer(const std::string& sourceLayer, const std::string& sourceAnimation,
                   const std::string& sourceCharactorId, const char* targetAnimation, const std::string& beforeLayer);
  bool replaceLayer(const std::string& targetLayer, const char* targetAnimation, const std::string& sourceLayer,
                    const std::string& sourceAnimation, const std::string& sourceCharactorId);
  void replaceContent(const std::string& contentName, const char* layerName, const char* animationName,
                      engine::SpriteFrame* frame);
  // A sprite-frame name, else a picture path loaded whole.
  void replaceContent(const std::string& contentName, const char* layerName, const char* animationName,
                      const std::string& frameNameOrPicture);
  // (source animation name, source character id) of a cached character.
  void replaceContent(const std::string& contentName, const char* layerName, const char* animationName,
                      const std::pair<std::string, std::string>& source);
  bool hasContent(const std::string& name) const;
  engine::Dictionary* getLocalAnimations() const { return m_localAnimations; }

  void observerGone(ZRCharaInstObserver* observer) override;

 private:
  void createLocalAnimation();
  void ensureLocalAnimation();
  bool rendersNow() const;
  void recycleAtlases();
  ZRLayer* findSourceLayer(const std::string& layer, const std::string& animation, const std::string& id) const;
  void replaceWithTemplate(const std::string& contentName, const char* layerName, const char* animationName,
                           ZRContentKeyframe* templateKey);

  ZRCharactor* m_charactor;
  ZRAnimation* m_currentAnimation = nullptr;
  float m_currentFrame = 0;
  bool m_dirty = false;
  engine::Dictionary* m_localAnimations;
  engine::Array* m_attachPoints;
  engine::Array* m_atlases;
  ZRAnimaStatus* m_status;
  bool m_firstAnimationFrame = false;
  bool m_flipX = false, m_flipY = false;
  std::string m_currentAnimationName;
  double m_fps = s_default_fps;
  double m_deltaTime = 0;
  ZRCharaInstObserver* m_delegate = nullptr;
};

}  // namespace zr::animation
