// DirectoryHelper: folder creation and removal for the caches under the
// writable path, and folder creation on external storage through Java.
#pragma once

class DirectoryHelper {
 public:
  // Deeper trees are not removed: the cache folders are a few levels deep,
  // and the bound keeps a hostile tree from exhausting descriptors.
  static constexpr int kMaxRemoveDepth = 64;

  // Mode 0755 less the process umask (which is left alone); true when the
  // folder was made or a folder already stands there.
  static bool createDirectory(const char* path);
  // Asks the Java side (AppUtil.createFolderOnSDCard); false without it.
  static bool createDirectoryOnSDCard(const char* name);
  // Removes the folder and everything in it. Symbolic links are removed as
  // links, never followed, and a path that is itself a link is not touched.
  // True when the folder is gone.
  static bool removeDirectoryRecursive(const char* path);
};
