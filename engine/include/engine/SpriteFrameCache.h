// SpriteFrameCache: sprite frames by name, filled from sprite-sheet plists
// (the "frames" and "metadata" dictionaries of formats 0 to 3) or one by one.
#pragma once
#include <map>
#include <set>
#include <string>

namespace engine {

class Dictionary;
class SpriteFrame;
class Texture2D;

class SpriteFrameCache {
 public:
  static SpriteFrameCache* getInstance();

  // The texture is the plist's "textureFileName" (next to the plist) or, when
  // absent, the plist's name with ".png". False when the plist or its
  // texture cannot be read; a plist already loaded is not read again.
  bool addSpriteFramesWithFile(const std::string& plist);
  bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
  // Adds the frames of a parsed sheet; returns how many were added.
  int addSpriteFramesWithDictionary(const Dictionary* sheet, Texture2D* texture);
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  // Null when there is no frame of that name.
  SpriteFrame* spriteFrameByName(const std::string& name) const;
  void removeSpriteFrameByName(const std::string& name);
  void removeSpriteFramesFromFile(const std::string& plist);
  void removeUnusedSpriteFrames();
  void removeSpriteFrames();
  size_t getFrameCount() const { return m_frames.size(); }

 private:
  std::map<std::string, SpriteFrame*> m_frames;
  std::map<std::string, std::set<std::string>> m_framesByFile;
  std::set<std::string> m_loadedFiles;
};

}  // namespace engine
