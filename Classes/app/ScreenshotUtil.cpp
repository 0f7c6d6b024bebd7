/*
 * Draws the running scene once more into an off-screen texture and saves that texture as a PNG or
 * JPEG. The folder is made first, then the view is switched to an unscaled state for the drawing
 * and put back before the file is written. An empty path tells the caller that no texture could be
 * made or the save failed.
 */
#include "app/ScreenshotUtil.h"

#include "app/util/DirectoryHelper.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "platform/AppUtilJni.h"

using namespace engine;

namespace {
constexpr const char* kSdFolder = "/lintu/screenshot/";
constexpr const char* kLocalFolder = "screenshot/";
}  // namespace

std::string ScreenshotUtil::getPath() {
  if (isSDCardExistJNI()) return getSDCardRootDirJNI() + kSdFolder;
  return FileUtils::getInstance()->getWritablePath() + kLocalFolder;
}

void ScreenshotUtil::makeSureFolderExist() {
  if (isSDCardExistJNI()) {
    DirectoryHelper::createDirectoryOnSDCard(kSdFolder);
  } else {
    DirectoryHelper::createDirectory(getPath().c_str());
  }
}

std::string ScreenshotUtil::saveScreenshotToFile(const std::string& name, bool jpeg) {
  makeSureFolderExist();
  Director* director = Director::getInstance();
  Size size = director->getWinSize();
  int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
  RenderTexture* texture =
      RenderTexture::create(w, h, RenderTexture::PixelFormat::RGBA8888, RenderTexture::DepthStencil::Depth24Stencil8);
  // A plain texture of the same size is tried when the one with depth and stencil cannot be made.
  if (!texture) texture = RenderTexture::create(w, h);
  if (!texture) return std::string();
  texture->retain();

  GLView* view = director->getOpenGLView();
  Rect viewPort = view->getViewPortRect();
  float scaleX = view->getScaleX(), scaleY = view->getScaleY();
  // With scale 1 and a viewport of the window's size in points, the scene fills the w by h texture
  // whatever the device's own scaling. The saved values have to go back after end(), or the next
  // frame would be drawn with these.
  view->setScaleX(1);
  view->setScaleY(1);
  view->setViewPortInPoints(0, 0, size.width, size.height);

  texture->begin();
  if (Scene* scene = director->getRunningScene()) scene->visit();
  texture->end();

  view->setScaleX(scaleX);
  view->setScaleY(scaleY);
  view->setViewPortRect(viewPort);

  std::string path = getPath() + name + (jpeg ? ".jpg" : ".png");
  bool ok = texture->saveToFile(path, jpeg);
  texture->release();
  return ok ? path : std::string();
}
