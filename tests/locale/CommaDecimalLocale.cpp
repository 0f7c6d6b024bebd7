/*
 * Switches the process to a comma-decimal locale, compiling one into a temporary folder when
 * setlocale cannot find it. Call prepare() first, then enter() and leave() as needed, and
 * release() last. The folder path is shared state: while it is empty, release() has nothing to
 * remove.
 */
#include "CommaDecimalLocale.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace zr::test {

namespace {

constexpr const char* kName = "de_DE.UTF-8";
std::filesystem::path g_compiled;

// Probes by switching, then goes back to "C" either way, so prepare() never leaves the comma
// locale active.
bool available() {
  bool ok = std::setlocale(LC_ALL, kName) != nullptr;
  std::setlocale(LC_ALL, "C");
  return ok;
}

}  // namespace

const char* CommaDecimalLocale::name() { return kName; }

bool CommaDecimalLocale::prepare(std::string* error) {
  if (available()) return true;
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = ".";
  std::string pattern = (base / "zr-locale-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern then holds the real folder name.
  if (!mkdtemp(pattern.data())) {
    *error = "no temporary folder for the locale";
    return false;
  }
  g_compiled = pattern;
  std::string command = "localedef -i de_DE -f UTF-8 '" + (g_compiled / kName).string() + "' >/dev/null 2>&1";
  // localedef warns on some sources and still writes a usable locale.
  std::system(command.c_str());
  // Must come before the second probe, as setlocale finds the compiled locale through LOCPATH.
  setenv("LOCPATH", g_compiled.c_str(), 1);
  if (available()) return true;
  *error = std::string("cannot make ") + kName + " (localedef and the locales sources are needed)";
  return false;
}

bool CommaDecimalLocale::enter() { return std::setlocale(LC_ALL, kName) != nullptr; }

void CommaDecimalLocale::leave() { std::setlocale(LC_ALL, "C"); }

void CommaDecimalLocale::release() {
  leave();
  if (g_compiled.empty()) return;
  unsetenv("LOCPATH");
  std::error_code ec;
  std::filesystem::remove_all(g_compiled, ec);
  g_compiled.clear();
}

}  // namespace zr::test
