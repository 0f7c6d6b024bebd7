// ZipExtractor: unpacks a downloaded ZIP package into a folder, refusing
// what could write outside it or fill the disk: entry names that are
// absolute, climb with "..", hold a backslash or a NUL; more than a bounded
// number of entries or of bytes in all (counted as written, not as the
// archive announces). A damaged entry (bad CRC, short data) fails the whole.
#pragma once
#include <cstdint>
#include <string>

class ZipExtractor {
 public:
  static constexpr uint64_t kMaxTotalBytes = 512ull << 20;
  static constexpr unsigned kMaxEntries = 65535;
  static constexpr size_t kMaxNameBytes = 1024;
  static constexpr size_t kChunkBytes = 8192;

  static bool isSafeEntryName(const std::string& name);
  // False with a message in error at the first refusal; what was written
  // before it stays in folder (callers unpack into a staging folder).
  static bool extractAll(const std::string& zipPath, const std::string& folder, std::string& error,
                         uint64_t maxTotalBytes = kMaxTotalBytes);
};
