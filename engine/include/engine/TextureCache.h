// TextureCache: textures by the full path of their picture, loaded once.
// The memory total is what the game checks against its limit after every
// screen switch; removing unused textures drops those only the cache holds.
#pragma once
#include <map>
#include <string>

namespace engine {

class Image;
class Texture2D;

class TextureCache {
 public:
  static TextureCache* getInstance();

  // Null (and logged) when the picture is missing or cannot be decoded.
  Texture2D* addImage(const std::string& name);
  // A texture made from a decoded image, cached under the key.
  Texture2D* addUIImage(const Image* image, const std::string& key);
  Texture2D* textureForKey(const std::string& name) const;
  void removeTexture(Texture2D* texture);
  void removeTextureForKey(const std::string& name);
  void removeUnusedTextures();
  void removeAllTextures();

  size_t getTextureCount() const { return m_textures.size(); }
  // Sum over cached textures of bits per pixel x width x height / 8.
  size_t getTotalBytes() const;

 private:
  std::string keyFor(const std::string& name) const;
  std::map<std::string, Texture2D*> m_textures;
};

}  // namespace engine
