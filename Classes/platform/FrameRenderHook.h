// FrameRenderHook: what the recording assistant's native code calls to draw
// one frame of the running scene at its own scale. The recording SDK holds the
// hook as a 64-bit address and calls RenderScene as the object's first (and
// only) virtual operation, so the interface has exactly that one slot and no
// virtual destructor.
#pragma once

namespace engine {
class Scene;
}

class IFrameRenderHook {
 public:
  virtual bool RenderScene(float scale) = 0;

 protected:
  ~IFrameRenderHook() = default;
};

class FrameRenderHook final : public IFrameRenderHook {
 public:
  // False when no scene is running.
  bool RenderScene(float scale) override;
  engine::Scene* getLastScene() const { return m_lastScene; }

 private:
  engine::Scene* m_lastScene = nullptr;  // not owned
};
