#include "engine/PlistReader.h"

#include <expat.h>

#include <climits>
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
  XML_StopParser(s.parser, XML_FALSE);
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

}  // namespace

Ref* PlistReader::newObjectFromBuffer(const void* data, size_t length) {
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
