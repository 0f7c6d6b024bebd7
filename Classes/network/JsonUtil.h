// JsonUtil: conversion between JSON trees and the engine's containers. Every
// JSON number arrives as a text object holding its decimal form, so the game
// reads server numbers the same way whatever JSON type the server chose.
#pragma once
#include <jansson.h>

#include <string>

#include "engine/Ref.h"

class JsonUtil {
 public:
  // An autoreleased engine object, or null (JSON null, or an unsupported value).
  static engine::Ref* getCCObjectFromJson(const json_t* json);
  // A new JSON tree the caller releases with json_decref, or null.
  static json_t* getJsonFromCCObject(const engine::Ref* object);
  // Null when the text is not JSON or converts to nothing.
  static engine::Ref* getCCObjectFromString(const char* text);
  static engine::Ref* getCCObjectFromString(const char* text, size_t length);
  // Compact JSON text, or an empty text when the object converts to nothing.
  static std::string getStringFromCCObject(const engine::Ref* object);

  JsonUtil() = delete;
};
