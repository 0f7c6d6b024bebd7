// SAXParser: streams an XML file or text (expat) to a delegate's start-element,
// end-element and text callbacks, for readers that build their own model as
// elements arrive instead of holding a document tree.
#pragma once
#include <cstddef>
#include <string>

namespace engine {

class SAXDelegator {
 public:
  virtual ~SAXDelegator() = default;
  // atts: name, value, name, value, ..., null.
  virtual void startElement(void* ctx, const char* name, const char** atts) = 0;
  virtual void endElement(void* ctx, const char* name) = 0;
  // The text is not terminated; len bytes of it belong to this call.
  virtual void textHandler(void* ctx, const char* s, int len) = 0;
};

class SAXParser {
 public:
  // Only "UTF-8" is accepted.
  bool init(const char* encoding);
  void setDelegator(SAXDelegator* delegator) { m_delegator = delegator; }
  // False when the file cannot be read or the XML is not well formed; the
  // delegate may already have seen the elements before the fault.
  bool parse(const std::string& path);
  bool parse(const char* xml, size_t length);

 private:
  SAXDelegator* m_delegator = nullptr;
};

}  // namespace engine
