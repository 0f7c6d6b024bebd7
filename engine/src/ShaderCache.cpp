/*
 * Keeps one shared program per key, with the built-in ones added on construction. The cache holds
 * a reference to each, and programForKey returns null for an unknown key and otherwise a pointer
 * it does not retain for the caller.
 */
#include "engine/ShaderCache.h"

#include "engine/ShaderProgram.h"

namespace engine {

ShaderCache* ShaderCache::getInstance() {
  static ShaderCache* cache = new ShaderCache;
  return cache;
}

ShaderCache::ShaderCache() {
  using K = ShaderProgram::Kind;
  const std::pair<const char*, K> builtIn[] = {{kPositionTextureColor, K::PositionTextureColor},
                                               {kGrayscale, K::Grayscale},
                                               {kDark, K::Dark},
                                               {kControlSwitch, K::ControlSwitch}};
  for (auto& b : builtIn) addProgram(ShaderProgram::create(b.second, b.first), b.first);
}

ShaderProgram* ShaderCache::programForKey(const std::string& key) const {
  auto it = m_programs.find(key);
  return it == m_programs.end() ? nullptr : it->second;
}

void ShaderCache::addProgram(ShaderProgram* program, const std::string& key) {
  if (!program) return;
  // Retained before the old entry is released, so adding the same program again under its key
  // cannot destroy it.
  program->retain();
  auto it = m_programs.find(key);
  if (it != m_programs.end()) it->second->release();
  m_programs[key] = program;
}

}  // namespace engine
