// ZRCharactorManager: the process-wide keeper of characters: loads them by id
// (binary or XML by extension), caches and builds them, loads the sprite
// sheets they name under "animation/", makes instances, and pools the play
// statuses and texture atlases that instances use frame after frame.
#pragma once
#include <set>
#include <string>

#include "engine/Ref.h"

namespace engine {
class Dictionary;
class Node;
class SpriteFrameCache;
class String;
class TextureAtlas;
}

namespace zr::animation {

class ZRAnimaStatus;
class ZRAnimBuildVisitor;
class ZRAnimRenderVisitor;
class ZRCharaInst;
class ZRCharactor;
class ZRCharactorBinParser;
class ZRCharactorXmlParser;
class ZRLayerStatus;
class ZRStack;

class ZRCharactorManager : public engine::Ref {
 public:
  static ZRCharactorManager* SharedCharactorManager();
  static void purgeCharactorManager();
  // The manager when one exists, without making one (destructors use it).
  static ZRCharactorManager* peekCharactorManager();

  ~ZRCharactorManager() override;

  virtual ZRAnimBuildVisitor* getBuilder() const { return m_builder; }
  virtual ZRAnimRenderVisitor* getRender() const { return m_render; }
  virtual const std::string& getAniFilePath() const { return m_aniFilePath; }
  virtual void setAniFilePath(const std::string& path) { m_aniFilePath = path; }
  virtual bool getHD() const { return m_HD; }
  virtual void setHD(bool hd) { m_HD = hd; }

  void loadCharactorForId(const std::string& id, const std::string& path);
  // Autoreleased; null when the character cannot be loaded.
  ZRCharaInst* createInstanceOfId(const std::string& id, engine::Node* parent);
  ZRCharactor* getCharactorById(const std::string& id) const;
  void removeCharactorForId(const std::string& id);
  void removeAllCharactor();
  void removeUnusedCharactor();
  void destroyCharactorForId(const std::string& id);

  // A name that climbs out of "animation/" (an absolute path, "..") loads nothing.
  void loadPlist(engine::String* name);
  void removePlist(engine::String* name);
  bool isPlistLoaded(const std::string& name) const { return m_loadedPlists.count(name) != 0; }
  // Empties the pools and drops unheld characters; the sheets are read again
  // on the next load, as the engine's caches are purged alongside.
  void clearCacheData();

  engine::TextureAtlas* allocAtlas();
  void freeAtlas(engine::Ref* atlas);
  ZRLayerStatus* requestLS();
  void recycleLS(ZRLayerStatus* status);
  ZRAnimaStatus* requestAS();
  void recycleAS(ZRAnimaStatus* status);
  size_t getAtlasPoolCount() const;

  engine::SpriteFrameCache* getSpriteFrameCache() const;
  void destroyInstance(ZRCharaInst* instance);
  void destroyLater(engine::Ref* object) {}

 private:
  ZRCharactorManager();
  std::string plistPath(const std::string& bareName) const;

  engine::Dictionary* m_charactors;
  ZRCharactorXmlParser* m_xmlParser;
  ZRCharactorBinParser* m_binParser;
  ZRStack* m_atlasPool;
  ZRStack* m_layerStatusPool;
  ZRStack* m_animaStatusPool;
  std::set<std::string> m_loadedPlists;
  ZRAnimBuildVisitor* m_builder;
  ZRAnimRenderVisitor* m_render;
  std::string m_aniFilePath;
  bool m_HD = false;
};

}  // namespace zr::animation
