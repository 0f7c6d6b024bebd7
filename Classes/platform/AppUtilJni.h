// The JNI bridge to the application's Java utility class (device facts, local
// notifications, the native chat window, dialogs, toasts, store pages, emoji,
// SD card, random numbers) and to the engine helper's reachability check. A
// missing class or method never fails the caller: each function gives its
// fallback instead.
#pragma once
#include <string>

extern const char* const kAppUtilClass;
extern const char* const kEngineHelperClass;

std::string getDeviceUniqueIdJNI();
std::string getDeviceNameJNI();
std::string getDeviceDescJNI();
int getApiVersionJNI();
int getNextRandomIntJNI();
std::string getBundleVersionNameJNI();
std::string getDeviceIpJNI();
int getDeviceMemorySizeJNI();
std::string getSDCardRootDirJNI();
bool isSDCardExistJNI();
bool createFolderOnSDCardJNI(const std::string& path);
// Seconds as Java's int: truncated toward zero, clamped to the int range, NaN 0.
int toJavaSeconds(double seconds);
void activateLocalNotificationJNI(int id, const std::string& text, double seconds);
void deactivateLocalNotificationJNI(int id);
void showStartNoticeJNI(const std::string& url);
void showChatViewJNI();
void showExitDialogJNI();
void showPYLKSelectAccountDialogJNI();
void synchChatListJNI(bool fromMe, int chatType, int chatId, const std::string& from, const std::string& to,
                      const std::string& message, const std::string& time);
void syncFriendListJNI(int userId, const std::string& name);
std::string getCarrierNameJNI();
std::string getNetworkTypeNameJNI();
std::string getCPUTypeNameJNI();
float getCPUFrequenceJNI();
int getCPUCoreNumJNI();
int getScreenWidthJNI();
int getScreenHeightJNI();
float getPixelDensityJNI();
bool isPackageInstalledJNI(const std::string& package);
void showDetailInStoreJNI(const std::string& package);
void showDetailInAllStoreJNI();
bool containEmojiJNI(const std::string& text);
std::string filterEmojiJNI(const std::string& text);
void resetFriendDataJNI();
void showNativeMsgJNI(const std::string& text);

bool isNetworkOK_JNI();
