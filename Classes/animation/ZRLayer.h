// ZRLayer: one drawn layer of an animation: its keyframes in time order, the
// per-frame index of the key in force, and the runs of keys showing one
// content (content keys), built once and then read while playing.
#pragma once
#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {
class Array;
class String;
}

namespace zr::animation {

class ZRContentKeyframe;
class ZRKeyframe;

class ZRLayer : public engine::Ref {
 public:
  // Frames one layer indexes at most: the binary format's whole time range.
  // A text file's larger key times are clamped to it, so a hostile time
  // cannot make an index entry per frame beyond this.
  static constexpr int kMaxIndexedFrames = 65536;

  static ZRLayer* create(const std::string& name);
  explicit ZRLayer(const std::string& name);
  ~ZRLayer() override;

  virtual const std::string& getName() const { return m_name; }
  virtual engine::Array* getKeys() const { return m_keys; }
  virtual engine::Array* getContentKeys() const { return m_contentKeys; }
  virtual int getDuration() const { return m_duration; }
  virtual engine::Array* getIndexer() const { return m_indexer; }
  virtual int getIndexOffset() const { return m_indexOffset; }
  virtual const engine::AffineTransform& getTransform() const { return m_transform; }
  virtual void setTransform(const engine::AffineTransform& t) { m_transform = t; }

  // Autoreleased; keys cloned, index and content keys left for the next build.
  ZRLayer* clone() const;
  void build();
  void indexGeneralKeys();
  void buildContentKeys();
  ZRKeyframe* getKeyframeAt(int frame) const;
  ZRContentKeyframe* getContentKeyframeAt(int frame) const;
  void replaceContent(engine::String* contentName, ZRContentKeyframe* templateKey);

 private:
  std::string m_name;
  engine::Array* m_keys;
  engine::Array* m_contentKeys;
  int m_duration = 0;
  engine::Array* m_indexer;
  int m_indexOffset = 0;
  engine::AffineTransform m_transform;
};

}  // namespace zr::animation
