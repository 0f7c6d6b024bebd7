/*
 * Maps the login platform to the icons and label of the share buttons, and turns the running scene
 * into a picture file that is passed to the SDK. canShare is the single test for a supported
 * platform, and targetsFor uses it too. shareScreenshot goes in a fixed order: folder, free name,
 * file, then the photo share.
 */
#include "screens/social/ShareKit.h"

#include "app/BaseLayer.h"
#include "app/ScreenHost.h"
#include "app/ScreenshotUtil.h"
#include "app/dialogs/DialogText.h"
#include "app/util/DateTime.h"
#include "app/util/LocalizationUtil.h"
#include "engine/FileUtils.h"
#include "platform/PYLKManager.h"

namespace ShareKit {

bool canShare(int platform) { return platform == 1 || platform == 2; }

Targets targetsFor(int platform) {
  Targets t;
  // Other platforms get the default Targets: disabled, with empty paths and an empty label, so
  // test enabled before loading the icons.
  if (!canShare(platform)) return t;
  LocalizationUtil* l = LocalizationUtil::getInstance();
  t.enabled = true;
  if (platform == 2) {
    t.chatIcon = "UI/share_960/iconbutton_lumo.png";
    t.feedIcon = "UI/share_960/iconbutton_ostra.png";
    t.feedLabel = DialogText::format("ShareToOthers", std::string(l->getDataByKey("OSTRA")));
  } else {
    t.chatIcon = "UI/share_960/iconbutton_pemba.png";
    t.feedIcon = "UI/share_960/iconbutton_dalmarin.png";
    t.feedLabel = DialogText::format("ShareToOthers", std::string(l->getDataByKey("PEMBA")));
  }
  return t;
}

std::string newScreenshotName() {
  const std::string base = std::to_string(static_cast<long long>(DateTime::getNow().getSecondsSince1970()));
  const std::string folder = ScreenshotUtil::getPath();
  engine::FileUtils* files = engine::FileUtils::getInstance();
  std::string name = base;
  // Each pass tests the name built by the pass before. If 500.jpg and 500_1.jpg exist, the names
  // tried are 500, 500_1 and 500_2, and the last is returned.
  for (int n = 1; files->isFileExist(folder + name + ".jpg"); ++n) name = base + "_" + std::to_string(n);
  return name;
}

bool shareScreenshot(int scene) {
  ScreenshotUtil::makeSureFolderExist();
  std::string path = ScreenshotUtil::saveScreenshotToFile(newScreenshotName(), true);
  // A returned path alone does not count as success; the file must also be found on disk before it
  // is handed on.
  if (path.empty() || !engine::FileUtils::getInstance()->isFileExist(path)) {
    if (ScreenHost* host = BaseLayer::getScreenHost()) {
      host->showMsg(LocalizationUtil::getInstance()->getDataByKey("SNS_SHARE_FAIL"));
    }
    return false;
  }
  PYLKManager::getInstance()->sendWithPhoto(scene, path);
  // True means that the picture was handed over, not that the player completed the share.
  return true;
}

}  // namespace ShareKit
