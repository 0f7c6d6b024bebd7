#include "engine/Dictionary.h"

#include "engine/Array.h"
#include "engine/Integer.h"
#include "engine/String.h"

namespace engine {

namespace {
const String* emptyText() {
  static String* empty = new String("");  // never freed: handed out as a fallback
  return empty;
}
}  // namespace

Dictionary* Dictionary::create() {
  auto* d = new Dictionary;
  d->autorelease();
  return d;
}

Dictionary* Dictionary::createWithDictionary(const Dictionary* other) {
  Dictionary* d = create();
  if (!other) return d;
  for (const DictElement& e : other->m_elements) {
    if (other->m_keyType == KeyType::Text) {
      d->setObject(e.object, e.strKey);
    } else {
      d->setObject(e.object, e.intKey);
    }
  }
  return d;
}

Dictionary::~Dictionary() { removeAllObjects(); }

void Dictionary::setAt(const std::string& skey, intptr_t ikey, Ref* object) {
  object->retain();
  if (m_keyType == KeyType::Text) {
    auto it = m_textIndex.find(skey);
    if (it != m_textIndex.end()) {
      m_elements[it->second].object->release();
      m_elements[it->second].object = object;
      return;
    }
    m_textIndex[skey] = m_elements.size();
  } else {
    auto it = m_intIndex.find(ikey);
    if (it != m_intIndex.end()) {
      m_elements[it->second].object->release();
      m_elements[it->second].object = object;
      return;
    }
    m_intIndex[ikey] = m_elements.size();
  }
  m_elements.push_back(DictElement{skey, ikey, object});
}

void Dictionary::setObject(Ref* object, const std::string& key) {
  if (!object) return;
  if (m_keyType == KeyType::None) m_keyType = KeyType::Text;
  if (m_keyType != KeyType::Text) return;
  setAt(key, 0, object);
}

void Dictionary::setObject(Ref* object, intptr_t key) {
  if (!object) return;
  if (m_keyType == KeyType::None) m_keyType = KeyType::Int;
  if (m_keyType != KeyType::Int) return;
  setAt(std::string(), key, object);
}

Ref* Dictionary::objectForKey(const std::string& key) const {
  if (m_keyType != KeyType::Text) return nullptr;
  auto it = m_textIndex.find(key);
  return it == m_textIndex.end() ? nullptr : m_elements[it->second].object;
}

Ref* Dictionary::objectForKey(intptr_t key) const {
  if (m_keyType != KeyType::Int) return nullptr;
  auto it = m_intIndex.find(key);
  return it == m_intIndex.end() ? nullptr : m_elements[it->second].object;
}

const String* Dictionary::valueForKey(const std::string& key) const {
  auto* s = dynamic_cast<const String*>(objectForKey(key));
  return s ? s : emptyText();
}

const String* Dictionary::valueForKey(intptr_t key) const {
  auto* s = dynamic_cast<const String*>(objectForKey(key));
  return s ? s : emptyText();
}

void Dictionary::removeAt(size_t index) {
  Ref* o = m_elements[index].object;
  m_elements.erase(m_elements.begin() + static_cast<std::ptrdiff_t>(index));
  reindex();
  o->release();
}

void Dictionary::reindex() {
  m_textIndex.clear();
  m_intIndex.clear();
  for (size_t i = 0; i < m_elements.size(); ++i) {
    if (m_keyType == KeyType::Text) {
      m_textIndex[m_elements[i].strKey] = i;
    } else {
      m_intIndex[m_elements[i].intKey] = i;
    }
  }
}

void Dictionary::removeObjectForKey(const std::string& key) {
  if (m_keyType != KeyType::Text) return;
  auto it = m_textIndex.find(key);
  if (it != m_textIndex.end()) removeAt(it->second);
}

void Dictionary::removeObjectForKey(intptr_t key) {
  if (m_keyType != KeyType::Int) return;
  auto it = m_intIndex.find(key);
  if (it != m_intIndex.end()) removeAt(it->second);
}

void Dictionary::removeAllObjects() {
  std::vector<DictElement> elements;
  elements.swap(m_elements);
  m_textIndex.clear();
  m_intIndex.clear();
  m_keyType = KeyType::None;
  for (DictElement& e : elements) e.object->release();
}

Array* Dictionary::allKeys() const {
  Array* keys = Array::createWithCapacity(m_elements.size());
  for (const DictElement& e : m_elements) {
    if (m_keyType == KeyType::Text) {
      keys->addObject(String::create(e.strKey));
    } else {
      keys->addObject(Integer::create(e.intKey));
    }
  }
  return keys;
}

}  // namespace engine
