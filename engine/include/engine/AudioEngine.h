// AudioEngine: background music and sound effects. Effects get ids from 1
// up; volumes are 0..1. What is played goes to a backend; the default one
// only records the calls (tests read them; the desktop host has no sound).
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioEvent {
  std::string action;  // "playMusic", "stopMusic", "pauseMusic", "resumeMusic", "playEffect", ...
  std::string path;
  unsigned int id = 0;
  bool loop = false;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void onAudioEvent(const AudioEvent& event) = 0;
};

class RecordingAudioBackend : public AudioBackend {
 public:
  void onAudioEvent(const AudioEvent& event) override { m_events.push_back(event); }
  const std::vector<AudioEvent>& events() const { return m_events; }
  void clear() { m_events.clear(); }

 private:
  std::vector<AudioEvent> m_events;
};

class AudioEngine {
 public:
  static AudioEngine* getInstance();
  // Null restores the recording backend (owned by the engine).
  void setBackend(AudioBackend* backend);
  RecordingAudioBackend* getRecordingBackend() { return &m_recording; }

  void preloadBackgroundMusic(const std::string& path);
  void playBackgroundMusic(const std::string& path, bool loop = false);
  void stopBackgroundMusic(bool releaseData = false);
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  bool isBackgroundMusicPlaying() const { return !m_music.empty() && !m_musicPaused; }
  const std::string& getCurrentMusic() const { return m_music; }
  float getBackgroundMusicVolume() const { return m_musicVolume; }
  void setBackgroundMusicVolume(float volume);

  unsigned int playEffect(const std::string& path, bool loop = false);
  void stopEffect(unsigned int id);
  void pauseEffect(unsigned int id);
  void resumeEffect(unsigned int id);
  void pauseAllEffects();
  void resumeAllEffects();
  void stopAllEffects();
  void preloadEffect(const std::string& path);
  void unloadEffect(const std::string& path);
  float getEffectsVolume() const { return m_effectsVolume; }
  void setEffectsVolume(float volume);
  // Effects started and not stopped (looping ones keep playing).
  size_t getPlayingEffectCount() const { return m_effects.size(); }
  bool isPreloaded(const std::string& path) const;

  // The application going to the background and back.
  void pauseAll();
  void resumeAll();
  // Forgets every state (between tests).
  void reset();

 private:
  void emit(const char* action, const std::string& path, unsigned int id = 0, bool loop = false);

  RecordingAudioBackend m_recording;
  AudioBackend* m_backend = nullptr;
  std::string m_music;
  bool m_musicPaused = false;
  float m_musicVolume = 1, m_effectsVolume = 1;
  unsigned int m_nextId = 1;
  std::map<unsigned int, std::string> m_effects;
  std::vector<std::string> m_preloaded;
};

}  // namespace engine
