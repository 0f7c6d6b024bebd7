#include "DeviceFacts.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

namespace host {

namespace {

// Java's String.trim: every character up to the space off both ends.
std::string trimmed(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
  return text.substr(begin, end - begin);
}

bool printableAscii(const std::string& text) {
  for (char c : text) {
    if (c < ' ' || c > '~') return false;
  }
  return true;
}

// Reads the file a block at a time until done says it has what it needs (or
// the file ends); false when it cannot be opened or read.
template <typename Done>
bool readUntil(const char* path, std::string& text, Done done) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char block[4096];
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n < 0) ok = false;
    if (n <= 0) break;
    text.append(block, static_cast<size_t>(n));
    if (done(text)) break;
  }
  ::close(fd);
  return ok;
}

// The file's first line, trimmed; empty when unreadable.
std::string firstLine(const char* path) {
  std::string text;
  if (!readUntil(path, text, [](const std::string& t) { return t.find('\n') != std::string::npos; })) return {};
  return trimmed(text.substr(0, text.find('\n')));
}

// The value of the first "key : value" line of a /proc file, read only up to
// that line (the kernel writes /proc/cpuinfo's cores as a read reaches them).
bool procValue(const char* path, const std::string& key, std::string& value) {
  bool found = false;
  size_t start = 0;
  std::string text;
  auto look = [&](const std::string& line) {
    const size_t colon = line.find(':');
    if (colon == 0 || colon == std::string::npos || trimmed(line.substr(0, colon)) != key) return false;
    value = trimmed(line.substr(colon + 1));
    return found = true;
  };
  const bool read = readUntil(path, text, [&](const std::string& t) {
    for (size_t end; (end = t.find('\n', start)) != std::string::npos; start = end + 1) {
      if (look(t.substr(start, end - start))) return true;
    }
    return false;
  });
  if (!read) return false;
  if (!found && start < text.size()) look(text.substr(start));
  return found;
}

bool isHexId(const std::string& id) {
  if (id.size() < 8) return false;
  for (char c : id) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> deviceFactProperties() {
  std::vector<std::string> facts;
  auto add = [&facts](const char* key, const std::string& value) {
    if (printableAscii(value)) facts.push_back(std::string(key) + "=" + value);
  };
  if (std::string id = firstLine("/etc/machine-id"); isHexId(id)) add("zr.device.id", id);
  // Empty when the machine has none (no DMI in a container or a VM), so the
  // stand-in need not find out through a failed open.
  add("zr.device.name", firstLine("/sys/class/dmi/id/product_name"));
  if (std::string total; procValue("/proc/meminfo", "MemTotal", total)) {
    std::string digits;
    for (char c : total) {
      if (c >= '0' && c <= '9') digits += c;
    }
    // Past 18 digits the stand-in's own reading overflows and answers 0.
    if (!digits.empty() && digits.size() <= 18) {
      const long long megabytes = std::stoll(digits) / 1024;
      // The stand-in's int: larger totals are left to its own reading.
      if (megabytes <= INT32_MAX) add("zr.device.memory", std::to_string(megabytes));
    }
  }
  if (std::string model; procValue("/proc/cpuinfo", "model name", model)) add("zr.cpu.model", model);
  return facts;
}

}  // namespace host
