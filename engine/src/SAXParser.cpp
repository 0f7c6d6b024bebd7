#include "engine/SAXParser.h"

#include <expat.h>

#include <cstring>

#include "engine/FileUtils.h"

namespace engine {

namespace {

struct Context {
  SAXParser* parser;
  SAXDelegator* delegator;
};

void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char** atts) {
  auto* c = static_cast<Context*>(data);
  c->delegator->startElement(c->parser, name, atts);
}

void XMLCALL onEnd(void* data, const XML_Char* name) {
  auto* c = static_cast<Context*>(data);
  c->delegator->endElement(c->parser, name);
}

void XMLCALL onText(void* data, const XML_Char* s, int len) {
  auto* c = static_cast<Context*>(data);
  c->delegator->textHandler(c->parser, s, len);
}

}  // namespace

bool SAXParser::init(const char* encoding) { return encoding && std::strcmp(encoding, "UTF-8") == 0; }

bool SAXParser::parse(const std::string& path) {
  FileUtils::Bytes data;
  if (!FileUtils::getInstance()->getFileData(path, data)) return false;
  return parse(reinterpret_cast<const char*>(data.data()), data.size());
}

bool SAXParser::parse(const char* xml, size_t length) {
  if (!m_delegator || !xml || length > static_cast<size_t>(INT32_MAX)) return false;
  XML_Parser p = XML_ParserCreate("UTF-8");
  if (!p) return false;
  Context context{this, m_delegator};
  XML_SetUserData(p, &context);
  XML_SetElementHandler(p, onStart, onEnd);
  XML_SetCharacterDataHandler(p, onText);
  bool ok = XML_Parse(p, xml, static_cast<int>(length), 1) == XML_STATUS_OK;
  XML_ParserFree(p);
  return ok;
}

}  // namespace engine
