// The Java stand-ins answer the device facts with this desktop's own, through
// the names and signatures the native bridge looks up:
// - every device-fact method exists with its signature
// - the facts are this machine's (cores, memory, an IPv4 text, a non-empty id)
//   and the phone-only ones follow their system properties
// - the facts the host reads natively and hands over as properties are the
//   ones the stand-in reads itself, and the stand-in answers what it is handed
// - EngineHelper.isNetworkOK follows a forced answer and goes back to the machine
// - the SD card is absent until a folder is given; folders are created only
//   below it
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <sched.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "DeviceFacts.h"
#include "jni/JavaCalls.h"
#include "support/JvmEnv.h"
#include "support/TestDirs.h"

namespace fs = std::filesystem;

namespace {

// JNI names classes with slashes instead of dots, so both constants keep that form for every
// lookup below.
const char kAppUtil[] = "com/varnel/gbrn/dovek/AppUtil";
const char kEngineHelper[] = "org/engine/lib/EngineHelper";

// One row of the existence check. The method name also becomes the test's name suffix, so it has
// to be unique among the rows and usable as an identifier; a second overload of a listed method
// would need a different naming scheme.
struct Signature {
  const char* method;
  const char* signature;
};

// googletest finds this through argument-dependent lookup, so it must stay in the same namespace
// as Signature. Without it a failing parameter would be printed as the raw bytes of two pointers.
void PrintTo(const Signature& s, std::ostream* os) { *os << s.method << s.signature; }

class AppUtilMethods : public ::testing::TestWithParam<Signature> {};

// A missing method gives -1 without failing here, so the caller's expectation has to rule -1 out.
// A Java exception is reported at once, under the method's name.
int callInt(const char* cls, const char* method) {
  engine::JniMethodInfo m = zr::test::staticMethod(cls, method, "()I");
  if (!m.methodID) return -1;
  int v = m.env->CallStaticIntMethod(m.classID, m.methodID);
  EXPECT_FALSE(m.env->ExceptionCheck()) << method;
  m.env->DeleteLocalRef(m.classID);
  return v;
}

// The -1 for a missing method lies below the 0.0f floor of the frequency check, so a failed lookup
// cannot pass there.
float callFloat(const char* cls, const char* method) {
  engine::JniMethodInfo m = zr::test::staticMethod(cls, method, "()F");
  if (!m.methodID) return -1;
  float v = m.env->CallStaticFloatMethod(m.classID, m.methodID);
  EXPECT_FALSE(m.env->ExceptionCheck()) << method;
  m.env->DeleteLocalRef(m.classID);
  return v;
}

// A missing method gives false, just like a real "no". An expected false therefore means something
// only where the method is known to exist, through the signature suite or an expected true in the
// same test.
bool callBool(const char* cls, const char* method) {
  engine::JniMethodInfo m = zr::test::staticMethod(cls, method, "()Z");
  if (!m.methodID) return false;
  bool v = m.env->CallStaticBooleanMethod(m.classID, m.methodID);
  EXPECT_FALSE(m.env->ExceptionCheck()) << method;
  m.env->DeleteLocalRef(m.classID);
  return v;
}

bool callBoolWithText(const char* cls, const char* method, const std::string& text) {
  engine::JniMethodInfo m = zr::test::staticMethod(cls, method, "(Ljava/lang/String;)Z");
  if (!m.methodID) return false;
  jstring arg = engine::JniHelper::newStringUTF(m.env, text);
  bool v = m.env->CallStaticBooleanMethod(m.classID, m.methodID, arg);
  EXPECT_FALSE(m.env->ExceptionCheck()) << method;
  m.env->DeleteLocalRef(arg);
  m.env->DeleteLocalRef(m.classID);
  return v;
}

// System.setProperty, or clearProperty (by default for an empty value).
void setProperty(const std::string& key, const std::string& value, bool clear) {
  // Callers reach this through the two-argument overload or PropertyScope. The separate flag
  // exists because a property set to an empty string is not the same to Java as one that is
  // absent.
  JNIEnv* env = zr::test::jniEnv();
  jclass system = env->FindClass("java/lang/System");
  jstring k = engine::JniHelper::newStringUTF(env, key);
  jstring v = engine::JniHelper::newStringUTF(env, value);
  jobject old;
  if (clear) {
    jmethodID clear = env->GetStaticMethodID(system, "clearProperty", "(Ljava/lang/String;)Ljava/lang/String;");
    old = env->CallStaticObjectMethod(system, clear, k);
    EXPECT_FALSE(env->ExceptionCheck());
  } else {
    jmethodID set =
        env->GetStaticMethodID(system, "setProperty", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
    old = env->CallStaticObjectMethod(system, set, k, v);
    EXPECT_FALSE(env->ExceptionCheck());
  }
  // Both Java calls return the previous value, which is null when the property was not set, so
  // there may be no reference to release.
  if (old) env->DeleteLocalRef(old);
  env->DeleteLocalRef(v);
  env->DeleteLocalRef(k);
  env->DeleteLocalRef(system);
}

void setProperty(const std::string& key, const std::string& value) { setProperty(key, value, value.empty()); }

// Restores a property the test changes.
class PropertyScope {
 public:
  explicit PropertyScope(std::string key) : m_key(std::move(key)) {}
  // Leaves the property unset and does not save an earlier value, so a scope fits only keys the VM
  // starts without. As a destructor it also runs when an ASSERT leaves the test early, which keeps
  // later tests in the same VM on the defaults.
  ~PropertyScope() { setProperty(m_key, ""); }
  void set(const std::string& value) { setProperty(m_key, value); }
  // Keeps an empty value as a set property, where set("") would clear it.
  void setEvenEmpty(const std::string& value) { setProperty(m_key, value, false); }

 private:
  std::string m_key;
};

}  // namespace

// JNI matches the parameter and return types exactly, so a method that changed from int to long
// would fail this lookup even with its name kept.
TEST_P(AppUtilMethods, ExistsWithItsSignature) {
  engine::JniMethodInfo m = zr::test::staticMethod(kAppUtil, GetParam().method, GetParam().signature);
  ASSERT_NE(m.methodID, nullptr) << GetParam().method << GetParam().signature;
  m.env->DeleteLocalRef(m.classID);
}

INSTANTIATE_TEST_SUITE_P(
    DeviceFacts, AppUtilMethods,
    ::testing::Values(Signature{"getUniqueDeviceId", "()Ljava/lang/String;"},
                      Signature{"getDeviceName", "()Ljava/lang/String;"},
                      Signature{"getDeviceDesc", "()Ljava/lang/String;"}, Signature{"getAPIVersion", "()I"},
                      Signature{"getNextRandomInt", "()I"}, Signature{"getBundleVersionName", "()Ljava/lang/String;"},
                      Signature{"getDeviceIp", "()Ljava/lang/String;"}, Signature{"getDeviceMemorySize", "()I"},
                      Signature{"getSDCardPath", "()Ljava/lang/String;"}, Signature{"isSDCardExist", "()Z"},
                      Signature{"createFolderOnSDCard", "(Ljava/lang/String;)Z"},
                      Signature{"getCarrierName", "()Ljava/lang/String;"},
                      Signature{"getNetworkTypeName", "()Ljava/lang/String;"},
                      Signature{"getCPUTypeName", "()Ljava/lang/String;"}, Signature{"getCPUFrequency", "()F"},
                      Signature{"getCPUCoreNum", "()I"}, Signature{"getScreenWidth", "()I"},
                      Signature{"getScreenHeight", "()I"}, Signature{"getPixelDensity", "()F"}),
    [](const ::testing::TestParamInfo<Signature>& info) { return std::string(info.param.method); });

TEST(AppUtilFacts, AreThisMachines) {
  // The cores this process may run on, as the VM counts them: a pinned run
  // (taskset) has fewer than the machine.
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  // Pid 0 asks about the calling thread. Pinned to two cores of an eight-core machine, the mask
  // counts 2, and the Java side has to answer 2 as well.
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  EXPECT_EQ(callInt(kAppUtil, "getCPUCoreNum"), CPU_COUNT(&allowed));
  // The cast widens the product before it is formed. For example, 4194304 pages of 4096 bytes make
  // 17179869184 bytes, beyond 32 bits, and divide down to 16384 megabytes.
  const long long megabytes =
      static_cast<long long>(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGE_SIZE) / (1024 * 1024);
  EXPECT_NEAR(callInt(kAppUtil, "getDeviceMemorySize"), megabytes, 16);
  in_addr address{};
  // inet_pton returns 1 only for a well-formed dotted IPv4 text, so an empty or malformed answer
  // fails.
  EXPECT_EQ(inet_pton(AF_INET, zr::test::callStaticString(kAppUtil, "getDeviceIp").c_str(), &address), 1);
  std::string id = zr::test::callStaticString(kAppUtil, "getUniqueDeviceId");
  EXPECT_GE(id.size(), 8u);
  EXPECT_EQ(id, zr::test::callStaticString(kAppUtil, "getUniqueDeviceId"));  // stable
  EXPECT_FALSE(zr::test::callStaticString(kAppUtil, "getDeviceName").empty());
  // rfind with start position 0 can match only at the very beginning, which makes this a prefix
  // test.
  EXPECT_EQ(zr::test::callStaticString(kAppUtil, "getDeviceDesc").rfind("Linux", 0), 0u);
  EXPECT_FALSE(zr::test::callStaticString(kAppUtil, "getCPUTypeName").empty());
  EXPECT_GE(callFloat(kAppUtil, "getCPUFrequency"), 0.0f);
}

TEST(AppUtilFacts, PhoneOnlyFactsFollowTheirProperties) {
  EXPECT_EQ(callInt(kAppUtil, "getScreenWidth"), 1280);
  EXPECT_EQ(callInt(kAppUtil, "getScreenHeight"), 720);
  EXPECT_FLOAT_EQ(callFloat(kAppUtil, "getPixelDensity"), 2.0f);
  EXPECT_EQ(callInt(kAppUtil, "getAPIVersion"), 30);
  EXPECT_EQ(zr::test::callStaticString(kAppUtil, "getBundleVersionName"), "1.2.0.0");

  PropertyScope width("zr.screen.width"), version("zr.versionName"), density("zr.screen.density");
  width.set("960");
  version.set("2.0.1.7");
  density.set("not-a-number");
  EXPECT_EQ(callInt(kAppUtil, "getScreenWidth"), 960);
  EXPECT_EQ(zr::test::callStaticString(kAppUtil, "getBundleVersionName"), "2.0.1.7");
  EXPECT_FLOAT_EQ(callFloat(kAppUtil, "getPixelDensity"), 2.0f);  // unreadable: the default
}

TEST(AppUtilFacts, HandedOverFactsAnswerAsTheMachineDoes) {
  std::map<std::string, std::string> given;
  for (const std::string& fact : host::deviceFactProperties()) {
    // Splits at the first equals sign, so a value may itself contain one: "a=b=c" gives key "a"
    // and value "b=c".
    const size_t equals = fact.find('=');
    ASSERT_NE(equals, std::string::npos) << fact;
    given[fact.substr(0, equals)] = fact.substr(equals + 1);
  }
  // Every Linux has its memory total.
  EXPECT_EQ(given.count("zr.device.memory"), 1u);
  // The number flag picks the call helper and also marks the facts for which unreadable text has
  // to fall back to the machine's value.
  struct Fact {
    const char* property;
    const char* method;
    bool number;
  };
  // Each property the host hands over needs a row here, or it stays in the map and fails the check
  // after the loop.
  const Fact facts[] = {{"zr.device.id", "getUniqueDeviceId", false},
                        {"zr.device.name", "getDeviceName", false},
                        {"zr.device.memory", "getDeviceMemorySize", true},
                        {"zr.cpu.model", "getCPUTypeName", false}};
  // Numbers are turned into text so that both kinds of fact compare as strings.
  auto answer = [](const Fact& fact) {
    return fact.number ? std::to_string(callInt(kAppUtil, fact.method))
                       : zr::test::callStaticString(kAppUtil, fact.method);
  };
  for (const Fact& fact : facts) {
    SCOPED_TRACE(fact.method);
    // The harness's VM is handed nothing: the stand-in reads the machine.
    const std::string read = answer(fact);
    // Created only after the machine's own answer was taken; a property set earlier would make the
    // comparison check the handed-over value against itself.
    PropertyScope scope(fact.property);
    // The host may leave out a fact, in which case only the made-up values are tried. The memory
    // total is the exception, required above.
    const auto it = given.find(fact.property);
    if (it != given.end()) {
      scope.setEvenEmpty(it->second);
      EXPECT_EQ(answer(fact), read) << "handed over: " << it->second;
      given.erase(it);
    }
    // A value chosen by the test shows that the property is really used; the host's value equals
    // the machine's and could not tell the two sources apart.
    scope.set(fact.number ? "4321" : "handed over");
    EXPECT_EQ(answer(fact), fact.number ? "4321" : "handed over");
    if (fact.number) {
      scope.set("not-a-number");  // unreadable: the machine's own again
      EXPECT_EQ(answer(fact), read);
    }
  }
  // The message is built only when the check fails, so begin() is dereferenced only on a map that
  // still has an entry.
  EXPECT_TRUE(given.empty()) << "a fact the stand-in does not read: " << given.begin()->first;
}

namespace {

// EngineHelper.setNetworkReachable(Boolean): a value, or null for the machine's answer.
void forceNetwork(const bool* reachable) {
  // The pointer carries three states: true, false, or null to drop the forced answer.
  JNIEnv* env = zr::test::jniEnv();
  engine::JniMethodInfo force = zr::test::staticMethod(kEngineHelper, "setNetworkReachable", "(Ljava/lang/Boolean;)V");
  // A fatal assertion returns from this helper alone, not from the calling test, and requires the
  // helper to return void.
  ASSERT_NE(force.methodID, nullptr);
  jobject boxed = nullptr;
  if (reachable) {
    jclass booleanClass = env->FindClass("java/lang/Boolean");
    // The setter takes a Boolean object rather than a primitive, so the value is boxed first; a
    // null pointer skips this and passes Java null.
    jmethodID valueOf = env->GetStaticMethodID(booleanClass, "valueOf", "(Z)Ljava/lang/Boolean;");
    boxed = env->CallStaticObjectMethod(booleanClass, valueOf, *reachable ? JNI_TRUE : JNI_FALSE);
    EXPECT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(booleanClass);
  }
  env->CallStaticVoidMethod(force.classID, force.methodID, boxed);
  EXPECT_FALSE(env->ExceptionCheck());
  if (boxed) env->DeleteLocalRef(boxed);
  env->DeleteLocalRef(force.classID);
}

}  // namespace

TEST(EngineHelperNetwork, FollowsAForcedAnswerThenTheMachine) {
  // The loopback interface is up on any machine that runs the peers.
  EXPECT_TRUE(callBool(kEngineHelper, "isNetworkOK"));
  const bool down = false, up = true;
  // The forced false is the telling step, since the machine answers true by itself.
  forceNetwork(&down);
  EXPECT_FALSE(callBool(kEngineHelper, "isNetworkOK"));
  forceNetwork(&up);
  EXPECT_TRUE(callBool(kEngineHelper, "isNetworkOK"));
  // Also hands the shared VM back without a forced answer for whichever test runs next.
  forceNetwork(nullptr);
  EXPECT_TRUE(callBool(kEngineHelper, "isNetworkOK"));
}

// Depends on zr.sdcard being unset, which holds after the other SD card test too because its scope
// clears the property.
TEST(AppUtilSdCard, AbsentUntilAFolderIsGiven) {
  EXPECT_EQ(zr::test::callStaticString(kAppUtil, "getSDCardPath"), "");
  EXPECT_FALSE(callBool(kAppUtil, "isSDCardExist"));
  EXPECT_FALSE(callBoolWithText(kAppUtil, "createFolderOnSDCard", "shots"));
}

TEST(AppUtilSdCard, CreatesFoldersOnlyBelowItsRoot) {
  const fs::path root = fs::path(zr::test::workDir()) / "sdcard";
  fs::create_directory(root);
  PropertyScope sdcard("zr.sdcard");
  sdcard.set(root.string());
  EXPECT_EQ(zr::test::callStaticString(kAppUtil, "getSDCardPath"), root.string());
  EXPECT_TRUE(callBool(kAppUtil, "isSDCardExist"));

  // Neither level exists yet, so the call has to create the parent "zr" along with "shots".
  EXPECT_TRUE(callBoolWithText(kAppUtil, "createFolderOnSDCard", "zr/shots"));
  EXPECT_TRUE(fs::is_directory(root / "zr" / "shots"));
  EXPECT_TRUE(callBoolWithText(kAppUtil, "createFolderOnSDCard", "zr/shots"));  // already there

  // An absolute path that points outside the root, in the test's own folder.
  const std::string absolute = (fs::path(zr::test::workDir()) / "escape").string();
  // The second path starts inside the root but climbs out: "zr", back to the root, up to its
  // parent, then "outside". A check of the first component alone would let it through.
  for (const std::string& escape : {std::string("../outside"), std::string("zr/../../outside"), absolute}) {
    EXPECT_FALSE(callBoolWithText(kAppUtil, "createFolderOnSDCard", escape.c_str())) << escape;
  }
  // A false answer is not enough; these two checks make sure no folder was created before the
  // refusal. Both relative paths end at this same place beside the root.
  EXPECT_FALSE(fs::exists(root.parent_path() / "outside"));
  EXPECT_FALSE(fs::exists(absolute));

  fs::remove_all(root);
  // The property still names the folder here, so the answer has to depend on the folder existing
  // and not just on the setting.
  EXPECT_FALSE(callBool(kAppUtil, "isSDCardExist"));
}
