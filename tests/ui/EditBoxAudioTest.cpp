// Edit boxes and audio: the length limit counts characters, password boxes
// show marks, the delegate hears begin, change, end and return in order, a
// tap starts editing; the audio engine numbers effects, tracks loops and the
// music state, and records every call in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/AudioEngine.h"
#include "engine/EditBox.h"
#include "engine/Scale9Sprite.h"

using namespace engine;
using zr::test::UiTest;

namespace {

struct Listener : EditBoxDelegate {
  void editBoxEditingDidBegin(EditBox*) override { log.push_back("begin"); }
  void editBoxEditingDidEnd(EditBox*) override { log.push_back("end"); }
  void editBoxTextChanged(EditBox*, const std::string& text) override { log.push_back("changed:" + text); }
  void editBoxReturn(EditBox*) override { log.push_back("return"); }
  std::vector<std::string> log;
};

using EditBoxes = UiTest;

TEST_F(EditBoxes, LimitPasswordAndDelegateOrder) {
  Scale9Sprite* bg = Scale9Sprite::create("UI/test/btn_n.png");
  ASSERT_NE(bg, nullptr);
  EditBox* box = EditBox::create(Size(200, 40), bg);
  ASSERT_NE(box, nullptr);
  box->setPosition(Vec2(300, 300));
  box->setMaxLength(4);
  box->setPlaceHolder("name");
  Listener l;
  box->setDelegate(&l);
  scene->addChild(box);
  EXPECT_EQ(box->getDisplayedText(), "name");
  EXPECT_EQ(bg->getPreferredSize(), Size(200, 40));

  tap(Vec2(300, 300));
  EXPECT_TRUE(box->isEditing());
  box->hostInput("\xE4\xBD\xA0\xE5\xA5\xBD\xE5\x90\x97" "ab");  // three ideographs, two letters
  box->hostInput("\xE4\xBD\xA0\xE5\xA5\xBD\xE5\x90\x97" "a");   // the same after the cut: no change
  box->endEditing(true);
  EXPECT_EQ(box->getText(), "\xE4\xBD\xA0\xE5\xA5\xBD\xE5\x90\x97" "a");
  EXPECT_EQ(l.log, (std::vector<std::string>{"begin", "changed:\xE4\xBD\xA0\xE5\xA5\xBD\xE5\x90\x97" "a", "end", "return"}));

  box->setInputFlag(EditBoxInputFlag::PASSWORD);
  EXPECT_EQ(box->getDisplayedText(), "****");
  tap(Vec2(600, 600));  // outside: nothing starts
  EXPECT_FALSE(box->isEditing());
  EXPECT_EQ(EditBox::create(Size(10, 10), nullptr), nullptr);
}

TEST(AudioEngineRecording, EffectsMusicAndOrder) {
  AudioEngine* a = AudioEngine::getInstance();
  a->reset();
  a->playBackgroundMusic("sound/music/town.mp3", true);
  EXPECT_TRUE(a->isBackgroundMusicPlaying());
  unsigned int one = a->playEffect("sound/effect/click.mp3");
  unsigned int loop = a->playEffect("sound/effect/rain.mp3", true);
  EXPECT_EQ(one, 1u);
  EXPECT_EQ(loop, 2u);
  EXPECT_EQ(a->getPlayingEffectCount(), 1u);
  a->pauseAll();
  EXPECT_FALSE(a->isBackgroundMusicPlaying());
  a->resumeAll();
  a->stopEffect(loop);
  a->stopBackgroundMusic();
  a->setEffectsVolume(3);
  EXPECT_FLOAT_EQ(a->getEffectsVolume(), 1);
  std::vector<std::string> actions;
  for (const AudioEvent& e : a->getRecordingBackend()->events()) actions.push_back(e.action + " " + e.path);
  EXPECT_EQ(actions, (std::vector<std::string>{"playMusic sound/music/town.mp3", "playEffect sound/effect/click.mp3",
                                               "playEffect sound/effect/rain.mp3", "pauseMusic sound/music/town.mp3",
                                               "pauseAllEffects ", "resumeMusic sound/music/town.mp3",
                                               "resumeAllEffects ", "stopEffect sound/effect/rain.mp3",
                                               "stopMusic sound/music/town.mp3"}));
  EXPECT_EQ(a->getPlayingEffectCount(), 0u);
  a->reset();
}

}  // namespace
