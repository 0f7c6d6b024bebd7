// HardwareUtil: the device facts, read anew from the Java side on every call
// (AppInfo keeps them); each has the bridge's fallback when Java is missing.
#pragma once
#include <string>

class HardwareUtil {
 public:
  static std::string uniqueDeviceIdentifier();
  static int getOSVersion();
  static std::string getDeviceName();
  static int getOSType();
  static std::string getIpAddress();
  static int getDeviceMemorySize();
  static std::string getBundleVersionName();
  static std::string getCarrierName();
  static std::string getNetworkTypeName();
  static std::string getCPUTypeName();
  static float getCPUFrequence();
  static int getCPUCoreNum();
  static std::string getOpenGLRenderer();
  static std::string getOpenGLVersion();
  static int getScreenWidth();
  static int getScreenHeight();
  static float getPixelDensity();
  static std::string getOSDesc();

  HardwareUtil() = delete;
};
