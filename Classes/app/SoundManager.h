// SoundManager: the one sound service. Background music follows the music
// switch; effects follow the effect switch and are merged per frame (each
// path at most once, at most 16 a frame). A node so that it can run delayed
// effects and a per-frame update while the game scene holds it.
#pragma once
#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {
class String;
}

class SoundManager : public engine::Node {
 public:
  static constexpr int kMaxEffectsPerFrame = 16;
  static constexpr float kMusicVolume = 0.7f;
  static constexpr float kQuietMusicVolume = 0.2f;
  static constexpr const char* kButtonEffect = "sound/effect/UI/button.mp3";

  static SoundManager* getInstance();

  void update(float dt) override;
  void onEnter() override;
  void onExit() override;

  bool isMusicEnable() const { return m_musicOn; }
  bool isEffectEnable() const { return m_effectOn; }
  void setMusicEnable(bool on);
  void setEffectEnable(bool on) { m_effectOn = on; }

  void playBGM(const char* path);
  const std::string& getCurrentBGM() const { return m_music; }
  int playEffect(const char* path, bool loop);
  void playEffect(engine::String* path);
  void playEffectWithDelay(const char* path, float delay);
  void playButtonTouchEffect();
  void preLoadEffect(const char* path);
  void stopEffect(int audioId);
  void stopAllEffect();
  void pause();
  void resume();
  void makeBGMVolumeSmaller();
  void restoreBGMVolume();
  size_t queuedEffectCount() const { return m_queue.size(); }

 private:
  SoundManager();
  void updateMusic();

  std::string m_music;
  bool m_musicOn = true;
  bool m_effectOn = true;
  std::vector<std::string> m_queue;
};
