#include "engine/PlistReader.h"

#include <expat.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/Bool.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/String.h"

namespace engine {

namespace {

enum class Leaf { None, Key, String, Integer, Real, Date, Data, True, False };

struct Frame {
  Ref* container = nullptr;  // owned by its parent (or by the root slot)
  bool isDict = false;
  bool hasKey = false;
  std::string key;
};

// Everything one parse needs; lives on the caller's stack.
struct ParseState {
  XML_Parser parser = nullptr;
  std::vector<Frame> stack;
  Ref* root = nullptr;
  Leaf leaf = Leaf::None;
  std::string text;
  bool sawPlist = false;
  bool failed = false;
  const char* why = nullptr;
};

void fail(ParseState& s, const char* why) {
  if (s.failed) return;
  s.failed = true;
  s.why = why;
  if (s.parser) XML_StopParser(s.parser, XML_FALSE);
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string trimmed(const std::string& t) {
  size_t b = 0, e = t.size();
  while (b < e && isBlank(t[b])) ++b;
  while (e > b && isBlank(t[e - 1])) --e;
  return t.substr(b, e - b);
}

std::string withoutBlanks(const std::string& t) {
  std::string out;
  out.reserve(t.size());
  for (char c : t) {
    if (!isBlank(c)) out.push_back(c);
  }
  return out;
}

// Hands a fresh object (one reference, ours) to its parent or the root slot.
bool attach(ParseState& s, Ref* value) {
  if (s.stack.empty()) {
    if (s.root) {
      value->release();
      fail(s, "more than one root value");
      return false;
    }
    s.root = value;
    return true;
  }
  Frame& top = s.stack.back();
  if (top.isDict) {
    if (!top.hasKey) {
      value->release();
      fail(s, "dict value without a key");
      return false;
    }
    static_cast<Dictionary*>(top.container)->setObject(value, top.key);
    top.hasKey = false;
    top.key.clear();
  } else {
    static_cast<Array*>(top.container)->addObject(value);
  }
  value->release();
  return true;
}

Leaf leafOf(const char* name) {
  static const struct {
    const char* name;
    Leaf leaf;
  } kLeaves[] = {{"key", Leaf::Key},         {"string", Leaf::String}, {"integer", Leaf::Integer},
                 {"real", Leaf::Real},       {"date", Leaf::Date},     {"data", Leaf::Data},
                 {"true", Leaf::True},       {"false", Leaf::False}};
  for (const auto& l : kLeaves) {
    if (std::strcmp(l.name, name) == 0) return l.leaf;
  }
  return Leaf::None;
}

void XMLCALL onStart(void* user, const XML_Char* name, const XML_Char**) {
  auto& s = *static_cast<ParseState*>(user);
  if (s.failed) return;
  if (s.leaf != Leaf::None) return fail(s, "element inside a leaf value");
  if (std::strcmp(name, "plist") == 0) {
    if (s.sawPlist || !s.stack.empty() || s.root) return fail(s, "misplaced plist element");
    s.sawPlist = true;
    return;
  }
  bool isDict = std::strcmp(name, "dict") == 0;
  if (isDict || std::strcmp(name, "array") == 0) {
    if (static_cast<int>(s.stack.size()) >= PlistReader::kMaxDepth) return fail(s, "nested too deeply");
    Ref* container = isDict ? static_cast<Ref*>(new Dictionary) : static_cast<Ref*>(new Array);
    if (!attach(s, container)) return;
    Frame f;
    f.container = container;
    f.isDict = isDict;
    s.stack.push_back(std::move(f));
    return;
  }
  Leaf leaf = leafOf(name);
  if (leaf == Leaf::None) return fail(s, "unknown element");
  if (leaf == Leaf::Key) {
    if (s.stack.empty() || !s.stack.back().isDict || s.stack.back().hasKey) return fail(s, "misplaced key");
  }
  s.leaf = leaf;
  s.text.clear();
}

void XMLCALL onEnd(void* user, const XML_Char* name) {
  auto& s = *static_cast<ParseState*>(user);
  if (s.failed) return;
  if (s.leaf != Leaf::None) {
    Leaf leaf = s.leaf;
    s.leaf = Leaf::None;
    switch (leaf) {
      case Leaf::Key: {
        Frame& top = s.stack.back();
        top.key = s.text;
        top.hasKey = true;
        return;
      }
      case Leaf::String:
        attach(s, new String(s.text));
        return;
      case Leaf::Integer:
      case Leaf::Real:
      case Leaf::Date:
        attach(s, new String(trimmed(s.text)));
        return;
      case Leaf::Data:
        attach(s, new String(withoutBlanks(s.text)));
        return;
      case Leaf::True:
      case Leaf::False:
        if (!trimmed(s.text).empty()) return fail(s, "text inside true/false");
        attach(s, new Bool(leaf == Leaf::True));
        return;
      case Leaf::None:
        return;
    }
  }
  if (std::strcmp(name, "plist") == 0) return;
  if (s.stack.empty()) return fail(s, "unbalanced container");
  if (s.stack.back().hasKey) return fail(s, "key without a value");
  s.stack.pop_back();
}

void XMLCALL onText(void* user, const XML_Char* text, int length) {
  auto& s = *static_cast<ParseState*>(user);
  if (s.failed) return;
  if (s.leaf != Leaf::None) {
    s.text.append(text, static_cast<size_t>(length));
    return;
  }
  for (int i = 0; i < length; ++i) {
    if (!isBlank(text[i])) return fail(s, "text outside a value");
  }
}

// A plist never declares entities; refusing them closes the door on
// expansion bombs and on references to outside files.
void XMLCALL onEntityDecl(void* user, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                          const XML_Char*, const XML_Char*, const XML_Char*) {
  fail(*static_cast<ParseState*>(user), "entity declaration");
}

void XMLCALL onSkippedEntity(void* user, const XML_Char*, int) {
  fail(*static_cast<ParseState*>(user), "undefined entity");
}


// The quick scan: most plists (settings, localisation, sprite sheets) are
// plain element soup, which this walks without the general XML parser and
// hands to the same handlers. Anything it is not sure of (a reference, a
// carriage return to normalise, a comment, a CDATA section, attributes, an
// odd declaration, a byte that may not be XML text, a mismatched tag or a
// value the handlers refuse) makes it give up, and the XML parser reads the
// whole document again: a document reads the same either way.
constexpr const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
constexpr const char kShortDeclaration[] = "<?xml version=\"1.0\"?>";
constexpr const char kDoctype[] =
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">";
constexpr const char kPlistWithVersion[] = "plist version=\"1.0\"";

bool startsWith(const char* p, const char* end, const char* text, size_t length) {
  return static_cast<size_t>(end - p) >= length && std::memcmp(p, text, length) == 0;
}

const char* skipBlanks(const char* p, const char* end) {
  while (p < end && isBlank(*p)) ++p;
  return p;
}

// The element names the scan knows, as the handlers expect them.
const char* knownName(const char* name, size_t length) {
  static const struct {
    const char* name;
    size_t length;
  } kNames[] = {{"key", 3},  {"string", 6}, {"dict", 4},  {"array", 5},   {"integer", 7}, {"true", 4},
                {"false", 5}, {"real", 4},  {"date", 4}, {"data", 4},    {"plist", 5}};
  for (const auto& known : kNames) {
    if (known.length == length && std::memcmp(known.name, name, length) == 0) return known.name;
  }
  // The same pointer as the plain name, so the closing tag matches it.
  const char* plist = kNames[sizeof kNames / sizeof kNames[0] - 1].name;
  if (length == sizeof kPlistWithVersion - 1 && std::memcmp(name, kPlistWithVersion, length) == 0) return plist;
  return nullptr;
}

// Text the XML parser would pass on unchanged: tabs, newlines and printable
// ASCII, and well-formed UTF-8 of characters XML allows; no "]]>".
bool isPlainText(const unsigned char* p, const unsigned char* end) {
  while (p < end) {
    unsigned c = *p;
    if (c < 0x80) {
      if (c < 0x20 && c != '\t' && c != '\n') return false;
      if (c == ']' && end - p >= 3 && p[1] == ']' && p[2] == '>') return false;
      ++p;
      continue;
    }
    size_t length = 0;
    uint32_t code = 0;
    if (c >= 0xC2 && c <= 0xDF) {
      length = 2;
      code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
      code = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
      code = c & 0x07;
    } else {
      return false;
    }
    if (static_cast<size_t>(end - p) < length) return false;
    for (size_t i = 1; i < length; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
      code = (code << 6) | (p[i] & 0x3F);
    }
    if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF))) return false;
    if ((code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE || code == 0xFFFF) return false;
    p += length;
  }
  return true;
}

// True when the scan read the whole document and the handlers took it.
bool quickScan(ParseState& s, const char* begin, size_t length) {
  if (length > static_cast<size_t>(INT_MAX / 2)) return false;
  if (std::memchr(begin, '&', length) || std::memchr(begin, '\r', length)) return false;
  const char* p = begin;
  const char* const end = begin + length;
  if (startsWith(p, end, kDeclaration, sizeof kDeclaration - 1)) {
    p += sizeof kDeclaration - 1;
  } else if (startsWith(p, end, kShortDeclaration, sizeof kShortDeclaration - 1)) {
    p += sizeof kShortDeclaration - 1;
  }
  p = skipBlanks(p, end);
  if (startsWith(p, end, kDoctype, sizeof kDoctype - 1)) p += sizeof kDoctype - 1;
  std::vector<const char*> open;
  bool rootDone = false;
  while (p < end) {
    const char* lt = static_cast<const char*>(std::memchr(p, '<', static_cast<size_t>(end - p)));
    const char* textEnd = lt ? lt : end;
    if (textEnd > p) {
      if (open.empty()) {
        if (skipBlanks(p, textEnd) != textEnd) return false;
      } else {
        if (!isPlainText(reinterpret_cast<const unsigned char*>(p), reinterpret_cast<const unsigned char*>(textEnd)))
          return false;
        onText(&s, p, static_cast<int>(textEnd - p));
        if (s.failed) return false;
      }
    }
    if (!lt) break;
    p = lt + 1;
    const bool closing = p < end && *p == '/';
    if (closing) ++p;
    const char* gt = static_cast<const char*>(std::memchr(p, '>', static_cast<size_t>(end - p)));
    if (!gt) return false;
    const bool empty = !closing && gt > p && gt[-1] == '/';
    const char* name = knownName(p, static_cast<size_t>((empty ? gt - 1 : gt) - p));
    if (!name) return false;
    if (closing) {
      if (open.empty() || open.back() != name) return false;
      open.pop_back();
      onEnd(&s, name);
    } else {
      if (rootDone) return false;
      onStart(&s, name, nullptr);
      if (empty) {
        if (!s.failed) onEnd(&s, name);
      } else {
        open.push_back(name);
      }
    }
    if (s.failed) return false;
    if (open.empty()) rootDone = true;
    p = gt + 1;
  }
  return rootDone && open.empty();
}

}  // namespace

