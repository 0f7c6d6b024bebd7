/*
 * Turns PNG, JPEG or raw RGBA bytes into one tightly packed picture, four bytes a pixel with the
 * top row first, and writes it back out as PNG or JPEG. Loading picks a decoder from the leading
 * bytes, while saving picks an encoder from the path's ending or the caller's choice. Both
 * decoders fill the same width, height and byte buffer, and initWithImageData empties all three
 * when decoding fails. PNG goes through libpng's simplified API; JPEG goes through libjpeg, whose
 * fatal errors come back by longjmp. Files are read and written through FileUtils.
 */
#include "engine/Image.h"

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

namespace {

struct JpegError {
  // Must stay the first member: libjpeg knows only the jpeg_error_mgr pointer, and onJpegError
  // casts it back to the whole struct.
  jpeg_error_mgr mgr;
  jmp_buf jump;
};

// libjpeg requires that error_exit never return, so this jumps back to the setjmp in decodeJpeg or
// writeJpeg, which cleans up and returns false.
void onJpegError(j_common_ptr info) {
  auto* err = reinterpret_cast<JpegError*>(info->err);
  longjmp(err->jump, 1);
}

void silenceJpeg(j_common_ptr, int) {}

// Lowers only the letters of s, and only ASCII ones, so the suffix must be given in lower case:
// "A.JPG" matches ".jpg".
bool endsWith(const std::string& s, const char* suffix) {
  size_t n = std::strlen(suffix);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    char c = s[s.size() - n + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != suffix[i]) return false;
  }
  return true;
}

// Decoded pictures above this many pixels are refused: a forged header must
// not make the engine allocate gigabytes.
constexpr long long kMaxPixels = 4096LL * 4096LL;

}  // namespace

Image* Image::create() {
  auto* image = new Image;
  image->autorelease();
  return image;
}

// Looks only at the leading signature, so a match does not mean the rest will decode. Null or too
// short input gives Unknown.
Image::Format Image::detectFormat(const unsigned char* data, size_t length) {
  static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
  if (data && length >= 8 && std::memcmp(data, kPng, 8) == 0) return Format::Png;
  if (data && length >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff) return Format::Jpeg;
  return Format::Unknown;
}

namespace {
uint32_t bigEndian32(const unsigned char* p) {
  // Each byte is widened before its shift, since a plain int could overflow at 24 bits. The bytes
  // 00 00 01 00 give 256.
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
}  // namespace

// Walks the chunks up to IEND, checking every checksum on the way but never decompressing pixels.
// width and height are written only on success. Because detectFormat has ensured 8 bytes and each
// step stays within length, the subtraction in the loop condition cannot wrap.
bool Image::readPngSize(const unsigned char* data, size_t length, int& width, int& height) {
  if (detectFormat(data, length) != Format::Png) return false;
  constexpr size_t kFrame = 12;  // length, type, checksum
  size_t at = 8;
  bool first = true, sawData = false;
  uint32_t w = 0, h = 0;
  while (length - at >= kFrame) {
    const uint32_t size = bigEndian32(data + at);
    const unsigned char* type = data + at + 4;
    // The format caps a chunk at 2^31 - 1 bytes; the second test keeps the
    // sum below from wrapping.
    if (size > 0x7fffffffu || size > length - at - kFrame) return false;
    const unsigned char* body = type + 4;
    // The checksum covers the four type bytes and the body but not the length field, hence size +
    // 4 starting at type.
    if (bigEndian32(body + size) != crc32(crc32(0, nullptr, 0), type, size + 4)) return false;
    if (first) {
      // IHDR has to come first and has a fixed 13-byte body, which also makes the reads up to
      // body[9] stay inside it.
      if (std::memcmp(type, "IHDR", 4) != 0 || size != 13) return false;
      w = bigEndian32(body);
      h = bigEndian32(body + 4);
      const int depth = body[8], colour = body[9];
      const bool depthFits = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
      const bool colourKnown = colour == 0 || colour == 2 || colour == 3 || colour == 4 || colour == 6;
      // Both sides are held below 2^31 before multiplying, so the product fits in a long long and
      // the later casts to int keep their value.
      if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu ||
          static_cast<long long>(w) * h > kMaxPixels || !depthFits || !colourKnown) {
        return false;
      }
      first = false;
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      sawData = true;
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      if (!sawData) return false;
      width = static_cast<int>(w);
      height = static_cast<int>(h);
      return true;
    }
    // With the 13-byte header chunk at offset 8, the next chunk starts at 8 + 12 + 13 = 33.
    at += kFrame + size;
  }
  return false;
}

bool Image::initWithImageData(const unsigned char* data, size_t length) {
  m_width = m_height = 0;
  m_data.clear();
  bool ok = false;
  switch (detectFormat(data, length)) {
    case Format::Png: ok = decodePng(data, length); break;
    case Format::Jpeg: ok = decodeJpeg(data, length); break;
    case Format::Unknown: break;
  }
  // A decoder can fail after it has already set the size or filled the buffer, so a partial
  // picture is wiped here.
  if (!ok) {
    m_width = m_height = 0;
    m_data.clear();
  }
  return ok;
}

