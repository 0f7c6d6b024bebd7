#include "data/config/TableCursor.h"

const std::vector<int>& TableCursor::nextInts() {
  m_ints.clear();
  if (!m_more) return m_ints;
  const std::string_view text = next();
  // One plain number, the common case, without the general reader.
  if (!text.empty() && text.size() <= 9) {
    int value = 0;
    std::size_t i = 0;
    for (; i < text.size() && static_cast<unsigned>(text[i] - '0') <= 9u; ++i) value = value * 10 + (text[i] - '0');
    if (i == text.size()) {
      m_ints.push_back(value);
      return m_ints;
    }
  }
  const std::vector<int>& values = TableRow::toIntListInto(text, m_ints);
  return values;
}

const std::vector<std::string>& TableCursor::nextTexts() {
  if (!m_more) {
    m_texts.clear();
    return m_texts;
  }
  const std::string_view text = next();
  std::size_t count = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(';', start);
    const std::string_view piece = text.substr(start, end == std::string_view::npos ? end : end - start);
    if (count == m_texts.size()) m_texts.emplace_back();
    m_texts[count++].assign(piece);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  m_texts.resize(count);
  return m_texts;
}
