/*
 * Describes a shader by kind and key and holds its named textures, keeping a reference to each
 * until it is replaced or the program goes.
 */
#include "engine/ShaderProgram.h"

#include "engine/Texture2D.h"

namespace engine {

ShaderProgram* ShaderProgram::create(Kind kind, const std::string& key) {
  auto* p = new ShaderProgram;
  p->m_kind = kind;
  p->m_key = key;
  p->autorelease();
  return p;
}

ShaderProgram::~ShaderProgram() {
  for (auto& kv : m_textures) kv.second->release();
}

void ShaderProgram::setUniformTexture(const std::string& name, Texture2D* texture) {
  auto it = m_textures.find(name);
  // Retain comes before release, so setting the texture already held keeps it alive; null just
  // removes the name.
  if (texture) texture->retain();
  if (it != m_textures.end()) {
    it->second->release();
    m_textures.erase(it);
  }
  if (texture) m_textures[name] = texture;
}

Texture2D* ShaderProgram::getUniformTexture(const std::string& name) const {
  auto it = m_textures.find(name);
  return it == m_textures.end() ? nullptr : it->second;
}

}  // namespace engine
