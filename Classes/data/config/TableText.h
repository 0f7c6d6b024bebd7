// TableText: one text of a table row. A text the parse reads from the table's
// own deciphered file is held as a view into it, which lives until the table
// is reset, as the row does; a text set any other way (from a caller's text, a
// setter, a copied row) is copied into the row's memory, so a row never points
// into a buffer it does not outlive.
#pragma once
#include <cstddef>
#include <cstring>
#include <memory_resource>
#include <string>
#include <string_view>

class TableText {
 public:
  // A column's text as a table's parse found it (DataBaseReader::parsed): kept when it lies in the
  // text the table keeps, and so may be held as a view.
  struct Parsed {
    std::string_view text;
    bool kept;
  };

  // A text made of up to three parts (a folder, a name, an ending), joined as it is copied.
  struct Joined {
    std::string_view first;
    std::string_view second;
    std::string_view third;
  };

  TableText() = default;
  explicit TableText(std::pmr::memory_resource* memory) : m_memory(memory) {}
  // A copy holds its text itself: it may outlive the table the row came from.
  TableText(const TableText& other) { assign(other.view()); }
  TableText& operator=(const TableText& other) {
    if (this != &other) assign(other.view());
    return *this;
  }
  ~TableText() {
    if (m_own) m_memory->deallocate(m_own, m_capacity, 1);
  }

  TableText& operator=(std::string_view text) {
    assign(text);
    return *this;
  }
  TableText& operator=(Parsed parsed) {
    assign(parsed);
    return *this;
  }
  TableText& operator=(const Joined& parts) {
    assign(parts);
    return *this;
  }

  // Copied straight into the row's memory (a row's arena hands out bytes with a bump), reusing
  // the room of an earlier copy when it is large enough.
  void assign(std::string_view text) {
    const std::size_t size = text.size();
    if (size > m_capacity) {
      // Taken before the old room is given back: text may lie in it.
      char* room = static_cast<char*>(m_memory->allocate(size, 1));
      std::memcpy(room, text.data(), size);
      adopt(room, size);
    } else if (size != 0) {
      std::memmove(m_own, text.data(), size);
    }
    m_data = m_own ? m_own : "";
    m_size = size;
  }
  void assign(const Joined& parts) {
    const std::size_t size = parts.first.size() + parts.second.size() + parts.third.size();
    // Always fresh room: a part may lie in the old one.
    char* room = size == 0 ? nullptr : static_cast<char*>(m_memory->allocate(size, 1));
    char* at = room;
    for (std::string_view part : {parts.first, parts.second, parts.third}) {
      if (part.empty()) continue;
      std::memcpy(at, part.data(), part.size());
      at += part.size();
    }
    if (room) adopt(room, size);
    m_data = m_own && size != 0 ? m_own : "";
    m_size = size;
  }
  void assign(Parsed parsed) {
    if (!parsed.kept) {
      assign(parsed.text);
      return;
    }
    m_data = parsed.text.data();
    m_size = parsed.text.size();
  }

  std::string_view view() const { return std::string_view(m_data, m_size); }
  operator std::string_view() const { return view(); }
  std::string str() const { return std::string(m_data, m_size); }
  bool empty() const { return m_size == 0; }

 private:
  // Gives up the room owned until now for room of size bytes.
  void adopt(char* room, std::size_t size) {
    if (m_own) m_memory->deallocate(m_own, m_capacity, 1);
    m_own = room;
    m_capacity = size;
  }

  std::pmr::memory_resource* m_memory = std::pmr::get_default_resource();
  // The room this text owns (none until a text is copied), and its size.
  char* m_own = nullptr;
  std::size_t m_capacity = 0;
  const char* m_data = "";
  std::size_t m_size = 0;
};
