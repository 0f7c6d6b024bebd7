/*
 * Decodes little-endian values from either an open file or a borrowed memory block. The typed
 * reads all go through take, which fetches raw bytes, and the value is then assembled from them.
 * Failure is sticky: after one short read, later reads give zeroes without touching the source.
 */
#include "animation/ZRBinaryReader.h"

#include <cstring>

namespace zr::animation {

ZRBinaryReader::ZRBinaryReader(const std::string& path) : m_file(std::fopen(path.c_str(), "rb")) {
  if (!m_file) m_failed = true;
}

ZRBinaryReader::ZRBinaryReader(const unsigned char* data, size_t length) : m_data(data), m_length(data ? length : 0) {
  if (!data) m_failed = true;
}

ZRBinaryReader::~ZRBinaryReader() { Close(); }

void ZRBinaryReader::Close() {
  if (m_file) std::fclose(m_file);
  m_file = nullptr;
}

// For memory, m_position never passes m_length, so the subtraction cannot wrap. With 10 bytes and
// position 8, a request for 4 fails and leaves the position at 8.
bool ZRBinaryReader::take(void* out, size_t n) {
  bool ok = false;
  if (!m_failed) {
    if (m_file) {
      ok = std::fread(out, 1, n, m_file) == n;
    } else if (m_data && n <= m_length - m_position) {
      std::memcpy(out, m_data + m_position, n);
      m_position += n;
      ok = true;
    }
  }
  if (!ok) {
    m_failed = true;
    // Clears the whole output, including bytes a short fread had already stored.
    std::memset(out, 0, n);
  }
  return ok;
}

unsigned ZRBinaryReader::ReadByte() {
  take(m_scratch, 1);
  return m_scratch[0];
}

uint16_t ZRBinaryReader::ReadUInt16() {
  take(m_scratch, 2);
  return static_cast<uint16_t>(m_scratch[0] | (m_scratch[1] << 8));
}

int16_t ZRBinaryReader::ReadInt16() { return static_cast<int16_t>(ReadUInt16()); }

uint32_t ZRBinaryReader::ReadUInt32() {
  take(m_scratch, 4);
  // Widening before the shift keeps a top byte of 0x80 or more out of int's sign bit.
  return static_cast<uint32_t>(m_scratch[0]) | (static_cast<uint32_t>(m_scratch[1]) << 8) |
         (static_cast<uint32_t>(m_scratch[2]) << 16) | (static_cast<uint32_t>(m_scratch[3]) << 24);
}

int32_t ZRBinaryReader::ReadInt32() { return static_cast<int32_t>(ReadUInt32()); }

float ZRBinaryReader::ReadSingle() {
  uint32_t bits = ReadUInt32();
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

double ZRBinaryReader::ReadDouble() {
  uint64_t lo = ReadUInt32(), hi = ReadUInt32();
  uint64_t bits = lo | (hi << 32);
  double d;
  std::memcpy(&d, &bits, 8);
  return d;
}

bool ZRBinaryReader::ReadChars(char* buffer, size_t n) { return take(buffer, n); }

bool ZRBinaryReader::Read(char* buffer, size_t n) {
  std::memset(buffer, 0, n);
  return take(buffer, n);
}

bool ZRBinaryReader::ReadString(char* buffer, size_t capacity) {
  unsigned n = ReadByte();
  // The terminator needs a byte too: capacity 4 takes 3 characters, not 4.
  if (m_failed || capacity == 0 || n + 1 > capacity) {
    m_failed = true;
    if (capacity) buffer[0] = 0;
    return false;
  }
  std::memset(buffer, 0, n + 1);
  return take(buffer, n);
}

}  // namespace zr::animation
