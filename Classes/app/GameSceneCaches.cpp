// The game scene's caches and configuration: the memory purge, the texture
// limit checked after every switch, the three configuration plists, the
// reload after a resource update and the cache folders made at launch.
#include <cstdint>

#include "animation/ZRCharactorManager.h"
#include "app/AppInfo.h"
#include "app/BaseLayer.h"
#include "app/GameScene.h"
#include "app/ScreenshotUtil.h"
#include "app/util/DirectoryHelper.h"
#include "app/util/LocalizationUtil.h"
#include "data/config/ConfigManager.h"
#include "data/model/GameData.h"
#include "data/model/MapData.h"
#include "data/model/OSAActDatas.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PlistReader.h"
#include "engine/String.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

using namespace engine;

namespace {
constexpr const char* kTag = "GameScene";
constexpr const char* kTouchConfigFile = "configs/msgconfig_touch.plist";
constexpr const char* kTextureFormatFile = "configs/textureformat.plist";
constexpr const char* kCommonConfigFile = "configs/common.plist";

// Keeps what is on screen (has a parent); everything else is cleaned up
// and dropped with the old dictionary.
Dictionary* keepOnScreen(Dictionary* cache) {
  Dictionary* kept = Dictionary::create();
  kept->retain();
  for (const DictElement& e : cache->elements()) {
    auto* node = dynamic_cast<Node*>(e.object);
    if (node && node->getParent()) {
      if (cache->keyType() == Dictionary::KeyType::Int) {
        kept->setObject(node, e.intKey);
      } else {
        kept->setObject(node, e.strKey);
      }
    } else if (node) {
      node->cleanup();
    }
  }
  cache->release();
  return kept;
}

Dictionary* readConfig(const char* file) {
  FileUtils::Bytes data;
  if (!FileUtils::getInstance()->getDescrambledFileData(file, data) || data.empty()) {
    engine::logTag(kTag, "no configuration %s", file);
    return nullptr;
  }
  Dictionary* dict = PlistReader::newDictionaryFromBuffer(data.data(), data.size());
  if (!dict) engine::logTag(kTag, "configuration %s is not a plist dictionary", file);
  return dict;
}
}  // namespace

void GameScene::clearCachedData() {
  m_popUpCache = keepOnScreen(m_popUpCache);
  m_layerCache = keepOnScreen(m_layerCache);
  // Templates are never on screen: all of them go.
  m_widgetTemplates->release();
  m_widgetTemplates = Dictionary::create();
  m_widgetTemplates->retain();
  zr::animation::ZRCharactorManager::SharedCharactorManager()->clearCacheData();
  Director::getInstance()->purgeCachedData();
}

int GameScene::textureLimitMiB(int deviceMemoryMiB) {
  if (deviceMemoryMiB <= 0) return 90;
  if (deviceMemoryMiB < 768) return 40;
  if (deviceMemoryMiB < 1024) return 90;
  if (deviceMemoryMiB < 2048) return 140;
  return 150;
}

void GameScene::clearUselessTextureIfNeed() {
  const uint64_t bytes = TextureCache::getInstance()->getTotalBytes();
  const uint64_t mib = bytes >> 20;
  if (mib >= static_cast<uint64_t>(textureLimitMiB(AppInfo::getInstance()->getDeviceMemory()))) {
    m_memoryWarning = true;
  }
}

void GameScene::loadConfigs() {
  if (Dictionary* touch = readConfig(kTouchConfigFile)) {
    safeRelease(m_touchConfig);
    m_touchConfig = touch;
  }
  if (Dictionary* formats = readConfig(kTextureFormatFile)) {
    // Every picture loads as RGBA in this engine; the formats are read so a
    // damaged file is reported, and let go.
    formats->release();
  }
  if (Dictionary* common = readConfig(kCommonConfigFile)) {
    safeRelease(m_commonConfig);
    m_commonConfig = common;
    // "app_icon_url" goes to the SDK client, which is built with the
    // publisher SDK bridge.
  }
}

void GameScene::reloadBasicData() {
  LocalizationUtil::getInstance()->reloadData();
  ConfigManager::getInstance()->reloadData();
  loadConfigs();
  GetGameData()->getMapData()->initDetailData();
  GetGameData()->getOpenServerActs()->reset();
}

void GameScene::createAllCacheFolders() {
  const std::string root = FileUtils::getInstance()->getWritablePath();
  for (const char* folder : {"assist_cache/", "user_setting/", "friends_data/", "pylk_cache/"}) {
    const std::string path = root + folder;
    if (!DirectoryHelper::createDirectory(path.c_str())) engine::logTag(kTag, "could not create %s", path.c_str());
  }
  ScreenshotUtil::makeSureFolderExist();
}
