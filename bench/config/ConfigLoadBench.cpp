// Table loading at scale: the 39 sample tables, each repeated with fresh keys
// until the set holds over 50,000 rows, ciphered with the message key and
// loaded through the Java cipher as on a phone.
//   BM_ReadAndDecipher  the raw file reads and the decipher step alone
//   BM_ParseOnly        parsing and indexing the deciphered texts in place, as a load does
//   BM_ParseCopying     the same from a caller's text, every kept text copied
//   BM_LocaliseOnly     the localisation pass over the loaded tables
//   BM_ReloadAll        ConfigManager::reloadData, the whole pipeline, as the launch runs it:
//                       the parse on a second thread beside the read and decipher
//   BM_ReloadOneThread  the same on the calling thread alone
//   BM_JniDecipher      the Java cipher alone on the ciphered bytes in memory
//   BM_NativeDecipher   the same bytes through OpenSSL's AES-256-GCM, the peer
// Before any of these, the unscaled sample set is loaded once with the JVM's
// cipher still cold: the cold load at launch. Every figure runs after the JVM
// is warmed by the repetitions before it. The lines at the end put each
// figure beside its limit: a warm parse and each whole reload within twice
// the warm read and decipher, the JNI decipher within 1.3 times the native
// one, the cold load under 15 ms. The two-thread reload gains only with two
// cores to run on (taskset -c 9,10); the line says how many there were.
// With --parse-rounds=N no JVM is started: the scaled texts are parsed,
// indexed and localised N times, a fixed workload to count instructions of
// under callgrind.
#include <benchmark/benchmark.h>
#include <jni.h>
#include <link.h>
#include <sched.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <chrono>
#include <map>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/util/LocalizationUtil.h"
#include "data/config/AllConfigs.h"
#include "engine/Dictionary.h"
#include "engine/FileUtils.h"
#include "engine/JniHelper.h"
#include "engine/Log.h"
#include "engine/PlistReader.h"
#include "network/AES256Cryptor.h"

namespace {

const int kCopies = 70;

std::string g_dir;
std::vector<std::string> g_plainTexts(kCfgTypeCount);
std::vector<std::string> g_ciphered(kCfgTypeCount);
long g_totalRows = 0;
double g_coldLoadMs = -1;
// Seconds per iteration of each benchmark, for the goal lines.
std::map<std::string, double> g_seconds;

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

// The game's own text table, as the launch loads it before the tables, so
// that localisation looks each key up (the copied rows' keys find no text).
bool loadTextTable() {
  std::ifstream in(std::string(ZR_SOURCE_DIR) + "/assets/" + LocalizationUtil::kFileName, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  engine::Dictionary* table = engine::PlistReader::newDictionaryFromBuffer(text.data(), text.size());
  if (!table) return false;
  LocalizationUtil::getInstance()->setTable(table);
  table->release();
  return LocalizationUtil::getInstance()->count() > 0;
}

// The message cipher's format: a 12-byte IV, the ciphertext, a 16-byte tag.
constexpr int kIvBytes = 12;
constexpr int kTagBytes = 16;

bool nativeGcm(bool encrypt, const unsigned char* iv, const unsigned char* in, int length, unsigned char* out,
               unsigned char* tag) {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  if (!ctx) return false;
  const auto* key = reinterpret_cast<const unsigned char*>(ZR_MESSAGE_KEY);
  int n = 0;
  bool ok = EVP_CipherInit_ex(ctx, EVP_aes_256_gcm(), nullptr, key, iv, encrypt ? 1 : 0) == 1;
  ok = ok && EVP_CipherUpdate(ctx, out, &n, in, length) == 1;
  if (ok && !encrypt) ok = EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, kTagBytes, tag) == 1;
  ok = ok && EVP_CipherFinal_ex(ctx, out + n, &n) == 1;
  if (ok && encrypt) ok = EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, kTagBytes, tag) == 1;
  EVP_CIPHER_CTX_free(ctx);
  return ok;
}

// Deciphers one ciphered table natively into out (resized to the plain size).
bool nativeDecipher(const std::string& ciphered, std::vector<unsigned char>& out) {
  if (ciphered.size() < kIvBytes + kTagBytes) return false;
  const auto* bytes = reinterpret_cast<const unsigned char*>(ciphered.data());
  const int length = static_cast<int>(ciphered.size()) - kIvBytes - kTagBytes;
  out.resize(static_cast<size_t>(length));
  unsigned char tag[kTagBytes];
  std::memcpy(tag, bytes + kIvBytes + length, kTagBytes);
  return nativeGcm(false, bytes, bytes + kIvBytes, length, out.data(), tag);
}

