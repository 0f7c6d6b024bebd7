// AppInfo: the device and application facts, read once at launch from the
// platform bridge and kept for the process (the scene's texture limit, the
// device record sent to the server).
#pragma once
#include <string>

class AppInfo {
 public:
  static AppInfo* getInstance();
  void gatherAppInfo();

  const std::string& getDeviceUID() const { return m_deviceUID; }
  const std::string& getDeviceName() const { return m_deviceName; }
  const std::string& getOSDesc() const { return m_osDesc; }
  const std::string& getBundleVersionName() const { return m_bundleVersionName; }
  const std::string& getCarrierName() const { return m_carrierName; }
  const std::string& getCPUTypeName() const { return m_cpuTypeName; }
  const std::string& getGLRenderer() const { return m_glRenderer; }
  const std::string& getGLVersion() const { return m_glVersion; }
  int getOSVersion() const { return m_osVersion; }
  int getOSType() const { return m_osType; }
  int getDeviceMemory() const { return m_deviceMemory; }
  int getCPUCoreNum() const { return m_cpuCoreNum; }
  int getScreenWidth() const { return m_screenWidth; }
  int getScreenHeight() const { return m_screenHeight; }
  float getPixelDensity() const { return m_pixelDensity; }

 private:
  AppInfo() = default;

  std::string m_deviceUID;
  std::string m_deviceName;
  std::string m_osDesc;
  std::string m_bundleVersionName;
  std::string m_carrierName;
  std::string m_cpuTypeName;
  std::string m_glRenderer;
  std::string m_glVersion;
  int m_osVersion = 0;
  int m_osType = 0;
  int m_deviceMemory = 0;
  int m_cpuCoreNum = 0;
  int m_screenWidth = 0;
  int m_screenHeight = 0;
  float m_pixelDensity = 0;
};
