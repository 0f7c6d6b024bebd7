/*
 * Every setter wraps its value in an engine object, stores it in the one dictionary under the key
 * and returns the same builder, so calls chain and get() hands out whatever has been set so far.
 */
#include "network/NetParams.h"

#include "engine/Array.h"
#include "engine/Bool.h"
#include "engine/Dictionary.h"
#include "engine/Integer.h"
#include "engine/String.h"

NetParams::NetParams() : dict_(engine::Dictionary::create()) {}

NetParams& NetParams::set(const char* key, int value) {
  dict_->setObject(engine::Integer::create(value), key);
  return *this;
}

NetParams& NetParams::set(const char* key, bool value) {
  dict_->setObject(engine::Bool::create(value), key);
  return *this;
}

NetParams& NetParams::set(const char* key, const std::string& value) {
  dict_->setObject(engine::String::create(value), key);
  return *this;
}

NetParams& NetParams::set(const char* key, engine::Ref* value) {
  if (value) dict_->setObject(value, key);
  return *this;
}

NetParams& NetParams::setIntArray(const char* key, const std::vector<int>& values) {
  // An empty vector still stores an empty array, so the key is present either way.
  auto* array = engine::Array::create();
  for (int v : values) array->addObject(engine::Integer::create(v));
  dict_->setObject(array, key);
  return *this;
}