// The sample set as shipped, ciphered natively so that the JVM's cipher is
// still cold, then loaded once: the load at launch.
bool measureColdLoad() {
  char pattern[] = "/tmp/zr-config-cold-XXXXXX";
  if (!mkdtemp(pattern)) return false;
  const std::string dir = pattern;
  auto* files = engine::FileUtils::getInstance();
  files->createDirectory(dir + "/dat");
  std::vector<std::string> written;
  for (int slot = 0; slot < kCfgTypeCount; ++slot) {
    const std::string name = ConfigManager::fileNameOf(static_cast<CfgType>(slot));
    const std::string plain = readSource(name);
    std::string out(kIvBytes + plain.size() + kTagBytes, '\0');
    auto* o = reinterpret_cast<unsigned char*>(&out[0]);
    for (int i = 0; i < kIvBytes; ++i) o[i] = static_cast<unsigned char>(slot * 31 + i);
    if (!nativeGcm(true, o, reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size()),
                   o + kIvBytes, o + kIvBytes + plain.size()))
      return false;
    written.push_back(dir + "/dat/" + name);
    files->writeFileAtomically(written.back(), out.data(), out.size());
  }
  files->setSearchPaths({dir});
  auto start = std::chrono::steady_clock::now();
  ConfigManager::getInstance()->reloadData();
  g_coldLoadMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  bool ok = ConfigManager::getInstance()->getFailedLoadCount() == 0;
  for (const std::string& file : written) std::remove(file.c_str());
  rmdir((dir + "/dat").c_str());
  rmdir(dir.c_str());
  return ok;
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
    g_ciphered[slot].assign(reinterpret_cast<const char*>(ciphered), length);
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

// The parse as a load runs it, in place in each table's deciphered text: each file is read and
// deciphered first, out of the timing, then the table is emptied, parsed and indexed.
void BM_ParseOnly(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  ConfigManager* manager = ConfigManager::getInstance();
  for (auto _ : state) {
    Clock::duration spent{};
    for (int slot = 0; slot < kCfgTypeCount; ++slot) {
      DataBaseReader* table = manager->getConfig(static_cast<CfgType>(slot));
      const auto start = Clock::now();
      table->reset();
      const auto emptied = Clock::now();
      if (!table->readFile(ConfigManager::fileNameOf(static_cast<CfgType>(slot)))) {
        state.SkipWithError("a table failed to load");
        return;
      }
      const auto read = Clock::now();
      table->parseRead();
      spent += (emptied - start) + (Clock::now() - read);
    }
    state.SetIterationTime(std::chrono::duration<double>(spent).count());
  }
  state.counters["rows/s"] = benchmark::Counter(static_cast<double>(g_totalRows), benchmark::Counter::kIsIterationInvariantRate);
}

