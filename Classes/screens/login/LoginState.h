// LoginState: the steps of the login screen, in the order a login runs.
#pragma once

enum LoginState {
  kLoginStateInit = 0,
  kLoginStateChoosePlatform = 1,
  kLoginStateSdkAuthorizing = 2,
  kLoginStateCheckVersion = 3,
  kLoginStateDownloadStoreApp = 4,
  kLoginStateDownloadApp = 5,
  kLoginStateResReserved = 6,
  kLoginStateDownloadRes = 7,
  kLoginStateSelectServer = 8,
  kLoginStateLoggingIn = 9,
  kLoginStateEntered = 10,
};

// Login platforms: the two messengers through the publisher SDK, and the
// studio's own accounts.
enum LoginPlatform {
  kLoginPlatformNone = 0,
  kLoginPlatformPemba = 1,
  kLoginPlatformLumo = 2,
  kLoginPlatformOwn = 1000,
};