// An unreadable file returns before anything is reset, so the previous picture stays; readable but
// undecodable data clears it.
bool Image::initWithImageFile(const std::string& name) {
  FileUtils::Bytes bytes;
  if (!FileUtils::getInstance()->getFileData(name, bytes)) return false;
  return initWithImageData(bytes.data(), bytes.size());
}

// Copies width * height * 4 bytes, which the caller must provide. Rejected arguments leave the
// current picture untouched.
bool Image::initWithRawData(const unsigned char* rgba, int width, int height) {
  if (!rgba || width <= 0 || height <= 0 || static_cast<long long>(width) * height > kMaxPixels) return false;
  m_width = width;
  m_height = height;
  m_data.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
  return true;
}

Color4B Image::getPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Color4B(0, 0, 0, 0);
  // For a picture 10 wide, pixel (3, 2) is number 23 and starts at byte 92.
  const uint8_t* p = &m_data[(static_cast<size_t>(y) * m_width + x) * 4];
  return Color4B(p[0], p[1], p[2], p[3]);
}

bool Image::decodePng(const unsigned char* data, size_t length) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, length)) return false;
  // Only the header has been read so far, so an oversized picture is turned away before its buffer
  // is allocated.
  if (image.width == 0 || image.height == 0 || static_cast<long long>(image.width) * image.height > kMaxPixels) {
    png_image_free(&image);
    return false;
  }
  // Asking for RGBA makes libpng convert palette, grey and 16-bit sources, so the buffer has one
  // layout whatever the file held.
  image.format = PNG_FORMAT_RGBA;
  m_width = static_cast<int>(image.width);
  m_height = static_cast<int>(image.height);
  m_data.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, m_data.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  return true;
}

bool Image::decodeJpeg(const unsigned char* data, size_t length) {
  jpeg_decompress_struct info;
  JpegError err;
  info.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = onJpegError;
  err.mgr.emit_message = silenceJpeg;
  // Declared before the jump point so a failure frees what was decoded.
  std::vector<uint8_t> rgb;
  // Must be set before the first libjpeg call that can fail. A later fatal error resumes here with
  // a nonzero result.
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(length));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  if (static_cast<long long>(info.image_width) * info.image_height > kMaxPixels) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  // Has to sit between reading the header, which chooses a default output space, and starting
  // decompression, which acts on it.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  int w = static_cast<int>(info.output_width), h = static_cast<int>(info.output_height);
  rgb.resize(static_cast<size_t>(w) * 3);
  // JPEG has no alpha, so every byte starts at 255 and the loop overwrites only red, green and
  // blue.
  m_data.assign(static_cast<size_t>(w) * h * 4, 255);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = rgb.data();
    // Taken before the read, because jpeg_read_scanlines advances output_scanline.
    int y = static_cast<int>(info.output_scanline);
    jpeg_read_scanlines(&info, &row, 1);
    uint8_t* out = &m_data[static_cast<size_t>(y) * w * 4];
    for (int x = 0; x < w; ++x) {
      out[x * 4] = rgb[x * 3];
      out[x * 4 + 1] = rgb[x * 3 + 1];
      out[x * 4 + 2] = rgb[x * 3 + 2];
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  m_width = w;
  m_height = h;
  return true;
}

bool Image::saveToFile(const std::string& path) const {
  return saveToFile(path, endsWith(path, ".jpg") || endsWith(path, ".jpeg") ? Format::Jpeg : Format::Png);
}

bool Image::saveToFile(const std::string& path, Format format) const {
  if (m_width <= 0 || m_height <= 0) return false;
  bool ok = format == Format::Jpeg ? writeJpeg(path, 90) : writePng(path);
  if (!ok) logTag("Image", "could not write %s", path.c_str());
  return ok;
}

bool Image::writePng(const std::string& path) const {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(m_width);
  image.height = static_cast<png_uint_32>(m_height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // This first pass has no output buffer and only computes the size needed; the second one writes
  // the bytes and updates size to the count written.
  if (!png_image_write_get_memory_size(image, size, 0, m_data.data(), 0, nullptr)) return false;
  std::vector<uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, m_data.data(), 0, nullptr)) return false;
  return FileUtils::getInstance()->writeFileAtomically(path, out.data(), size);
}

bool Image::writeJpeg(const std::string& path, int quality) const {
  jpeg_compress_struct info;
  JpegError err;
  info.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = onJpegError;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  std::vector<uint8_t> row(static_cast<size_t>(m_width) * 3);
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(m_width);
  info.image_height = static_cast<JDIMENSION>(m_height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so that is set first; the quality follows because the
  // defaults would overwrite it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    const uint8_t* in = &m_data[static_cast<size_t>(info.next_scanline) * m_width * 4];
    for (int x = 0; x < m_width; ++x) {
      // Alpha is dropped, not blended, so transparent pixels are saved with whatever colour they
      // hold.
      row[x * 3] = in[x * 4];
      row[x * 3 + 1] = in[x * 4 + 1];
      row[x * 3 + 2] = in[x * 4 + 2];
    }
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&info, &r, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // Finishing the compression has stored the final buffer and size, and destroying the compressor
  // leaves that memory to this method, which frees it after writing.
  bool ok = FileUtils::getInstance()->writeFileAtomically(path, buffer, size);
  std::free(buffer);
  return ok;
}

}  // namespace engine