// The same rows parsed from a caller's text (initWithString), which copies every text a row keeps.
void BM_ParseCopying(benchmark::State& state) {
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

void reloadAll(benchmark::State& state, ConfigManager::LoadMode mode) {
  ConfigManager* manager = ConfigManager::getInstance();
  for (auto _ : state) manager->reloadData(mode);
  if (manager->getFailedLoadCount() != 0) state.SkipWithError("a table failed to load");
  state.counters["rows"] = static_cast<double>(g_totalRows);
  state.counters["rows/s"] = benchmark::Counter(static_cast<double>(g_totalRows), benchmark::Counter::kIsIterationInvariantRate);
}

// As the launch loads: the parse on a second thread beside the read and decipher.
void BM_ReloadAll(benchmark::State& state) { reloadAll(state, ConfigManager::LoadMode::kOverlapped); }
void BM_ReloadOneThread(benchmark::State& state) { reloadAll(state, ConfigManager::LoadMode::kOneThread); }

void BM_JniDecipher(benchmark::State& state) {
  size_t bytes = 0;
  for (auto _ : state) {
    for (const std::string& ciphered : g_ciphered) {
      unsigned length = 0;
      unsigned char* plain = AES256Cryptor::decrypt(ciphered.data(), static_cast<unsigned>(ciphered.size()), length);
      if (!plain) state.SkipWithError("the Java cipher failed");
      benchmark::DoNotOptimize(plain);
      std::free(plain);
      bytes += length;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void BM_NativeDecipher(benchmark::State& state) {
  size_t bytes = 0;
  std::vector<unsigned char> plain;
  for (auto _ : state) {
    for (const std::string& ciphered : g_ciphered) {
      // A fresh buffer per table, as the Java path hands back.
      std::vector<unsigned char>().swap(plain);
      if (!nativeDecipher(ciphered, plain)) state.SkipWithError("the native cipher failed");
      benchmark::DoNotOptimize(plain.data());
      bytes += plain.size();
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

BENCHMARK(BM_ReadAndDecipher)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JniDecipher)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NativeDecipher)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ParseCopying)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LocaliseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReloadOneThread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReloadAll)->Unit(benchmark::kMillisecond)->UseRealTime();

// The file of the game library this program was linked with, as the loader
// found it (the build's own unless LD_LIBRARY_PATH names another); the build
// path when no loaded object has its name. The JVM must load that very file:
// a second copy of the library in the process would run the static
// destructors of the objects both copies share twice at exit.
std::string linkedLibgamePath() {
  struct Search {
    std::string name;
    std::string found;
  } search;
  const std::string built = ZR_LIBGAME_PATH;
  search.name = built.substr(built.find_last_of('/') + 1);
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        auto* s = static_cast<Search*>(data);
        const std::string path = info->dlpi_name ? info->dlpi_name : "";
        if (path.size() < s->name.size() + 1 || path.compare(path.size() - s->name.size(), s->name.size(), s->name) != 0 ||
            path[path.size() - s->name.size() - 1] != '/')
          return 0;
        // System.load takes only an absolute path.
        char* absolute = realpath(path.c_str(), nullptr);
        s->found = absolute ? absolute : path;
        std::free(absolute);
        return 1;
      },
      &search);
  return search.found.empty() ? built : search.found;
}

bool startJava() {
  std::string classPath = std::string("-Djava.class.path=") + ZR_JAR_PATH;
  // The Java side's protected store goes to a scratch folder, not the working directory.
  static char scratch[] = "/tmp/zr-config-store-XXXXXX";
  if (!mkdtemp(scratch)) return false;
  std::atexit([] { std::system((std::string("rm -rf '") + scratch + "'").c_str()); });
  std::string store = std::string("-Dzr.protected=") + scratch + "/protected";
  JavaVMOption options[3];
  options[0].optionString = const_cast<char*>(classPath.c_str());
  options[1].optionString = const_cast<char*>("-Xrs");
  options[2].optionString = const_cast<char*>(store.c_str());
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_6;
  args.nOptions = 3;
  args.options = options;
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) return false;
  jclass system = env->FindClass("java/lang/System");
  jmethodID load = env->GetStaticMethodID(system, "load", "(Ljava/lang/String;)V");
  jstring path = env->NewStringUTF(linkedLibgamePath().c_str());
  env->CallStaticVoidMethod(system, load, path);
  const bool ok = !env->ExceptionCheck();
  env->ExceptionClear();
  env->DeleteLocalRef(path);
  env->DeleteLocalRef(system);
  return ok;
}

// The JVM compiles the cipher's hot loops only after many calls; until then
// a decipher costs many times its warm cost. The rounds run here first, so
// that every figure after them is a warm one, and the first and last round
// are printed as the cold and warm decipher of the whole set.
void warmUpJvm() {
  using Clock = std::chrono::steady_clock;
  const auto until = Clock::now() + std::chrono::seconds(3);
  double first = -1;
  double last = 0;
  int rounds = 0;
  while (Clock::now() < until || rounds < 20) {
    auto start = Clock::now();
    for (const std::string& ciphered : g_ciphered) {
      unsigned length = 0;
      std::free(AES256Cryptor::decrypt(ciphered.data(), static_cast<unsigned>(ciphered.size()), length));
    }
    last = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (first < 0) first = last;
    ++rounds;
  }
  ConfigManager::getInstance()->reloadData();
  std::fprintf(stderr, "config_bench: JVM warm-up: %d rounds, decipher of the set %.2f ms cold, %.2f ms warm\n",
               rounds, first, last);
}

// Keeps each benchmark's time per iteration (the median with repetitions).
class GoalReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      if (run.iterations > 0)
        g_seconds[run.run_name.function_name] = run.real_accumulated_time / static_cast<double>(run.iterations);
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

// The cores this process may run on: the overlapped reload gains only with two.
int usableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
}

