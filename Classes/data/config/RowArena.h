// RowArena: the memory a table's rows live in. Blocks are taken from the heap
// as the rows need them and kept when the table is emptied, so a reload of a
// table of the same size allocates nothing. Frees nothing one by one: what a
// row gives back is reclaimed when the whole arena is rewound.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <memory>
#include <vector>

class RowArena final : public std::pmr::memory_resource {
 public:
  RowArena() = default;
  RowArena(const RowArena&) = delete;
  RowArena& operator=(const RowArena&) = delete;

  // Makes every block free again; whatever lived in them must be destroyed first.
  void rewind();
  // Bytes handed out since the last rewind, the padding between them included.
  std::size_t bytesInUse() const;
  // What allocate does, with the common case (room left in the block being filled) inline.
  void* take(std::size_t bytes, std::size_t alignment) {
    const std::size_t start = m_used + ((0 - (m_base + m_used)) & (alignment - 1));
    if (start + bytes <= m_size) {
      m_used = start + bytes;
      return reinterpret_cast<void*>(m_base + start);
    }
    return takeFromNextBlock(bytes, alignment);
  }

 private:
  void* do_allocate(std::size_t bytes, std::size_t alignment) override { return take(bytes ? bytes : 1, alignment); }
  void* takeFromNextBlock(std::size_t bytes, std::size_t alignment);
  // Makes m_block the block being filled, from its start.
  void enter(std::size_t block);
  void do_deallocate(void*, std::size_t, std::size_t) override {}
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

  struct Block {
    std::unique_ptr<std::byte[]> memory;
    std::size_t size;
  };
  std::vector<Block> m_blocks;
  std::size_t m_block = 0;  // the block being filled
  std::size_t m_used = 0;   // bytes used in it
  std::uintptr_t m_base = 0;  // its start, and its size (none before the first block)
  std::size_t m_size = 0;
};
