/*
 * Turns audio calls into AudioEvent records and hands them to the backend, or to the built-in
 * recording when none is set. The engine itself keeps just the state it needs to decide what to
 * send: the current music and its pause flag, the looping effects by id, the preloaded paths and
 * the volumes. Music calls that would change nothing, such as pausing twice, send no event.
 */
#include "engine/AudioEngine.h"

#include <algorithm>

namespace engine {

namespace {
// Limits a volume to 0..1, so 1.5 becomes 1 and -0.2 becomes 0.
float clampVolume(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
}  // namespace

AudioEngine* AudioEngine::getInstance() {
  static AudioEngine* engine = new AudioEngine;
  return engine;
}

// The pointer is stored without taking ownership, so the backend has to outlive its use here; null
// switches back to the recording.
void AudioEngine::setBackend(AudioBackend* backend) { m_backend = backend; }

void AudioEngine::emit(const char* action, const std::string& path, unsigned int id, bool loop) {
  AudioEvent e;
  e.action = action;
  e.path = path;
  e.id = id;
  e.loop = loop;
  (m_backend ? m_backend : &m_recording)->onAudioEvent(e);
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) { emit("preloadMusic", path); }

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
  m_music = path;
  m_musicPaused = false;
  emit("playMusic", path, 0, loop);
}

void AudioEngine::stopBackgroundMusic(bool) {
  if (m_music.empty()) return;
  // The event carries the path, so it goes out before m_music is cleared.
  emit("stopMusic", m_music);
  m_music.clear();
  m_musicPaused = false;
}

void AudioEngine::pauseBackgroundMusic() {
  if (m_music.empty() || m_musicPaused) return;
  m_musicPaused = true;
  emit("pauseMusic", m_music);
}

void AudioEngine::resumeBackgroundMusic() {
  if (m_music.empty() || !m_musicPaused) return;
  m_musicPaused = false;
  emit("resumeMusic", m_music);
}

void AudioEngine::setBackgroundMusicVolume(float volume) { m_musicVolume = clampVolume(volume); }

unsigned int AudioEngine::playEffect(const std::string& path, bool loop) {
  unsigned int id = m_nextId++;
  // Unsigned ids wrap to 0 after the largest value; skipping to 1 keeps 0 out of the effect ids,
  // since music events carry it.
  if (m_nextId == 0) m_nextId = 1;
  // One-shot effects end by themselves; only looping ones stay tracked.
  if (loop) m_effects[id] = path;
  emit("playEffect", path, id, loop);
  return id;
}

void AudioEngine::stopEffect(unsigned int id) {
  auto it = m_effects.find(id);
  // The path is copied because the erase below destroys the stored one. An id that is not tracked,
  // such as a one-shot effect, sends an empty path.
  std::string path = it == m_effects.end() ? std::string() : it->second;
  if (it != m_effects.end()) m_effects.erase(it);
  emit("stopEffect", path, id);
}

void AudioEngine::pauseEffect(unsigned int id) { emit("pauseEffect", std::string(), id); }
void AudioEngine::resumeEffect(unsigned int id) { emit("resumeEffect", std::string(), id); }
void AudioEngine::pauseAllEffects() { emit("pauseAllEffects", std::string()); }
void AudioEngine::resumeAllEffects() { emit("resumeAllEffects", std::string()); }

void AudioEngine::stopAllEffects() {
  m_effects.clear();
  emit("stopAllEffects", std::string());
}

void AudioEngine::preloadEffect(const std::string& path) {
  // A path is listed once however often it is preloaded, but the event is sent each time.
  if (!isPreloaded(path)) m_preloaded.push_back(path);
  emit("preloadEffect", path);
}

void AudioEngine::unloadEffect(const std::string& path) {
  m_preloaded.erase(std::remove(m_preloaded.begin(), m_preloaded.end(), path), m_preloaded.end());
  emit("unloadEffect", path);
}

bool AudioEngine::isPreloaded(const std::string& path) const {
  return std::find(m_preloaded.begin(), m_preloaded.end(), path) != m_preloaded.end();
}

void AudioEngine::setEffectsVolume(float volume) { m_effectsVolume = clampVolume(volume); }

void AudioEngine::pauseAll() {
  pauseBackgroundMusic();
  pauseAllEffects();
}

void AudioEngine::resumeAll() {
  resumeBackgroundMusic();
  resumeAllEffects();
}

void AudioEngine::reset() {
  // Clears the state without sending events, and leaves the chosen backend in place.
  m_music.clear();
  m_musicPaused = false;
  m_musicVolume = m_effectsVolume = 1;
  m_nextId = 1;
  m_effects.clear();
  m_preloaded.clear();
  m_recording.clear();
}

}  // namespace engine
