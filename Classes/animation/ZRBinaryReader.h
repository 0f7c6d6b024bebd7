// ZRBinaryReader: little-endian reads from a file or a memory block. A read
// past the end reads zeroes and marks the reader failed, so a parser checks
// once per record instead of after every field.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace zr::animation {

class ZRBinaryReader {
 public:
  explicit ZRBinaryReader(const std::string& path);
  ZRBinaryReader(const unsigned char* data, size_t length);
  ~ZRBinaryReader();
  ZRBinaryReader(const ZRBinaryReader&) = delete;
  ZRBinaryReader& operator=(const ZRBinaryReader&) = delete;

  unsigned ReadByte();
  unsigned ReadChar() { return ReadByte(); }
  bool ReadBoolean() { return ReadByte() != 0; }
  int16_t ReadInt16();
  uint16_t ReadUInt16();
  int32_t ReadInt32();
  uint32_t ReadUInt32();
  // 32-bit values, as the format writes them; no field uses them.
  int64_t ReadInt64() { return ReadInt32(); }
  uint64_t ReadUInt64() { return ReadUInt32(); }
  float ReadSingle();
  double ReadDouble();
  bool ReadChars(char* buffer, size_t n);
  // Zeroes n bytes of the buffer first.
  bool Read(char* buffer, size_t n);
  // A length byte, then that many bytes, terminated in the buffer. False
  // (and the reader failed) when the text does not fit the capacity.
  bool ReadString(char* buffer, size_t capacity);
  void Close();

  bool failed() const { return m_failed; }
  bool isOpen() const { return m_file != nullptr || m_data != nullptr; }

 private:
  bool take(void* out, size_t n);
  const unsigned char* m_data = nullptr;
  size_t m_length = 0;
  size_t m_position = 0;
  std::FILE* m_file = nullptr;
  bool m_failed = false;
  unsigned char m_scratch[8] = {};
};

}  // namespace zr::animation
