/*
 * Keeps one shared Texture2D per key, so a picture asked for repeatedly is loaded once. The map
 * owns one reference to each texture it stores and hands out plain pointers, so a caller that
 * wants to keep one must retain it. Picture files are keyed by their resolved path, textures built
 * from an Image by the key given. Purging relies on that single reference: a count of 1 means that
 * only the cache still holds the texture.
 */
#include "engine/TextureCache.h"

#include "engine/FileUtils.h"
#include "engine/FontCache.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"

namespace engine {

void purgeEngineCaches() {
  // Frames hold their textures, so they go first.
  SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
  // Releasing the frames can bring a texture's count down to 1, which is what this pass looks for.
  TextureCache::getInstance()->removeUnusedTextures();
  FontCache::getInstance()->purge();
}

TextureCache* TextureCache::getInstance() {
  static TextureCache* cache = new TextureCache;
  return cache;
}

// Falls back to the name itself when it resolves to no file, so a lookup still has a key to try.
std::string TextureCache::keyFor(const std::string& name) const {
  std::string full = FileUtils::getInstance()->fullPathForFilename(name);
  return full.empty() ? name : full;
}

Texture2D* TextureCache::addImage(const std::string& name) {
  if (name.empty()) return nullptr;
  std::string key = keyFor(name);
  auto it = m_textures.find(key);
  if (it != m_textures.end()) return it->second;
  FileUtils::Bytes bytes;
  if (!FileUtils::getInstance()->getFileData(key, bytes)) {
    logTag("TextureCache", "cannot load picture %s", name.c_str());
    return nullptr;
  }
  auto* texture = new Texture2D;
  texture->setKey(key);
  // A whole PNG is decoded when first drawn; anything else (JPEG, or a PNG
  // the header check refuses) is decoded now, so a bad file fails here.
  if (!texture->initWithPngFile(std::move(bytes))) {
    Image image;
    if (!image.initWithImageData(bytes.data(), bytes.size())) {
      logTag("TextureCache", "cannot load picture %s", name.c_str());
      texture->release();
      return nullptr;
    }
    texture->initWithImage(&image);
  }
  m_textures[key] = texture;
  return texture;
}

Texture2D* TextureCache::addUIImage(const Image* image, const std::string& key) {
  if (!image) return nullptr;
  auto it = m_textures.find(key);
  if (!key.empty() && it != m_textures.end()) return it->second;
  auto* texture = new Texture2D;
  if (!texture->initWithImage(image)) {
    texture->release();
    return nullptr;
  }
  texture->setKey(key);
  // Without a key nothing could find the texture again, so it stays out of the map and lives only
  // as long as the autorelease pool or a caller's retain keeps it.
  if (key.empty()) return static_cast<Texture2D*>(texture->autorelease());
  m_textures[key] = texture;
  return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& name) const {
  auto it = m_textures.find(keyFor(name));
  // addUIImage stores its keys unresolved, so a name that also resolves to a file is tried again
  // as given.
  if (it == m_textures.end()) it = m_textures.find(name);
  return it == m_textures.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(Texture2D* texture) {
  for (auto it = m_textures.begin(); it != m_textures.end(); ++it) {
    if (it->second == texture) {
      it->second->release();
      m_textures.erase(it);
      return;
    }
  }
}

void TextureCache::removeTextureForKey(const std::string& name) {
  if (Texture2D* t = textureForKey(name)) removeTexture(t);
}

void TextureCache::removeUnusedTextures() {
  for (auto it = m_textures.begin(); it != m_textures.end();) {
    if (it->second->getReferenceCount() == 1) {
      it->second->release();
      // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
      it = m_textures.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::removeAllTextures() {
  for (auto& kv : m_textures) kv.second->release();
  m_textures.clear();
}

size_t TextureCache::getTotalBytes() const {
  size_t total = 0;
  for (auto& kv : m_textures) total += kv.second->getMemoryBytes();
  return total;
}

}  // namespace engine
