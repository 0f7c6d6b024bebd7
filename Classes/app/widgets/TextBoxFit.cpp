/*
 * Fits a text by trial: the label lays it out and its height is compared with the room's. Cutting
 * starts only after shrinking has failed, and from then on the font size is left alone.
 */
#include "app/widgets/TextBoxFit.h"

#include "engine/ui/Label.h"

namespace {
constexpr const char* kCutMark = "...";

// Drops the last code point of a UTF-8 text.
void dropLastCodePoint(std::string& text) {
  while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
  // The loop above took the continuation bytes; this takes the lead byte or a plain ASCII
  // character. For the bytes C3 A9, A9 goes in the loop and C3 here.
  if (!text.empty()) text.pop_back();
}
}  // namespace

bool TextBoxFit::shrink(engine::ui::Label* label, const std::string& text, const engine::Size& room, float size,
                        float floor) {
  if (!label) return false;
  // A height of 0 lets the label grow with its text, so getSize() reports the height the wrapped
  // text needs.
  label->setTextAreaSize(engine::Size(room.width, 0));
  label->setFontSize(size);
  label->setText(text);
  auto fits = [&] { return label->getSize().height <= room.height; };
  // From size 20 with floor 18 this tries 19 and 18, then stops whether or not 18 fits.
  for (float s = size - 1; !fits() && s >= floor; s -= 1) label->setFontSize(s);
  return fits();
}

bool TextBoxFit::fit(engine::ui::Label* label, const std::string& text, const engine::Size& room, float size,
                     float floor) {
  if (!label) return false;
  if (shrink(label, text, room, size, floor)) return true;
  auto fits = [&] { return label->getSize().height <= room.height; };
  std::string kept = text;
  while (!fits()) {
    const size_t line = kept.rfind('\n');
    if (line != std::string::npos) {
      // The newline goes too, so two lines "a" and "b" become "a...".
      kept.resize(line);
    } else {
      dropLastCodePoint(kept);
      if (kept.empty()) {
        // Not even the mark fits: the box's edge cuts what is drawn.
        label->setTextAreaSize(room);
        label->setText(text);
        return false;
      }
    }
    // kept itself never gets the mark, so the next round cuts real text and marks do not pile up.
    label->setText(kept + kCutMark);
  }
  return false;
}
