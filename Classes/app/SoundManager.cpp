/*
 * Plays music at once and collects one-shot effects in a queue that update empties each frame.
 * Looped effects bypass the queue, because their caller needs the engine's id to stop them. The
 * current track is remembered even while music is off, so switching it on can start that track.
 */
#include "app/SoundManager.h"

#include <algorithm>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/AudioEngine.h"
#include "engine/String.h"

using namespace engine;

SoundManager* SoundManager::getInstance() {
  static SoundManager* instance = [] {
    auto* manager = new SoundManager;
    manager->init();
    return manager;
  }();
  return instance;
}

SoundManager::SoundManager() { AudioEngine::getInstance()->setBackgroundMusicVolume(kMusicVolume); }

void SoundManager::onEnter() {
  Node::onEnter();
  // Effects asked for while the node was outside a running scene are forgotten here; otherwise
  // they would all sound in the first frame.
  m_queue.clear();
  scheduleUpdate();
}

void SoundManager::onExit() {
  unscheduleUpdate();
  Node::onExit();
}

void SoundManager::update(float) {
  // With 20 paths queued, the first 16 play and the last 4 are lost.
  const size_t n = std::min<size_t>(m_queue.size(), kMaxEffectsPerFrame);
  for (size_t i = 0; i < n; ++i) AudioEngine::getInstance()->playEffect(m_queue[i], false);
  // Requests past the frame's allowance are dropped, not carried over.
  m_queue.clear();
}

void SoundManager::setMusicEnable(bool on) {
  if (on == m_musicOn) return;
  m_musicOn = on;
  updateMusic();
}

void SoundManager::updateMusic() {
  AudioEngine* audio = AudioEngine::getInstance();
  if (m_musicOn) {
    if (!m_music.empty()) audio->playBackgroundMusic(m_music, true);
  } else {
    audio->stopBackgroundMusic();
  }
}

// Asking for the current track again does not restart it. With music off the path is only noted,
// and setMusicEnable(true) plays it later.
void SoundManager::playBGM(const char* path) {
  if (!path || m_music == path) return;
  m_music = path;
  updateMusic();
}

// Only a looped effect returns an id that stopEffect can use. A one-shot returns 0, since it has
// not started yet when the call ends.
int SoundManager::playEffect(const char* path, bool loop) {
  if (!path || !m_effectOn) return 0;
  if (loop) return static_cast<int>(AudioEngine::getInstance()->playEffect(path, true));
  if (std::find(m_queue.begin(), m_queue.end(), path) == m_queue.end()) m_queue.emplace_back(path);
  return 0;
}

void SoundManager::playEffect(String* path) {
  if (path) playEffect(path->getCString(), false);
}

void SoundManager::playEffectWithDelay(const char* path, float delay) {
  if (!path || !*path || !m_effectOn) return;
  if (delay <= 0) {
    playEffect(path, false);
    return;
  }
  // The text is copied because the caller's pointer may be gone when the delay is over. The effect
  // switch is tested again at that moment, so an effect switched off meanwhile stays silent.
  std::string file = path;
  runAction(Sequence::create({DelayTime::create(delay), CallFunc::create([this, file] {
                                playEffect(file.c_str(), false);
                              })}));
}

void SoundManager::playButtonTouchEffect() { playEffect(kButtonEffect, false); }

void SoundManager::preLoadEffect(const char* path) {
  if (path) AudioEngine::getInstance()->preloadEffect(path);
}

void SoundManager::stopEffect(int audioId) {
  if (audioId > 0) AudioEngine::getInstance()->stopEffect(static_cast<unsigned int>(audioId));
}

void SoundManager::stopAllEffect() { AudioEngine::getInstance()->stopAllEffects(); }

void SoundManager::pause() {
  AudioEngine::getInstance()->pauseBackgroundMusic();
  AudioEngine::getInstance()->pauseAllEffects();
}

void SoundManager::resume() {
  AudioEngine::getInstance()->resumeBackgroundMusic();
  AudioEngine::getInstance()->resumeAllEffects();
}

// Both methods set a fixed volume and count nothing, so repeated calls do not add up and a single
// restore returns to 0.7.
void SoundManager::makeBGMVolumeSmaller() { AudioEngine::getInstance()->setBackgroundMusicVolume(kQuietMusicVolume); }
void SoundManager::restoreBGMVolume() { AudioEngine::getInstance()->setBackgroundMusicVolume(kMusicVolume); }
