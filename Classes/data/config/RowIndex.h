// RowIndex: a table's rows by integer key, kept as one sorted array so that
// indexing a loaded table allocates nothing per row and a lookup is a binary
// search. Iterates in key order like an ordered map; entries are std::pair
// with first the key and second the value.
#pragma once
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

template <class Value>
class RowIndex {
 public:
  using Entry = std::pair<int, Value>;
  using iterator = typename std::vector<Entry>::iterator;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  // Adds key unless present; the entry of key and whether it was added. Rows
  // arriving in key order are appended at the end.
  std::pair<iterator, bool> emplace(int key, Value value) {
    iterator at = slot(key);
    if (at != m_entries.end() && at->first == key) return {at, false};
    return {m_entries.insert(at, Entry(key, std::move(value))), true};
  }

  // The value of key, added empty when missing (reusing a value recycle kept).
  Value& operator[](int key) {
    iterator at = slot(key);
    if (at != m_entries.end() && at->first == key) return at->second;
    Value value{};
    if (!m_spare.empty()) {
      value = std::move(m_spare.back());
      m_spare.pop_back();
    }
    return m_entries.insert(at, Entry(key, std::move(value)))->second;
  }

  iterator find(int key) {
    iterator at = slot(key);
    return at != m_entries.end() && at->first == key ? at : m_entries.end();
  }
  const_iterator find(int key) const { return const_cast<RowIndex*>(this)->find(key); }
  // The value of key, or null; never adds an entry, so earlier references stay valid.
  const Value* lookup(int key) const {
    const_iterator at = find(key);
    return at == end() ? nullptr : &at->second;
  }
  // The value of key, or an empty value when it is missing.
  const Value& at(int key) const {
    static const Value kNone{};
    const Value* value = lookup(key);
    return value ? *value : kNone;
  }
  std::size_t count(int key) const { return find(key) == end() ? 0 : 1; }

  iterator begin() { return m_entries.begin(); }
  iterator end() { return m_entries.end(); }
  const_iterator begin() const { return m_entries.begin(); }
  const_iterator end() const { return m_entries.end(); }
  std::size_t size() const { return m_entries.size(); }
  bool empty() const { return m_entries.empty(); }
  // Keeps the array's capacity for the next load.
  void clear() { m_entries.clear(); }
  // For list values: empties the index like clear, keeping each list's storage
  // for the keys operator[] adds next, so a reload of grouped rows allocates no list.
  void recycle() {
    for (Entry& entry : m_entries) {
      entry.second.clear();
      m_spare.push_back(std::move(entry.second));
    }
    m_entries.clear();
  }

 private:
  iterator slot(int key) {
    if (m_entries.empty() || m_entries.back().first < key) return m_entries.end();
    // Grouped rows arrive with the last key again.
    if (m_entries.back().first == key) return m_entries.end() - 1;
    return std::lower_bound(m_entries.begin(), m_entries.end(), key,
                            [](const Entry& entry, int k) { return entry.first < k; });
  }

  std::vector<Entry> m_entries;
  std::vector<Value> m_spare;
};
