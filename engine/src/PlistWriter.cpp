#include "engine/PlistWriter.h"

#include <cmath>
#include <cstdio>

#include "engine/Array.h"
#include "engine/Bool.h"
#include "engine/Dictionary.h"
#include "engine/Double.h"
#include "engine/FileUtils.h"
#include "engine/Integer.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/String.h"

namespace engine {

namespace {

// XML 1.0 carries only well-formed UTF-8 and, below 0x20, only tab, line feed
// and carriage return; anything else would make the file unreadable.
bool appendEscaped(std::string& out, const std::string& text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  size_t n = text.size();
  for (size_t i = 0; i < n;) {
    unsigned char c = s[i];
    if (c < 0x80) {
      switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        // A raw CR would come back as LF after the reader's line-end folding.
        case '\r': out += "&#13;"; break;
        default:
          if (c < 0x20 && c != '\t' && c != '\n') return false;
          out.push_back(static_cast<char>(c));
      }
      ++i;
      continue;
    }
    size_t extra = (c >= 0xC2 && c <= 0xDF) ? 1 : (c >= 0xE0 && c <= 0xEF) ? 2 : (c >= 0xF0 && c <= 0xF4) ? 3 : 0;
    if (extra == 0 || i + extra >= n) return false;
    for (size_t k = 1; k <= extra; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return false;
    }
    // Over-long forms, surrogates, code points past U+10FFFF and the two
    // non-characters U+FFFE and U+FFFF are refused by XML readers too.
    unsigned char c1 = s[i + 1];
    if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 > 0x9F) || (c == 0xF0 && c1 < 0x90) ||
        (c == 0xF4 && c1 > 0x8F))
      return false;
    if (c == 0xEF && c1 == 0xBF && (s[i + 2] == 0xBE || s[i + 2] == 0xBF)) return false;
    out.append(text, i, extra + 1);
    i += extra + 1;
  }
  return true;
}

void indent(std::string& out, int depth) { out.append(static_cast<size_t>(depth), '\t'); }

bool writeValue(std::string& out, const Ref* value, int depth) {
  if (!value || depth > PlistWriter::kMaxDepth) return false;
  indent(out, depth);
  if (const auto* s = dynamic_cast<const String*>(value)) {
    out += "<string>";
    if (!appendEscaped(out, s->getString())) return false;
    out += "</string>\n";
    return true;
  }
  if (const auto* i = dynamic_cast<const Integer*>(value)) {
    out += "<integer>" + std::to_string(i->getValue()) + "</integer>\n";
    return true;
  }
  if (const auto* d = dynamic_cast<const Double*>(value)) {
    if (!std::isfinite(d->getValue())) return false;
    out += "<real>" + formatDouble(d->getValue()) + "</real>\n";
    return true;
  }
  if (const auto* b = dynamic_cast<const Bool*>(value)) {
    out += b->getValue() ? "<true/>\n" : "<false/>\n";
    return true;
  }
  if (const auto* a = dynamic_cast<const Array*>(value)) {
    if (depth >= PlistWriter::kMaxDepth) return false;
    if (a->empty()) {
      out += "<array/>\n";
      return true;
    }
    out += "<array>\n";
    for (const Ref* item : *a) {
      if (!writeValue(out, item, depth + 1)) return false;
    }
    indent(out, depth);
    out += "</array>\n";
    return true;
  }
  if (const auto* dict = dynamic_cast<const Dictionary*>(value)) {
    if (depth >= PlistWriter::kMaxDepth) return false;
    if (dict->count() == 0) {
      out += "<dict/>\n";
      return true;
    }
    out += "<dict>\n";
    bool intKeys = dict->keyType() == Dictionary::KeyType::Int;
    for (const DictElement& e : dict->elements()) {
      indent(out, depth + 1);
      out += "<key>";
      if (!appendEscaped(out, intKeys ? std::to_string(e.intKey) : e.strKey)) return false;
      out += "</key>\n";
      if (!writeValue(out, e.object, depth + 1)) return false;
    }
    indent(out, depth);
    out += "</dict>\n";
    return true;
  }
  return false;
}

}  // namespace

bool PlistWriter::toXml(const Ref* root, std::string& out) {
  std::string doc =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n";
  if (!writeValue(doc, root, 0)) return false;
  doc += "</plist>\n";
  out.swap(doc);
  return true;
}

bool PlistWriter::isWritableText(const std::string& text) {
  std::string scratch;
  scratch.reserve(text.size());
  return appendEscaped(scratch, text);
}

bool PlistWriter::writeToFile(const Ref* root, const std::string& path) {
  std::string xml;
  if (!toXml(root, xml)) {
    log("PlistWriter: %s: a value cannot be written as a plist", path.c_str());
    return false;
  }
  return FileUtils::getInstance()->writeFileAtomically(path, xml.data(), xml.size());
}

}  // namespace engine
