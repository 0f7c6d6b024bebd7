// Edit boxes and audio: the length limit counts characters, password boxes
// show marks, the delegate hears begin, change, end and return in order, a
// tap starts editing; the delete key and the length limit take an emoji
// sequence whole, in edit boxes and text fields alike; the audio engine numbers effects, tracks loops and the
// music state, and records every call in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/AudioEngine.h"
#include "engine/EditBox.h"
#include "engine/Scale9Sprite.h"
#include "engine/ui/TextField.h"

using namespace engine;
using zr::test::UiTest;

namespace {

// Exercises edit boxes, text fields and the audio engine through what a caller can observe: the
// text kept, the text shown and the order of events. A listener turns each edit box callback into
// a string, so one comparison with a list of strings checks both content and order. The sequence
// cases run the same text through an edit box and a text field and expect equal results. The audio
// test reads the recording backend's events as "action path" strings, and resets the shared engine
// before and after, since its ids and events outlive a single test.
struct Listener : EditBoxDelegate {
  void editBoxEditingDidBegin(EditBox*) override { log.push_back("begin"); }
  void editBoxEditingDidEnd(EditBox*) override { log.push_back("end"); }
  void editBoxTextChanged(EditBox*, const std::string& text) override { log.push_back("changed:" + text); }
  void editBoxReturn(EditBox*) override { log.push_back("return"); }
  std::vector<std::string> log;
};

using EditBoxes = UiTest;

// Follows one box through its life: placeholder, tap, typing, end of editing, password display.
// The limit is 4, so five typed characters are cut to four, which are 10 bytes in UTF-8 (3 * 3 +
// 1); a limit counted in bytes would fail here.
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
  // With no text yet the box displays its placeholder, while getText would not return it.
  EXPECT_EQ(box->getDisplayedText(), "name");
  // The box stretches its background to its own size on creation.
  EXPECT_EQ(bg->getPreferredSize(), Size(200, 40));

  tap(Vec2(300, 300));
  EXPECT_TRUE(box->isEditing());
  box->hostInput("\xE4\xBD\xA0\xE5\xA5\xBD\xE5\x90\x97" "ab");  // three ideographs, two letters
  // The delegate hears a change only when the stored text differs after the cut. The first input
  // already left these four characters, so the log below holds one "changed" for two inputs.
  box->hostInput("\xE4\xBD\xA0\xE5\xA5\xBD\xE5\x90\x97" "a");   // the same after the cut: no change
  // Ending with true adds "return" to the log, after "end".
  box->endEditing(true);
  EXPECT_EQ(box->getText(), "\xE4\xBD\xA0\xE5\xA5\xBD\xE5\x90\x97" "a");
  EXPECT_EQ(l.log, (std::vector<std::string>{"begin", "changed:\xE4\xBD\xA0\xE5\xA5\xBD\xE5\x90\x97" "a", "end", "return"}));

  box->setInputFlag(EditBoxInputFlag::PASSWORD);
  // One mark per character, so four marks for the 10 bytes held.
  EXPECT_EQ(box->getDisplayedText(), "****");
  tap(Vec2(600, 600));  // outside: nothing starts
  EXPECT_FALSE(box->isEditing());
  // A box needs a background: null gives no box instead of one that draws nothing.
  EXPECT_EQ(EditBox::create(Size(10, 10), nullptr), nullptr);
}

// A text, what one delete leaves of it, and what a limit of `limit` code points keeps.
struct SequenceEdit {
  // Becomes the suffix of the test's name, so it must be unique and hold only characters
  // googletest accepts there.
  const char* name;
  std::string text;
  std::string afterDelete;
  // Counted in code points, not in visible symbols: a family is one symbol on screen but uses up
  // five.
  size_t limit;
  std::string kept;
};

// Five code points in 18 bytes, the longest sequence here; the joiners count towards the limit
// too.
const std::string kFamily = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";  // man ZWJ woman ZWJ girl
const std::string kFlag = "\xF0\x9F\x87\xA8\xF0\x9F\x87\xB3";                                       // two regional indicators
const std::string kThumbTone = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD";                                  // thumb and skin tone
const std::string kKeycap = "1\xEF\xB8\x8F\xE2\x83\xA3";                                              // 1, selector, keycap
const std::string kHan = "\xE4\xBD\xA0";

class SequenceEdits : public UiTest, public ::testing::WithParamInterface<SequenceEdit> {};

