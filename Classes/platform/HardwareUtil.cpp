/*
 * Passes device facts on from the JNI bridge, changing a few on the way: the device id is put in
 * upper case, the CPU frequency is scaled down and the description gets a prefix. The OS type and
 * the renderer facts are constants and need no Java call.
 */
#include "platform/HardwareUtil.h"

#include "platform/AppUtilJni.h"

namespace {
constexpr int kOSTypeAndroid = 1;
// The stand-in engine draws in software: there is no GL context to ask, so
// the renderer facts name that renderer.
constexpr const char* kRendererName = "software";
constexpr const char* kRendererVersion = "";
}  // namespace

std::string HardwareUtil::uniqueDeviceIdentifier() {
  std::string id = getDeviceUniqueIdJNI();
  // Changes the letters a to z alone, whatever the locale; digits and other bytes stay, so "0a1f"
  // becomes "0A1F".
  for (char& c : id) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return id;
}

int HardwareUtil::getOSVersion() { return getApiVersionJNI(); }
std::string HardwareUtil::getDeviceName() { return getDeviceNameJNI(); }
int HardwareUtil::getOSType() { return kOSTypeAndroid; }
std::string HardwareUtil::getIpAddress() { return getDeviceIpJNI(); }
int HardwareUtil::getDeviceMemorySize() { return getDeviceMemorySizeJNI(); }
std::string HardwareUtil::getBundleVersionName() { return getBundleVersionNameJNI(); }
std::string HardwareUtil::getCarrierName() { return getCarrierNameJNI(); }
std::string HardwareUtil::getNetworkTypeName() { return getNetworkTypeNameJNI(); }
std::string HardwareUtil::getCPUTypeName() { return getCPUTypeNameJNI(); }
// Divides by a billion: 1800000000 becomes 1.8, and the fallback 0 stays 0.
float HardwareUtil::getCPUFrequence() { return getCPUFrequenceJNI() / 1000000000.0f; }
int HardwareUtil::getCPUCoreNum() { return getCPUCoreNumJNI(); }
std::string HardwareUtil::getOpenGLRenderer() { return kRendererName; }
std::string HardwareUtil::getOpenGLVersion() { return kRendererVersion; }
int HardwareUtil::getScreenWidth() { return getScreenWidthJNI(); }
int HardwareUtil::getScreenHeight() { return getScreenHeightJNI(); }
float HardwareUtil::getPixelDensity() { return getPixelDensityJNI(); }
std::string HardwareUtil::getOSDesc() { return "Android" + getDeviceDescJNI(); }
