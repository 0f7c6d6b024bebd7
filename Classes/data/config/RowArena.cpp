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

void RowArena::rewind() {
  m_block = 0;
  m_used = 0;
}

std::size_t RowArena::bytesInUse() const {
  std::size_t bytes = m_used;
  for (std::size_t i = 0; i < m_block && i < m_blocks.size(); ++i) bytes += m_blocks[i].size;
  return bytes;
}

void* RowArena::do_allocate(std::size_t bytes, std::size_t alignment) {
  for (; m_block < m_blocks.size(); ++m_block, m_used = 0) {
    Block& block = m_blocks[m_block];
    const std::size_t start = alignUp(m_used, reinterpret_cast<std::uintptr_t>(block.memory.get()), alignment);
    if (start + bytes <= block.size) {
      m_used = start + bytes;
      return block.memory.get() + start;
    }
  }
  // Blocks double up to a limit; a request larger than that gets a block of its own size.
  const std::size_t grown = m_blocks.empty() ? kFirstBlock : std::min(m_blocks.back().size * 2, kLargestBlock);
  const std::size_t size = std::max(grown, bytes + alignment);
  m_blocks.push_back(Block{std::unique_ptr<std::byte[]>(new std::byte[size]), size});
  m_block = m_blocks.size() - 1;
  Block& block = m_blocks.back();
  const std::size_t start = alignUp(0, reinterpret_cast<std::uintptr_t>(block.memory.get()), alignment);
  m_used = start + bytes;
  return block.memory.get() + start;
}
