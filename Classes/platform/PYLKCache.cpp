/*
 * Builds the file names of the icon cache; the open id goes into them unchanged, so PYLKManager
 * checks it with isSafeName before using a path.
 */
#include "platform/PYLKCache.h"

#include "engine/FileUtils.h"

std::string PYLKCache::getPath() { return engine::FileUtils::getInstance()->getWritablePath() + "pylk_cache/"; }
std::string PYLKCache::rawIconPath(const std::string& openId) { return getPath() + openId + ".pylkrawimg"; }
std::string PYLKCache::iconPath(const std::string& openId) { return getPath() + openId + ".pylkimg"; }
std::string PYLKCache::stampPath(const std::string& openId) { return getPath() + openId; }

bool PYLKCache::isSafeName(const std::string& openId) {
  if (openId.empty() || openId == "." || openId == "..") return false;
  // Two dots anywhere are refused, so "a..b" fails while "a.b" passes.
  if (openId.find("..") != std::string::npos) return false;
  for (char c : openId) {
    if (c == '/' || c == '\\' || c == '\0') return false;
  }
  return true;
}
