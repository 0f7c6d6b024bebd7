/*
 * Maps text or integer keys to retained objects and keeps them in insertion order. The elements
 * live in one vector; text keys find their position through an open-addressing hash table, integer
 * keys through m_intIndex. The first setObject fixes the key type, and calls with the other type
 * are then ignored or find nothing until removeAllObjects resets it. Both indexes hold positions
 * in the vector, so whatever moves elements must rebuild them.
 */
#include "engine/Dictionary.h"

#include "engine/Array.h"
#include "engine/Integer.h"
#include "engine/String.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {
constexpr size_t kNoElement = static_cast<size_t>(-1);

// Folds the 128-bit product of a word and an odd constant: every input bit reaches the low word.
inline uint64_t mix(uint64_t x) {
  const __uint128_t m = static_cast<__uint128_t>(x) * 0x9E3779B97F4A7C15ull;
  return static_cast<uint64_t>(m) ^ static_cast<uint64_t>(m >> 64);
}

inline uint64_t load64(const char* p) {
  uint64_t w;
  // Copying with memcpy allows any alignment. The word follows the machine's byte order, so hashes
  // may differ between platforms and should not be stored.
  std::memcpy(&w, p, sizeof w);
  return w;
}

inline uint64_t load32(const char* p) {
  uint32_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// Keys are short (most under sixteen bytes): they are read a word at a time,
// the last word overlapping the one before it, so no byte loop runs.
size_t hashOf(std::string_view key) {
  const char* p = key.data();
  const size_t n = key.size();
  // The length seeds the hash, so keys whose sampled bytes agree, such as "ab" and "abb", still
  // start from different values.
  uint64_t h = mix(n + 0x2545F4914F6CDD1Dull);
  if (n >= 8) {
    // For 12 bytes the loop reads bytes 0-7 and the final load reads 4-11. For exactly 8 the loop
    // does not run and the final load covers the whole key.
    for (size_t i = 0; i + 8 < n; i += 8) h = mix(h ^ load64(p + i));
    return mix(h ^ load64(p + n - 8));
  }
  // For 5 bytes the two halves are bytes 0-3 and 1-4.
  if (n >= 4) return mix(h ^ ((load32(p) << 32) | load32(p + n - 4)));
  if (n > 0) {
    // The first, middle and last byte cover every byte of a key of one to three.
    const uint64_t bytes = (static_cast<uint64_t>(static_cast<unsigned char>(p[0])) << 16) |
                           (static_cast<uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8) |
                           static_cast<unsigned char>(p[n - 1]);
    return mix(h ^ bytes);
  }
  return h;
}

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
  // The copy shares the objects and retains them itself; only the keys are duplicated.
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

// Returns the element's position, or kNoElement with slot set to the free place where the key
// belongs. The table must not be empty and must have a free slot, or the probe would not end.
size_t Dictionary::findText(std::string_view key, size_t hash, size_t* slot) const {
  // Works as a remainder only because the table size is a power of two: it starts at 16 and
  // doubles.
  const size_t mask = m_textSlots.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const TextSlot& s = m_textSlots[i];
    if (s.element == 0) {
      *slot = i;
      return kNoElement;
    }
    // Slots store the position plus one, so that 0 can mean free. Comparing hashes first avoids
    // most string comparisons.
    if (s.hash == hash && m_elements[s.element - 1].strKey == key) {
      *slot = i;
      return s.element - 1;
    }
  }
}

void Dictionary::growTextSlots() {
  // At most half full, so a search meets a free slot soon.
  std::vector<TextSlot> slots(m_textSlots.empty() ? 16 : m_textSlots.size() * 2);
  const size_t mask = slots.size() - 1;
  for (const TextSlot& s : m_textSlots) {
    if (s.element == 0) continue;
    // The stored hash is used again, so growing needs no look at the keys. They are known to
    // differ, so the first free slot will do.
    size_t i = s.hash & mask;
    while (slots[i].element != 0) i = (i + 1) & mask;
    slots[i] = s;
  }
  m_textSlots.swap(slots);
}

void Dictionary::setAt(const std::string& skey, intptr_t ikey, Ref* object) {
  // Retaining before the old object is released keeps it alive when a key is set to the object it
  // already holds.
  object->retain();
  if (m_keyType == KeyType::Text) {
    // Growing has to come before the search, because the slot found must belong to the final
    // table. With 16 slots, a call made when 8 elements exist sees 18 > 16 and doubles to 32.
    if (2 * (m_elements.size() + 1) > m_textSlots.size()) growTextSlots();
    const size_t hash = hashOf(skey);
    size_t slot;
    const size_t found = findText(skey, hash, &slot);
    if (found != kNoElement) {
      m_elements[found].object->release();
      m_elements[found].object = object;
      return;
    }
    // The element is appended below, so its position will be the current size, stored plus one.
    m_textSlots[slot] = TextSlot{hash, m_elements.size() + 1};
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

Ref* Dictionary::objectForKey(std::string_view key) const {
  // An empty slot table would make the mask in findText wrap around and index out of bounds.
  if (m_keyType != KeyType::Text || m_textSlots.empty()) return nullptr;
  size_t slot;
  const size_t found = findText(key, hashOf(key), &slot);
  return found == kNoElement ? nullptr : m_elements[found].object;
}

Ref* Dictionary::objectForKey(intptr_t key) const {
  if (m_keyType != KeyType::Int) return nullptr;
  auto it = m_intIndex.find(key);
  return it == m_intIndex.end() ? nullptr : m_elements[it->second].object;
}

const String* Dictionary::valueForKey(const std::string& key) const {
  // A missing key and an object that is not a String both give the shared fallback, so the result
  // is never null.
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
  // The erase moved each later element down by one, so the stored positions are wrong until this
  // rebuild. Removal thus costs time linear in the size.
  reindex();
  // The release may destroy the object and run code that uses this dictionary, so it waits until
  // the indexes agree again.
  o->release();
}

void Dictionary::reindex() {
  // The slots are cleared but the table keeps its size. Emptying single slots instead could cut a
  // probe chain and hide keys stored behind them.
  std::fill(m_textSlots.begin(), m_textSlots.end(), TextSlot{});
  m_intIndex.clear();
  for (size_t i = 0; i < m_elements.size(); ++i) {
    if (m_keyType == KeyType::Text) {
      const size_t hash = hashOf(m_elements[i].strKey);
      size_t slot;
      findText(m_elements[i].strKey, hash, &slot);
      m_textSlots[slot] = TextSlot{hash, i + 1};
    } else {
      m_intIndex[m_elements[i].intKey] = i;
    }
  }
}

void Dictionary::removeObjectForKey(const std::string& key) {
  if (m_keyType != KeyType::Text || m_textSlots.empty()) return;
  size_t slot;
  const size_t found = findText(key, hashOf(key), &slot);
  if (found != kNoElement) removeAt(found);
}

void Dictionary::removeObjectForKey(intptr_t key) {
  if (m_keyType != KeyType::Int) return;
  auto it = m_intIndex.find(key);
  if (it != m_intIndex.end()) removeAt(it->second);
}

void Dictionary::removeAllObjects() {
  std::vector<DictElement> elements;
  // The dictionary is already empty and open to either key type when the objects are released, so
  // their destructors may use it.
  elements.swap(m_elements);
  m_textSlots.clear();
  m_intIndex.clear();
  m_keyType = KeyType::None;
  for (DictElement& e : elements) e.object->release();
}

// Builds an autoreleased array with a new String or Integer for each key, in element order;
// changing the array does not affect the dictionary.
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
