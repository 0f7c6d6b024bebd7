// ZRCharactorXmlParser: reads the XML character format through the engine's
// SAX parser, building the character as its elements arrive.
#pragma once
#include <cstddef>
#include <string>

#include "animation/ZRCharactorParser.h"
#include "engine/SAXParser.h"

namespace zr::animation {

class ZRAnimation;
class ZRKeyframe;
class ZRLayer;

// The members hold the state of a single parse, so one parser must not be used from two threads at
// once.
class ZRCharactorXmlParser : public ZRCharactorParser, public engine::SAXDelegator {
 public:
  ZRCharactor* parse(const std::string& path) override;
  ZRCharactor* parseData(const char* xml, size_t length);

  void startElement(void* ctx, const char* name, const char** atts) override;
  void endElement(void* ctx, const char* name) override;
  void textHandler(void* ctx, const char* s, int len) override;

 private:
  enum TextKind { kNone, kContent, kTime, kTimeInher, kCenter, kTrans, kScale, kSkew, kRot, kColor, kEvent };
  ZRCharactor* run(const char* xml, size_t length, const std::string& path);
  void reset();
  void fail() { m_failed = true; }
  void applyText();

  // Owned during a parse: run hands it to the caller on success, and reset releases it otherwise.
  ZRCharactor* m_charactor = nullptr;
  ZRAnimation* m_animation = nullptr;
  ZRLayer* m_layer = nullptr;
  // Like the animation and layer above, borrowed from m_charactor and valid only as long as it
  // lives.
  ZRKeyframe* m_key = nullptr;
  TextKind m_textKind = kNone;
  bool m_skipText = true;
  bool m_inInterps = false;
  bool m_failed = false;
  // 1 while run is active, otherwise 0.
  int m_depth = 0;
  std::string m_element;
  std::string m_text;
};

}  // namespace zr::animation