// Deletes first and limits second: with the limit set from the start, setText would already have
// cut the text. "Family" is 7 code points with a limit of 5, so nothing of the family would be
// left to delete.
TEST_P(SequenceEdits, DeleteAndLimitTakeSequencesWhole) {
  const SequenceEdit& c = GetParam();
  Scale9Sprite* bg = Scale9Sprite::create("UI/test/btn_n.png");
  ASSERT_NE(bg, nullptr);
  EditBox* box = EditBox::create(Size(200, 40), bg);
  ASSERT_NE(box, nullptr);
  Listener l;
  box->setDelegate(&l);
  box->setText(c.text);
  box->deleteBackward();
  EXPECT_EQ(box->getText(), c.afterDelete);
  // Only the delete is in the log, so setText does not notify the delegate.
  EXPECT_EQ(l.log, std::vector<std::string>{"changed:" + c.afterDelete});
  box->setMaxLength(static_cast<int>(c.limit));
  box->setText(c.text);
  EXPECT_EQ(box->getText(), c.kept);

  // The text field must give the same results as the box. Its limit has to be switched on as well
  // as set.
  ui::TextField* field = ui::TextField::create();
  ASSERT_NE(field, nullptr);
  field->insertText(c.text);
  field->deleteBackward();
  EXPECT_EQ(field->getStringValue(), c.afterDelete);
  field->setMaxLengthEnabled(true);
  field->setMaxLength(static_cast<int>(c.limit));
  field->setText(c.text);
  EXPECT_EQ(field->getStringValue(), c.kept);
}

// A sequence that would cross the limit is dropped entirely. "Family" is 2 + 5 code points; a
// plain cut at 5 would leave man, joiner, woman, so only "ab" stays. "SkinTone" is 2 + 2 with a
// limit of 3, which keeps one thumb. In the last case the joiner is followed by a letter and does
// not bind it, so delete takes the letter alone and leaves man and joiner.
INSTANTIATE_TEST_SUITE_P(
    Texts, SequenceEdits,
    ::testing::Values(SequenceEdit{"Family", "ab" + kFamily, "ab", 5, "ab"},
                      SequenceEdit{"FamilyFits", kFamily + "x", kFamily, 5, kFamily},
                      SequenceEdit{"Flag", kHan + kFlag, kHan, 2, kHan},
                      SequenceEdit{"SkinTone", kThumbTone + kThumbTone, kThumbTone, 3, kThumbTone},
                      SequenceEdit{"Keycap", "a" + kKeycap, "a", 3, "a"},
                      SequenceEdit{"PlainLetters", "abc", "ab", 2, "ab"},
                      SequenceEdit{"JoinerBeforeALetter", "\xF0\x9F\x91\xA8\xE2\x80\x8D" "a",
                                   "\xF0\x9F\x91\xA8\xE2\x80\x8D", 2, "\xF0\x9F\x91\xA8\xE2\x80\x8D"}),
    [](const ::testing::TestParamInfo<SequenceEdit>& info) { return std::string(info.param.name); });

TEST(AudioEngineRecording, EffectsMusicAndOrder) {
  AudioEngine* a = AudioEngine::getInstance();
  // Effect ids restart at 1 after a reset, which the checks on `one` and `loop` rely on.
  a->reset();
  a->playBackgroundMusic("sound/music/town.mp3", true);
  EXPECT_TRUE(a->isBackgroundMusicPlaying());
  unsigned int one = a->playEffect("sound/effect/click.mp3");
  unsigned int loop = a->playEffect("sound/effect/rain.mp3", true);
  EXPECT_EQ(one, 1u);
  EXPECT_EQ(loop, 2u);
  // Two effects were started but only the looping one counts as playing.
  EXPECT_EQ(a->getPlayingEffectCount(), 1u);
  a->pauseAll();
  EXPECT_FALSE(a->isBackgroundMusicPlaying());
  a->resumeAll();
  a->stopEffect(loop);
  a->stopBackgroundMusic();
  // Volumes are held to at most 1, so 3 becomes 1. The call adds no event to the list below.
  a->setEffectsVolume(3);
  EXPECT_FLOAT_EQ(a->getEffectsVolume(), 1);
  std::vector<std::string> actions;
  // Events that concern all effects have an empty path, hence the trailing space in
  // "pauseAllEffects ".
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