void printGoals() {
  auto ms = [](const char* name) {
    auto it = g_seconds.find(name);
    return it == g_seconds.end() ? -1.0 : it->second * 1000.0;
  };
  auto line = [](const char* what, double value, double peer, const char* peerName, double limit) {
    if (value < 0 || peer <= 0) return;
    double ratio = value / peer;
    std::printf("  %-36s %8.2f ms  %-18s %8.2f ms  %5.2fx  (goal <= %.2fx) %s\n", what, value, peerName, peer, ratio,
                limit, ratio <= limit ? "met" : "NOT met");
  };
  const int cores = usableCores();
  std::printf("\ntables, %ld rows (warm figures after the JVM's warm-up; %d core%s usable)\n", g_totalRows, cores,
              cores == 1 ? "" : "s");
  const double readMs = ms("BM_ReadAndDecipher");
  line("warm parse in place, as loaded", ms("BM_ParseOnly"), readMs, "read+decipher", 2.0);
  line(cores >= 2 ? "whole reload, parse on 2nd thread" : "whole reload, 2 threads on 1 core", ms("BM_ReloadAll"),
       readMs, "read+decipher", 2.0);
  line("whole reload, one thread", ms("BM_ReloadOneThread"), readMs, "read+decipher", 2.0);
  line("JNI decipher", ms("BM_JniDecipher"), ms("BM_NativeDecipher"), "native AES-GCM", 1.3);
  if (g_coldLoadMs >= 0)
    std::printf("  %-36s %8.2f ms  (goal < 15 ms) %s\n", "cold load of the sample set", g_coldLoadMs,
                g_coldLoadMs < 15 ? "met" : "NOT met");
  const double copyingMs = ms("BM_ParseCopying");
  if (copyingMs > 0 && readMs > 0)
    std::printf("  %-36s %8.2f ms  (%.2fx read+decipher; no goal: a load parses in place)\n",
                "parse of a caller's text, copying", copyingMs, copyingMs / readMs);
  // The one-thread reload beside the sum of its steps measured alone.
  const double parseMs = ms("BM_ParseOnly");
  const double localiseMs = ms("BM_LocaliseOnly");
  const double oneThreadMs = ms("BM_ReloadOneThread");
  if (readMs > 0 && parseMs > 0 && localiseMs > 0 && oneThreadMs > 0)
    std::printf("  one-thread reload %.2f ms beside read+decipher + parse + localise = %.2f + %.2f + %.2f = %.2f ms\n",
                oneThreadMs, readMs, parseMs, localiseMs, readMs + parseMs + localiseMs);
}

// The fixed workload of --parse-rounds: what BM_ParseOnly and BM_LocaliseOnly do, rounds times.
int parseRounds(int rounds) {
  engine::setLogEnabled(false);
  if (!loadTextTable()) {
    std::fprintf(stderr, "config_bench: the text table did not load\n");
    return 2;
  }
  ConfigManager* manager = ConfigManager::getInstance();
  long rows = 0;
  for (int slot = 0; slot < kCfgTypeCount; ++slot) g_plainTexts[slot] = scaleUp(readSource(ConfigManager::fileNameOf(static_cast<CfgType>(slot))));
  for (int round = 0; round < rounds; ++round) {
    rows = 0;
    for (int slot = 0; slot < kCfgTypeCount; ++slot) {
      DataBaseReader* table = manager->getConfig(static_cast<CfgType>(slot));
      table->reset();
      table->initWithString(g_plainTexts[slot]);
      table->loadDBFromLocal();
      table->updateLocalizedStrings();
      rows += table->numOfRow();
    }
  }
  std::printf("config_bench: %d rounds of parse, index and localisation over %ld rows\n", rounds, rows);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--parse-rounds=", 15) == 0) return parseRounds(std::atoi(argv[i] + 15));
  }
  benchmark::Initialize(&argc, argv);
  if (!startJava()) {
    std::fprintf(stderr, "config_bench: could not start Java with the game library\n");
    return 2;
  }
  engine::setLogEnabled(false);
  if (!loadTextTable()) {
    std::fprintf(stderr, "config_bench: the text table did not load\n");
    return 2;
  }
  AES256Cryptor::initialize(ZR_MESSAGE_KEY);
  DataBaseReader::installDecipherHook();
  if (!measureColdLoad()) {
    std::fprintf(stderr, "config_bench: the cold load of the sample set failed\n");
    return 2;
  }
  if (!prepareTables()) {
    std::fprintf(stderr, "config_bench: could not prepare the scaled-up tables\n");
    return 2;
  }
  std::fprintf(stderr, "config_bench: %ld rows in %d tables\n", g_totalRows, static_cast<int>(kCfgTypeCount));
  warmUpJvm();
  GoalReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  printGoals();
  for (int slot = 0; slot < kCfgTypeCount; ++slot) {
    std::remove((g_dir + "/dat/" + ConfigManager::fileNameOf(static_cast<CfgType>(slot))).c_str());
  }
  rmdir((g_dir + "/dat").c_str());
  rmdir(g_dir.c_str());
  return 0;
}
