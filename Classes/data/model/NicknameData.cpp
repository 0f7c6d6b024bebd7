/*
 * Hands out stored nicknames in a cycle, moving a shared index on each call and wrapping at the
 * end.
 */
#include "data/model/NicknameData.h"

#include "engine/Array.h"
#include "engine/String.h"

void NicknameData::reset() {
  m_names.clear();
  m_index = 0;
}

void NicknameData::parse(const engine::Array* names) {
  if (!names) return;
  m_names.clear();
  for (engine::Ref* item : *names) {
    if (auto* s = dynamic_cast<engine::String*>(item)) m_names.push_back(s->getString());
  }
}

std::string NicknameData::getNickName() {
  if (m_names.empty()) return std::string();
  // With three names after a reset, calls return elements 1, 2, 0; a single name repeats.
  m_index = m_index + 1;
  // The index may stem from a longer list parsed earlier.
  if (m_index < 0 || static_cast<size_t>(m_index) >= m_names.size()) m_index = 0;
  return m_names[static_cast<size_t>(m_index)];
}
