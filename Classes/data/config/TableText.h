// TableText: one text of a table row. A text the parse reads is held as a view
// into the table's own copy of its file text, which lives until the table is
// reset, as the row does; a text set any other way is copied into the row's
// memory, so a row never points into a caller's buffer.
#pragma once
#include <memory_resource>
#include <string>
#include <string_view>

class TableText {
 public:
  // A view into a table's kept file text. Only a table's parse makes one (TableCursor::nextKept).
  struct Kept {
    std::string_view text;
  };

  TableText() = default;
  explicit TableText(std::pmr::memory_resource* memory) : m_own(memory) {}
  // A copy holds its text itself: it may outlive the table the row came from.
  TableText(const TableText& other) : m_own(other.view()) { point(); }
  TableText& operator=(const TableText& other) {
    if (this != &other) assign(other.view());
    return *this;
  }

  TableText& operator=(std::string_view text) {
    assign(text);
    return *this;
  }
  TableText& operator=(Kept kept) {
    assign(kept);
    return *this;
  }

  void assign(std::string_view text) {
    m_own.assign(text.data(), text.size());
    point();
  }
  void assign(Kept kept) {
    m_data = kept.text.data();
    m_size = kept.text.size();
  }

  std::string_view view() const { return std::string_view(m_data, m_size); }
  operator std::string_view() const { return view(); }
  std::string str() const { return std::string(m_data, m_size); }
  bool empty() const { return m_size == 0; }

 private:
  void point() {
    m_data = m_own.data();
    m_size = m_own.size();
  }

  std::pmr::string m_own;
  const char* m_data = "";
  std::size_t m_size = 0;
};
