/*
 * Copies the platform bridge's device facts into one process-wide object; the getters return empty
 * strings and zeros until gatherAppInfo has run.
 */
#include "app/AppInfo.h"

#include "platform/HardwareUtil.h"

AppInfo* AppInfo::getInstance() {
  // Created on first use and never deleted, so references handed out by the getters stay valid
  // until the process ends.
  static AppInfo* instance = new AppInfo;
  return instance;
}

void AppInfo::gatherAppInfo() {
  m_deviceUID = HardwareUtil::uniqueDeviceIdentifier();
  m_deviceName = HardwareUtil::getDeviceName();
  m_osDesc = HardwareUtil::getOSDesc();
  m_bundleVersionName = HardwareUtil::getBundleVersionName();
  m_carrierName = HardwareUtil::getCarrierName();
  m_cpuTypeName = HardwareUtil::getCPUTypeName();
  m_glRenderer = HardwareUtil::getOpenGLRenderer();
  m_glVersion = HardwareUtil::getOpenGLVersion();
  m_osVersion = HardwareUtil::getOSVersion();
  m_osType = HardwareUtil::getOSType();
  m_deviceMemory = HardwareUtil::getDeviceMemorySize();
  m_cpuCoreNum = HardwareUtil::getCPUCoreNum();
  m_screenWidth = HardwareUtil::getScreenWidth();
  m_screenHeight = HardwareUtil::getScreenHeight();
  m_pixelDensity = HardwareUtil::getPixelDensity();
}
