// Dictionary: retained engine objects by text key or by integer key (one kind
// per dictionary, fixed by the first key), kept in insertion order so that
// iteration is deterministic.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class Array;
class String;

struct DictElement {
  std::string strKey;
  intptr_t intKey = 0;
  Ref* object = nullptr;
};

class Dictionary : public Ref {
 public:
  enum class KeyType { None, Int, Text };

  static Dictionary* create();
  // A shallow copy: the same objects, retained again.
  static Dictionary* createWithDictionary(const Dictionary* other);
  ~Dictionary() override;

  size_t count() const { return m_elements.size(); }
  KeyType keyType() const { return m_keyType; }

  // A key of the other kind than the dictionary's is refused (and not found).
  void setObject(Ref* object, const std::string& key);
  void setObject(Ref* object, intptr_t key);
  // By view: a caller with the key in a buffer builds no string for the lookup.
  Ref* objectForKey(std::string_view key) const;
  Ref* objectForKey(intptr_t key) const;
  // The text value of a key; an empty text when absent or not a text.
  const String* valueForKey(const std::string& key) const;
  const String* valueForKey(intptr_t key) const;
  void removeObjectForKey(const std::string& key);
  void removeObjectForKey(intptr_t key);
  void removeAllObjects();

  // Text objects for text keys, Integer objects for integer keys (autoreleased).
  Array* allKeys() const;
  const std::vector<DictElement>& elements() const { return m_elements; }

 private:
  void setAt(const std::string& skey, intptr_t ikey, Ref* object);
  void removeAt(size_t index);
  void reindex();

  // The element of a text key, SIZE_MAX when absent; slot is where it stands or would go.
  size_t findText(std::string_view key, size_t hash, size_t* slot) const;
  void growTextSlots();

  KeyType m_keyType = KeyType::None;
  std::vector<DictElement> m_elements;
  // The text keys' index: open addressing over element numbers (one more than
  // the element's, 0 for a free slot), searched by view, so a lookup builds no string.
  struct TextSlot {
    size_t hash = 0;
    size_t element = 0;
  };
  std::vector<TextSlot> m_textSlots;
  std::unordered_map<intptr_t, size_t> m_intIndex;
};

}  // namespace engine
