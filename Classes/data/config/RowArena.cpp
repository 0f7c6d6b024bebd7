#include "data/config/RowArena.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::size_t kFirstBlock = 16 * 1024;
constexpr std::size_t kLargestBlock = 1024 * 1024;

// Alignments are powers of two.
std::size_t alignUp(std::size_t offset, std::uintptr_t base, std::size_t alignment) {
  const std::uintptr_t at = base + offset;
  return offset + ((0 - at) & (alignment - 1));
}

}  // namespace

void RowArena::enter(std::size_t block) {
  m_block = block;
  m_used = 0;
  m_base = reinterpret_cast<std::uintptr_t>(m_blocks[block].memory.get());
  m_size = m_blocks[block].size;
}

void RowArena::rewind() {
  if (m_blocks.empty()) return;
  enter(0);
}

std::size_t RowArena::bytesInUse() const {
  std::size_t bytes = m_used;
  for (std::size_t i = 0; i < m_block && i < m_blocks.size(); ++i) bytes += m_blocks[i].size;
  return bytes;
}

void* RowArena::takeFromNextBlock(std::size_t bytes, std::size_t alignment) {
  // The blocks after the one being filled are free (kept from before a rewind).
  for (std::size_t next = m_blocks.empty() ? 0 : m_block + 1; next < m_blocks.size(); ++next) {
    enter(next);
    const std::size_t start = alignUp(0, m_base, alignment);
    if (start + bytes <= m_size) {
      m_used = start + bytes;
      return reinterpret_cast<void*>(m_base + start);
    }
  }
  // Blocks double up to a limit; a request larger than that gets a block of its own size.
  const std::size_t grown = m_blocks.empty() ? kFirstBlock : std::min(m_blocks.back().size * 2, kLargestBlock);
  const std::size_t size = std::max(grown, bytes + alignment);
  m_blocks.push_back(Block{std::unique_ptr<std::byte[]>(new std::byte[size]), size});
  enter(m_blocks.size() - 1);
  const std::size_t start = alignUp(0, m_base, alignment);
  m_used = start + bytes;
  return reinterpret_cast<void*>(m_base + start);
}