Ref* PlistReader::newObjectFromBuffer(const void* data, size_t length) {
  if (!data || length == 0) return nullptr;
  ParseState s;
  if (quickScan(s, static_cast<const char*>(data), length) && s.root) return s.root;
  if (s.root) s.root->release();
  return newObjectFromXmlParser(data, length);
}

Ref* PlistReader::newObjectFromXmlParser(const void* data, size_t length) {
  if (!data || length == 0) return nullptr;
  ParseState s;
  s.parser = XML_ParserCreate("UTF-8");
  if (!s.parser) return nullptr;
  XML_SetUserData(s.parser, &s);
  XML_SetElementHandler(s.parser, onStart, onEnd);
  XML_SetCharacterDataHandler(s.parser, onText);
  XML_SetEntityDeclHandler(s.parser, onEntityDecl);
  XML_SetSkippedEntityHandler(s.parser, onSkippedEntity);

  const char* p = static_cast<const char*>(data);
  size_t left = length;
  bool ok = true;
  while (ok && !s.failed) {
    int chunk = left > static_cast<size_t>(INT_MAX / 2) ? INT_MAX / 2 : static_cast<int>(left);
    bool last = static_cast<size_t>(chunk) == left;
    ok = XML_Parse(s.parser, p, chunk, last ? XML_TRUE : XML_FALSE) == XML_STATUS_OK;
    p += chunk;
    left -= static_cast<size_t>(chunk);
    if (last) break;
  }
  if (!ok && !s.failed) {
    log("PlistReader: %s at line %lu", XML_ErrorString(XML_GetErrorCode(s.parser)),
        static_cast<unsigned long>(XML_GetCurrentLineNumber(s.parser)));
  } else if (s.failed) {
    log("PlistReader: %s at line %lu", s.why, static_cast<unsigned long>(XML_GetCurrentLineNumber(s.parser)));
  }
  XML_ParserFree(s.parser);
  if (!ok || s.failed || !s.root) {
    if (s.root) s.root->release();
    return nullptr;
  }
  return s.root;
}

Dictionary* PlistReader::newDictionaryFromBuffer(const void* data, size_t length) {
  Ref* root = newObjectFromBuffer(data, length);
  auto* dict = dynamic_cast<Dictionary*>(root);
  if (!dict && root) root->release();
  return dict;
}

Array* PlistReader::newArrayFromBuffer(const void* data, size_t length) {
  Ref* root = newObjectFromBuffer(data, length);
  auto* array = dynamic_cast<Array*>(root);
  if (!array && root) root->release();
  return array;
}

Dictionary* PlistReader::dictionaryFromBuffer(const void* data, size_t length) {
  Dictionary* dict = newDictionaryFromBuffer(data, length);
  if (dict) dict->autorelease();
  return dict;
}

Array* PlistReader::arrayFromBuffer(const void* data, size_t length) {
  Array* array = newArrayFromBuffer(data, length);
  if (array) array->autorelease();
  return array;
}

Dictionary* PlistReader::dictionaryFromFile(const std::string& name) {
  FileUtils::Bytes bytes;
  if (!FileUtils::getInstance()->getFileData(name, bytes)) return nullptr;
  return dictionaryFromBuffer(bytes.data(), bytes.size());
}

}  // namespace engine
