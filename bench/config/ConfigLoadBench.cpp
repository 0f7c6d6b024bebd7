// Table loading at scale: the 39 sample tables, each repeated with fresh keys
// until the set holds over 50,000 rows, ciphered with the message key and
// loaded through the Java cipher as on a phone.
//   BM_ReadAndDecipher  the raw file reads and the decipher step alone
//   BM_ParseOnly        parsing and indexing already deciphered texts
//   BM_LocaliseOnly     the localisation pass over the loaded tables
//   BM_ReloadAll        ConfigManager::reloadData, the whole pipeline
// Goal: parsing adds no more than the read and decipher cost, that is
// BM_ReloadAll stays below twice BM_ReadAndDecipher.
#include <benchmark/benchmark.h>
#include <jni.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/config/AllConfigs.h"
#include "engine/FileUtils.h"
#include "engine/JniHelper.h"
#include "engine/Log.h"
#include "network/AES256Cryptor.h"

namespace {

const int kCopies = 70;

std::string g_dir;
std::vector<std::string> g_plainTexts(kCfgTypeCount);
long g_totalRows = 0;

std::string readSource(const std::string& file) {
  std::ifstream in(std::string(ZR_SOURCE_DIR) + "/assets/tables/" + file.substr(0, file.size() - 4) + ".txt");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every row again kCopies times, its first column shifted so that keyed tables keep all copies.
std::string scaleUp(const std::string& text) {
  std::string out;
  std::istringstream lines(text);
  std::vector<std::string> rows;
  for (std::string row; std::getline(lines, row);) {
    if (!row.empty()) rows.push_back(row);
  }
  for (int copy = 0; copy < kCopies; ++copy) {
    for (const std::string& row : rows) {
      const size_t comma = row.find(',');
      const long key = std::atol(row.substr(0, comma).c_str());
      out += std::to_string(key + 1000000L * copy) + row.substr(comma) + "\n";
    }
  }
  return out;
}

bool prepareTables() {
  char pattern[] = "/tmp/zr-config-bench-XXXXXX";
  if (!mkdtemp(pattern)) return false;
  g_dir = pattern;
  auto* files = engine::FileUtils::getInstance();
  files->createDirectory(g_dir + "/dat");
  for (int slot = 0; slot < kCfgTypeCount; ++slot) {
    const std::string name = ConfigManager::fileNameOf(static_cast<CfgType>(slot));
    g_plainTexts[slot] = scaleUp(readSource(name));
    unsigned length = 0;
    unsigned char* ciphered = AES256Cryptor::encrypt(g_plainTexts[slot].data(),
                                                     static_cast<unsigned>(g_plainTexts[slot].size()), length);
    if (!ciphered) return false;
    files->writeFileAtomically(g_dir + "/dat/" + name, ciphered, length);
    std::free(ciphered);
  }
  files->setSearchPaths({g_dir});
  // Count what the tables hold, not the lines written: shifted keys take some copies out of
  // a table's accepted range (shop goods), and the billboard keeps texts instead of rows.
  ConfigManager* manager = ConfigManager::getInstance();
  manager->reloadData();
  if (manager->getFailedLoadCount() != 0) return false;
  g_totalRows = static_cast<long>(GetBillBoardConfig()->getTexts().size());
  for (int slot = 0; slot < kCfgTypeCount; ++slot) g_totalRows += manager->getConfig(static_cast<CfgType>(slot))->numOfRow();
  return true;
}

void BM_ReadAndDecipher(benchmark::State& state) {
  auto* files = engine::FileUtils::getInstance();
  size_t bytes = 0;
  for (auto _ : state) {
    for (int slot = 0; slot < kCfgTypeCount; ++slot) {
      engine::FileUtils::Bytes plain;
      files->getDecipheredFileData(std::string("dat/") + ConfigManager::fileNameOf(static_cast<CfgType>(slot)), plain);
      bytes += plain.size();
      benchmark::DoNotOptimize(plain.data());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
  state.counters["rows/s"] = benchmark::Counter(static_cast<double>(g_totalRows), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ParseOnly(benchmark::State& state) {
  ConfigManager* manager = ConfigManager::getInstance();
  for (auto _ : state) {
    for (int slot = 0; slot < kCfgTypeCount; ++slot) {
      DataBaseReader* table = manager->getConfig(static_cast<CfgType>(slot));
      table->reset();
      table->initWithString(g_plainTexts[slot]);
      table->loadDBFromLocal();
    }
  }
  state.counters["rows/s"] = benchmark::Counter(static_cast<double>(g_totalRows), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_LocaliseOnly(benchmark::State& state) {
  ConfigManager* manager = ConfigManager::getInstance();
  for (auto _ : state) {
    for (int slot = 0; slot < kCfgTypeCount; ++slot) manager->getConfig(static_cast<CfgType>(slot))->updateLocalizedStrings();
  }
}

void BM_ReloadAll(benchmark::State& state) {
  ConfigManager* manager = ConfigManager::getInstance();
  for (auto _ : state) manager->reloadData();
  if (manager->getFailedLoadCount() != 0) state.SkipWithError("a table failed to load");
  state.counters["rows"] = static_cast<double>(g_totalRows);
  state.counters["rows/s"] = benchmark::Counter(static_cast<double>(g_totalRows), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_ReadAndDecipher)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LocaliseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReloadAll)->Unit(benchmark::kMillisecond);

bool startJava() {
  std::string classPath = std::string("-Djava.class.path=") + ZR_JAR_PATH;
  JavaVMOption options[2];
  options[0].optionString = const_cast<char*>(classPath.c_str());
  options[1].optionString = const_cast<char*>("-Xrs");
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_6;
  args.nOptions = 2;
  args.options = options;
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) return false;
  jclass system = env->FindClass("java/lang/System");
  jmethodID load = env->GetStaticMethodID(system, "load", "(Ljava/lang/String;)V");
  jstring path = env->NewStringUTF(ZR_LIBGAME_PATH);
  env->CallStaticVoidMethod(system, load, path);
  const bool ok = !env->ExceptionCheck();
  env->ExceptionClear();
  env->DeleteLocalRef(path);
  env->DeleteLocalRef(system);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!startJava()) {
    std::fprintf(stderr, "config_bench: could not start Java with the game library\n");
    return 2;
  }
  engine::setLogEnabled(false);
  AES256Cryptor::initialize(ZR_MESSAGE_KEY);
  DataBaseReader::installDecipherHook();
  if (!prepareTables()) {
    std::fprintf(stderr, "config_bench: could not prepare the scaled-up tables\n");
    return 2;
  }
  std::fprintf(stderr, "config_bench: %ld rows in %d tables\n", g_totalRows, static_cast<int>(kCfgTypeCount));
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (int slot = 0; slot < kCfgTypeCount; ++slot) {
    std::remove((g_dir + "/dat/" + ConfigManager::fileNameOf(static_cast<CfgType>(slot))).c_str());
  }
  rmdir((g_dir + "/dat").c_str());
  rmdir(g_dir.c_str());
  return 0;
}
