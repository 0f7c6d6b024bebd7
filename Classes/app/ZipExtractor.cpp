/*
 * Walks the archive's entries in stored order, and for each one checks the name, then the
 * announced size, then creates the folder or streams the file out in chunks. One running byte
 * total is shared by the whole extraction: the loop compares it with announced sizes, and the
 * chunk writer raises it by what really came out. The first failure sets the error text and ends
 * the walk, and the archive handle is closed on that path as well.
 */
#include "app/ZipExtractor.h"

#include <unzip.h>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

// Splits the name at each "/" and refuses a part that is exactly "..": "a/../b" gives "a", "..",
// "b" and fails, while "a..b" is one part and passes. A trailing slash, as in "a/", yields an
// empty last part, which is allowed because it marks a folder.
bool ZipExtractor::isSafeEntryName(const std::string& name) {
  if (name.empty() || name.size() > kMaxNameBytes || name[0] == '/') return false;
  if (name.find('\\') != std::string::npos || name.find('\0') != std::string::npos) return false;
  if (name.size() >= 2 && name[1] == ':') return false;  // a drive letter
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    const std::string part = name.substr(start, end - start);
    if (part == "..") return false;
    start = end + 1;
  }
  return true;
}

namespace {

// Needs the entry already opened in zip, and leaves closing it to the caller. The total comes in
// by reference so that it carries over from entry to entry.
bool writeEntry(unzFile zip, const std::string& path, uint64_t& total, uint64_t maxTotal, std::string& error) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) {
    error = "cannot create " + path;
    return false;
  }
  std::vector<char> buffer(ZipExtractor::kChunkBytes);
  bool ok = true;
  for (;;) {
    const int n = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()));
    if (n == 0) break;
    if (n < 0) {
      error = "read error in " + path;
      ok = false;
      break;
    }
    // Counted before the write, so the chunk that crosses the bound is not handed to the file.
    total += static_cast<uint64_t>(n);
    if (total > maxTotal) {
      error = "the package unpacks past its size bound";
      ok = false;
      break;
    }
    if (std::fwrite(buffer.data(), 1, static_cast<size_t>(n), out) != static_cast<size_t>(n)) {
      error = "cannot write " + path;
      ok = false;
      break;
    }
  }
  // Closing flushes buffered data, so a full disk may show up here first. Testing ok second closes
  // the file in every case and keeps an earlier error message.
  if (std::fclose(out) != 0 && ok) {
    error = "cannot write " + path;
    ok = false;
  }
  return ok;
}

}  // namespace

bool ZipExtractor::extractAll(const std::string& zipPath, const std::string& folder, std::string& error,
                              uint64_t maxTotalBytes) {
  unzFile zip = unzOpen64(zipPath.c_str());
  if (!zip) {
    error = "not a ZIP archive: " + zipPath;
    return false;
  }
  std::string base = folder;
  if (!base.empty() && base.back() != '/') base += '/';
  uint64_t total = 0;
  unsigned entries = 0;
  bool ok = true;
  int rc = unzGoToFirstFile(zip);
  while (ok && rc == UNZ_OK) {
    if (++entries > kMaxEntries) {
      error = "too many entries";
      ok = false;
      break;
    }
    unz_file_info64 info{};
    // The name buffer has one byte more than the longest accepted name. A longer name would be cut
    // off here, but size_filename still gives its full length and gets it refused.
    char name[kMaxNameBytes + 1] = {};
    if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
        info.size_filename > kMaxNameBytes) {
      error = "entry information unreadable";
      ok = false;
      break;
    }
    // Built from the stated length rather than up to the first NUL, so that a NUL inside the name
    // survives to be refused by the name check.
    const std::string entry(name, info.size_filename);
    if (!isSafeEntryName(entry)) {
      error = "refused entry name " + entry;
      ok = false;
      break;
    }
    // Refuses early, before anything of this entry is written: with 500 MiB out and a 512 MiB
    // bound, an announced 20 MiB fails. Testing the size alone first keeps a huge announced value
    // from wrapping the sum.
    if (info.uncompressed_size > maxTotalBytes || total + info.uncompressed_size > maxTotalBytes) {
      error = "the package announces more than its size bound";
      ok = false;
      break;
    }
    const std::string path = base + entry;
    std::error_code ec;
    // back() needs a non-empty name, which the name check has ensured.
    if (entry.back() == '/') {
      fs::create_directories(path, ec);
      if (ec) {
        error = "cannot create the folder " + path;
        ok = false;
      }
    } else {
      // An archive may list a file without an entry for its folder, so the parents are made here
      // too.
      fs::create_directories(fs::path(path).parent_path(), ec);
      if (ec || unzOpenCurrentFile(zip) != UNZ_OK) {
        error = "cannot open entry " + entry;
        ok = false;
        break;
      }
      // The close below stands left of the ok test, so the entry is closed even after a failed
      // write, and the message from writeEntry is kept.
      ok = writeEntry(zip, path, total, maxTotalBytes, error);
      // The CRC is checked on close: a damaged entry fails here.
      if (unzCloseCurrentFile(zip) != UNZ_OK && ok) {
        error = "entry " + entry + " is damaged";
        ok = false;
      }
    }
    if (ok) rc = unzGoToNextFile(zip);
  }
  // The loop also ends when moving to an entry fails; the end-of-list code alone means that all
  // were visited.
  if (ok && rc != UNZ_END_OF_LIST_OF_FILE) {
    error = "the next entry could not be reached";
    ok = false;
  }
  unzClose(zip);
  return ok;
}
