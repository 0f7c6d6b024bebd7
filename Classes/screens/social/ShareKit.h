// ShareKit: what the share screens have in common: the share targets of
// the messenger the player logged in with, and the share itself (a
// screenshot of the running scene handed to the SDK client's photo share).
#pragma once
#include <string>

namespace ShareKit {
// The chat target is scene 0, the feed target scene 1.
constexpr int kSceneChat = 0;
constexpr int kSceneFeed = 1;

struct Targets {
  bool enabled = false;  // only a messenger login (platform 1 or 2) shares
  std::string chatIcon;
  std::string feedIcon;
  std::string feedLabel;
};
Targets targetsFor(int platform);
bool canShare(int platform);

// A screenshot name from the present second that no earlier screenshot of
// the folder holds: a second share within the same second gets "_1", "_2".
std::string newScreenshotName();
// Saves the screenshot and hands it to the photo share; a picture that
// could not be written shows "SNS_SHARE_FAIL" and sends nothing. False then.
bool shareScreenshot(int scene);
}  // namespace ShareKit
