/*
 * Converts recursively between Jansson trees and engine objects, with fromJson() and toJson()
 * doing the work and the public methods adding text parsing and printing. Null serves as the
 * answer for both JSON null and a failed conversion, and containers leave such members out instead
 * of failing as a whole. A round trip does not restore number types: 5 becomes the text object "5"
 * and goes back as the JSON string "5".
 */
#include "network/JsonUtil.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/Array.h"
#include "engine/Bool.h"
#include "engine/Dictionary.h"
#include "engine/Double.h"
#include "engine/Integer.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/String.h"
#include "pc_json.h"

using engine::Ref;

namespace {

// Server replies nest a few levels; the cap keeps a hand-built tree (or an
// engine container holding itself) from exhausting the stack.
constexpr int kMaxDepth = 1024;

void reportUnsupported(const char* function, int line) {
  engine::log("assert: %s %s:%d unsupported value in JSON conversion", __FILE__, function, line);
}

Ref* fromJson(const json_t* json, int depth) {
  if (!json) return nullptr;
  // The root is depth 0, so values at depth 1024 still convert and those at 1025 become null.
  if (depth > kMaxDepth) {
    reportUnsupported(__func__, __LINE__);
    return nullptr;
  }
  switch (json_typeof(json)) {
    case JSON_OBJECT: {
      auto* dict = engine::Dictionary::create();
      const char* key;
      json_t* value;
      // json_object_foreach takes a non-const object; iteration does not modify it.
      json_object_foreach(const_cast<json_t*>(json), key, value) {
        // A member that converts to null gets no entry: {"a":null,"b":1} gives a dictionary with b
        // alone, so a reader cannot tell null from absent.
        if (Ref* converted = fromJson(value, depth + 1)) dict->setObject(converted, std::string(key));
      }
      return dict;
    }
    case JSON_ARRAY: {
      size_t size = json_array_size(json);
      auto* array = engine::Array::createWithCapacity(size);
      for (size_t i = 0; i < size; ++i) {
        // Dropped items close the gap: [1,null,2] gives two objects, and the 2 moves from index 2
        // to index 1.
        if (Ref* converted = fromJson(json_array_get(json, i), depth + 1)) array->addObject(converted);
      }
      return array;
    }
    case JSON_STRING:
      return engine::String::create(std::string(json_string_value(json), json_string_length(json)));
    case JSON_INTEGER: {
      // The whole 64-bit value: user ids and millisecond times exceed 32 bits.
      char text[32];
      // 1700000000123 becomes the text "1700000000123"; the longest 64-bit value, 20 characters
      // with its sign, fits the buffer.
      std::snprintf(text, sizeof text, "%" JSON_INTEGER_FORMAT, json_integer_value(json));
      return engine::String::create(text);
    }
    case JSON_REAL: {
      // Six decimals, as "%f" prints them in the C locale.
      return engine::String::create(engine::formatFixed(json_real_value(json), 6));
    }
    case JSON_TRUE:
      return engine::Bool::create(true);
    case JSON_FALSE:
      return engine::Bool::create(false);
    case JSON_NULL:
      return nullptr;
  }
  reportUnsupported(__func__, __LINE__);
  return nullptr;
}

json_t* toJson(const Ref* object, int depth) {
  if (!object || depth > kMaxDepth) {
    reportUnsupported(__func__, __LINE__);
    return nullptr;
  }
  if (auto* dict = dynamic_cast<const engine::Dictionary*>(object)) {
    json_t* json = json_object();
    for (const engine::DictElement& element : dict->elements()) {
      json_t* value = toJson(element.object, depth + 1);
      if (!value) continue;
      if (dict->keyType() == engine::Dictionary::KeyType::Int) {
        // JSON keys are text, so integer key 7 is written as "7".
        char key[32];
        std::snprintf(key, sizeof key, "%" PRIdPTR, element.intKey);
        // The set call takes over the reference to value, so it is not released here.
        json_object_set_new(json, key, value);
      } else {
        json_object_set_new(json, element.strKey.c_str(), value);
      }
    }
    return json;
  }
  if (auto* array = dynamic_cast<const engine::Array*>(object)) {
    json_t* json = json_array();
    for (Ref* item : *array) {
      if (json_t* value = toJson(item, depth + 1)) json_array_append_new(json, value);
    }
    return json;
  }
  if (auto* text = dynamic_cast<const engine::String*>(object)) {
    // Null when the text is not valid UTF-8; the parent container then leaves it out.
    return json_stringn(text->getCString(), text->length());
  }
  if (auto* integer = dynamic_cast<const engine::Integer*>(object)) return json_integer(integer->getValue());
  // JSON has no NaN or infinity, and json_real() returns null for them.
  if (auto* real = dynamic_cast<const engine::Double*>(object)) return json_real(real->getValue());
  if (auto* boolean = dynamic_cast<const engine::Bool*>(object)) return json_boolean(boolean->getValue());
  reportUnsupported(__func__, __LINE__);
  return nullptr;
}

}  // namespace

Ref* JsonUtil::getCCObjectFromJson(const json_t* json) { return fromJson(json, 0); }

json_t* JsonUtil::getJsonFromCCObject(const Ref* object) { return toJson(object, 0); }

Ref* JsonUtil::getCCObjectFromString(const char* text) {
  if (!text) return nullptr;
  return getCCObjectFromString(text, std::strlen(text));
}

Ref* JsonUtil::getCCObjectFromString(const char* text, size_t length) {
  if (!text) return nullptr;
  json_error_t error;
  // JSON_DECODE_ANY admits a bare value, so the text 42 gives a text object "42"; without it
  // Jansson takes only an object or array at the top.
  json_t* json = json_loadb(text, length, JSON_DECODE_ANY, &error);
  if (!json) return nullptr;
  Ref* object = getCCObjectFromJson(json);
  json_decref(json);
  return object;
}

std::string JsonUtil::getStringFromCCObject(const Ref* object) {
  json_t* json = getJsonFromCCObject(object);
  if (!json) return std::string();
  char* dumped = json_dumps(json, JSON_COMPACT | JSON_ENCODE_ANY | JSON_PRESERVE_ORDER);
  json_decref(json);
  if (!dumped) return std::string();
  std::string text(dumped);
  pc_jsonp_free(dumped);
  return text;
}
