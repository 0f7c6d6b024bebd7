// TableText: one text of a table row. A text the parse reads from the table's
// own deciphered file is held as a view into it, which lives until the table
// is reset, as the row does; a text set any other way (from a caller's text, a
// setter, a copied row) is copied into the row's memory, so a row never points
// into a buffer it does not outlive.
#pragma once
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
  TableText& operator=(Parsed parsed) {
    assign(parsed);
    return *this;
  }

  void assign(std::string_view text) {
    m_own.assign(text.data(), text.size());
    point();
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
  void point() {
    m_data = m_own.data();
    m_size = m_own.size();
  }

  std::pmr::string m_own;
  const char* m_data = "";
  std::size_t m_size = 0;
};
