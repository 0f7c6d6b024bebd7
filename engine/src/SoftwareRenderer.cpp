#include "engine/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/Image.h"
#include "engine/ShaderProgram.h"
#include "engine/TexelRuns.h"
#include "engine/Texture2D.h"

namespace engine {

namespace {

float factor(BlendFactor f, float srcA, float dstC) {
  switch (f) {
    case BlendFactor::Zero: return 0;
    case BlendFactor::One: return 1;
    case BlendFactor::SrcAlpha: return srcA;
    case BlendFactor::OneMinusSrcAlpha: return 1 - srcA;
    case BlendFactor::DstColor: return dstC;
    case BlendFactor::OneMinusDstColor: return 1 - dstC;
  }
  return 1;
}

uint8_t toByte(float v) {
  v = v < 0 ? 0 : (v > 1 ? 1 : v);
  return static_cast<uint8_t>(std::lround(v * 255));
}

float cross(const Vec2& a, const Vec2& b) { return a.x * b.y - a.y * b.x; }

// A pixel bound of a float edge, kept within [lo, hi]: converting a float
// beyond the int range (a node scaled or placed far away) or NaN is undefined.
int pixelBound(float v, bool up, int lo, int hi) {
  if (!(v > lo)) return lo;
  if (!(v < hi)) return hi;
  return static_cast<int>(up ? std::ceil(v) : std::floor(v));
}

// The nearest texel's index along one axis, as Texture2D::sample picks it.
inline int texelIndex(float coord, int size) {
  float f = std::floor(coord * size);
  return f > 0 ? (f < size ? static_cast<int>(f) : size - 1) : 0;
}

// A pixel's bytes R, G, B, A as one word, R lowest. Its (R, B) and (G, A)
// pairs sit in two 16-bit lanes each after masking, so one multiply serves
// two channels.
inline uint32_t load(const uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}
inline void store(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}
constexpr uint32_t kLanes = 0x00FF00FF;

// Both lanes of t, each x + 128 for some x in 0..65025, to round(x / 255).
inline uint32_t div255Lanes(uint32_t t) { return ((t + ((t >> 8) & kLanes)) >> 8) & kLanes; }

// An untinted texel t of alpha a over the pixel d, alpha blended: per
// channel round((texel * a + pixel * (255 - a)) / 255), alpha taking 255 for
// the texel's channel. With a white vertex colour the fixed-point blend below
// reduces to these quotients, so both give the same bytes.
inline uint32_t over(uint32_t t, uint32_t d) {
  uint32_t a = t >> 24, keep = 255 - a;
  uint32_t rb = div255Lanes((t & kLanes) * a + (d & kLanes) * keep + 0x00800080);
  uint32_t ga = div255Lanes((((t >> 8) & 0xFF) | 0x00FF0000) * a + ((d >> 8) & kLanes) * keep + 0x00800080);
  return rb | ga << 8;
}

// count pixels set to one colour: one pixel, then copies of ever larger runs.
void fillPixels(uint8_t* p, size_t count, const uint8_t rgba[4]) {
  if (count == 0) return;
  size_t n = count * 4;
  std::memcpy(p, rgba, 4);
  for (size_t done = 4; done < n;) {
    size_t take = std::min(done, n - done);
    std::memcpy(p + done, p, take);
    done += take;
  }
}

#if defined(__SSE2__)
// The same quotients on eight 16-bit lanes, two pixels' channels.
inline __m128i div255Lanes(__m128i t) { return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8); }
#endif

// count texels over as many pixels as over() blends them, four at a time
// where the machine has 16-byte vectors. Clear texels leave the pixel and
// opaque ones replace it, so any mix of texels may be handed over.
void overRun(const uint8_t* c, uint8_t* p, int count) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128), full = _mm_set1_epi16(255);
  const __m128i colours = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
  const __m128i fullAlpha = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  auto blendTwo = [&](__m128i t, __m128i d) {
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(t, 0xFF), 0xFF);
    __m128i s = _mm_or_si128(_mm_and_si128(t, colours), fullAlpha);
    __m128i x = _mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, _mm_sub_epi16(full, a)));
    return div255Lanes(_mm_add_epi16(x, half));
  };
  for (; i + 4 <= count; i += 4) {
    __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + i * 4));
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i * 4));
    __m128i lo = blendTwo(_mm_unpacklo_epi8(t, zero), _mm_unpacklo_epi8(d, zero));
    __m128i hi = blendTwo(_mm_unpackhi_epi8(t, zero), _mm_unpackhi_epi8(d, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i * 4), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < count; ++i) store(p + i * 4, over(load(c + i * 4), load(p + i * 4)));
}

// A solid colour of alpha 1..254 over count pixels, alpha blended as over()
// does: add holds each lane's colour times its alpha plus 128 (255 times it
// for alpha), keep is 255 minus the alpha.
void blendColour(uint8_t* p, int count, uint32_t addRb, uint32_t addGa, uint32_t keep) {
  int i = 0;
#if defined(__SSE2__)
  auto lane = [](uint32_t v) { return static_cast<short>(v & 0xFFFF); };
  const __m128i zero = _mm_setzero_si128(), times = _mm_set1_epi16(static_cast<short>(keep));
  const __m128i add = _mm_set_epi16(lane(addGa >> 16), lane(addRb >> 16), lane(addGa), lane(addRb),
                                    lane(addGa >> 16), lane(addRb >> 16), lane(addGa), lane(addRb));
  for (; i + 4 <= count; i += 4) {
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i * 4));
    __m128i lo = div255Lanes(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), times), add));
    __m128i hi = div255Lanes(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), times), add));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i * 4), _mm_packus_epi16(lo, hi));
  }
#endif
  for (p += i * 4; i < count; ++i, p += 4) {
    uint32_t d = load(p);
    store(p, div255Lanes((d & kLanes) * keep + addRb) | div255Lanes(((d >> 8) & kLanes) * keep + addGa) << 8);
  }
}

// Texels [u, u + n) of one row drawn one to a pixel, untinted and alpha
// blended: opaque runs copied whole, partly clear ones blended, clear texels
// skipped.
void copyRuns(const std::vector<TexelRuns::Run>& runs, const uint8_t* texRow, int u, int n, uint8_t* dst) {
  auto run = std::lower_bound(runs.begin(), runs.end(), u,
                              [](const TexelRuns::Run& r, int x) { return r.end <= x; });
  for (; run != runs.end() && run->begin < u + n; ++run) {
    int begin = std::max(run->begin, u), end = std::min(run->end, u + n);
    uint8_t* p = dst + (begin - u) * 4;
    const uint8_t* c = texRow + begin * 4;
    if (run->opaque) {
      std::memcpy(p, c, static_cast<size_t>(end - begin) * 4);
      continue;
    }
    overRun(c, p, end - begin);
  }
}

// Source over destination for the plain program, in fixed point: the texel
// times the vertex colour (scale 255^2) blended with alpha or premultiplied
// alpha, rounded once at the end.
class PlainBlend {
 public:
  PlainBlend(const Color4B& vertex, bool premultiplied)
      : vr_(vertex.r), vg_(vertex.g), vb_(vertex.b), va_(vertex.a), premultiplied_(premultiplied),
        white_(vertex.r == 255 && vertex.g == 255 && vertex.b == 255 && vertex.a == 255) {}

  bool untinted() const { return white_; }
  bool premultiplied() const { return premultiplied_; }

  void apply(int32_t r, int32_t g, int32_t b, int32_t a, uint8_t* p) const {
    if (white_) {
      // Untinted: an opaque texel replaces the pixel, a clear one leaves it.
      if (a == 255) {
        p[0] = static_cast<uint8_t>(r);
        p[1] = static_cast<uint8_t>(g);
        p[2] = static_cast<uint8_t>(b);
        p[3] = 255;
        return;
      }
      if (!premultiplied_) {
        if (a != 0) store(p, over(r | g << 8 | b << 16 | static_cast<uint32_t>(a) << 24, load(p)));
        return;
      }
    }
    int32_t sa = a * va_;  // 0..65025
    if (sa == 0 && !premultiplied_) return;
    int32_t keep = 65025 - sa;
    int32_t weight = premultiplied_ ? 65025 : sa;
    p[0] = mix(r * vr_, weight, p[0], keep);
    p[1] = mix(g * vg_, weight, p[1], keep);
    p[2] = mix(b * vb_, weight, p[2], keep);
    p[3] = mix(sa, 65025, p[3], keep);
  }

 private:
  // (src * weight + dst * keep) / 255^3 with src and weights in 255^2 units
  // and dst in 255 units, rounded and capped at 255. Single precision holds
  // these sums to far better than half a step of the result.
  static uint8_t mix(int32_t src, int32_t weight, int32_t dst, int32_t keep) {
    constexpr float kInverseScale = 1.0f / (255.0f * 255.0f * 255.0f);
    float v = (static_cast<float>(src) * static_cast<float>(weight) +
               static_cast<float>(dst * 255) * static_cast<float>(keep)) * kInverseScale + 0.5f;
    return static_cast<uint8_t>(v >= 255.0f ? 255.0f : v);
  }

  int32_t vr_, vg_, vb_, va_;
  bool premultiplied_;
  bool white_;
};

}  // namespace

SoftwareRenderer::SoftwareRenderer(int width, int height)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)),
      m_pixels(static_cast<size_t>(m_width) * m_height * 4, 0) {}

void SoftwareRenderer::clear(const Color4B& c) {
  const uint8_t rgba[4] = {c.r, c.g, c.b, c.a};
  fillPixels(m_pixels.data(), m_pixels.size() / 4, rgba);
}

void SoftwareRenderer::pushClip(const Rect& worldRect) {
  m_clips.push_back(m_clips.empty() ? worldRect : m_clips.back().intersection(worldRect));
}

void SoftwareRenderer::popClip() {
  if (!m_clips.empty()) m_clips.pop_back();
}

Color4B SoftwareRenderer::pixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Color4B(0, 0, 0, 0);
  const uint8_t* p = &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4];
  return Color4B(p[0], p[1], p[2], p[3]);
}

Image* SoftwareRenderer::newImage() const {
  Image* image = Image::create();
  image->initWithRawData(m_pixels.data(), m_width, m_height);
  return image;
}

void SoftwareRenderer::drawQuad(const Quad& q) {
  ++m_quadCount;
  ShaderProgram::Kind kind = q.program ? q.program->getKind() : ShaderProgram::Kind::PositionTextureColor;
  bool plainBlend = q.blend.dst == BlendFactor::OneMinusSrcAlpha &&
                    (q.blend.src == BlendFactor::SrcAlpha || q.blend.src == BlendFactor::One);
  if (kind == ShaderProgram::Kind::PositionTextureColor && plainBlend) {
    drawQuadPlain(q);
  } else {
    drawQuadGeneral(q);
  }
}

bool SoftwareRenderer::quadBox(const Quad& q, QuadBox& box) const {
  // The quad is a parallelogram: P = bl + s * (br - bl) + t * (tl - bl).
  box.e1 = q.br - q.bl;
  box.e2 = q.tl - q.bl;
  box.det = cross(box.e1, box.e2);
  if (std::fabs(box.det) < 1e-6f) return false;
  float x0 = std::min({q.bl.x, q.br.x, q.tl.x, q.tr.x}), x1 = std::max({q.bl.x, q.br.x, q.tl.x, q.tr.x});
  float y0 = std::min({q.bl.y, q.br.y, q.tl.y, q.tr.y}), y1 = std::max({q.bl.y, q.br.y, q.tl.y, q.tr.y});
  if (!m_clips.empty()) {
    const Rect& c = m_clips.back();
    x0 = std::max(x0, c.getMinX());
    x1 = std::min(x1, c.getMaxX());
    y0 = std::max(y0, c.getMinY());
    y1 = std::min(y1, c.getMaxY());
  }
  box.px0 = pixelBound(x0, false, 0, m_width);
  box.px1 = pixelBound(x1, true, 0, m_width);
  box.py0 = pixelBound(y0, false, 0, m_height);
  box.py1 = pixelBound(y1, true, 0, m_height);
  return box.px0 < box.px1 && box.py0 < box.py1;
}

void SoftwareRenderer::drawQuadGeneral(const Quad& q) {
  QuadBox box;
  if (!quadBox(q, box)) return;

  ShaderProgram::Kind kind = q.program ? q.program->getKind() : ShaderProgram::Kind::PositionTextureColor;
  Texture2D* mask = kind == ShaderProgram::Kind::ControlSwitch && q.program ? q.program->getUniformTexture("u_mask")
                                                                             : nullptr;
  float vr = q.color.r / 255.0f, vg = q.color.g / 255.0f, vb = q.color.b / 255.0f, va = q.color.a / 255.0f;
  Vec2 du = q.uvBr - q.uvBl, dv = q.uvTl - q.uvBl;

  drawSpans(box, q, [&](float s, float t, uint8_t* p) {
    float r = 1, g = 1, b = 1, a = 1;
    if (q.texture) {
      Vec2 uv = q.uvBl + du * s + dv * t;
      Color4B texel = q.texture->sample(uv.x, uv.y);
      r = texel.r / 255.0f;
      g = texel.g / 255.0f;
      b = texel.b / 255.0f;
      a = texel.a / 255.0f;
      if (kind == ShaderProgram::Kind::Grayscale) {
        r = g = b = r * 0.299f + g * 0.587f + b * 0.114f;
      } else if (kind == ShaderProgram::Kind::Dark) {
        r *= 0.6f;
        g *= 0.6f;
        b *= 0.6f;
      } else if (mask) {
        Color4B m = mask->sample(uv.x, uv.y);
        r *= m.r / 255.0f;
        g *= m.g / 255.0f;
        b *= m.b / 255.0f;
        a *= m.a / 255.0f;
      }
    }
    r *= vr;
    g *= vg;
    b *= vb;
    a *= va;
    if (a <= 0 && q.blend.src != BlendFactor::One) return;
    float dr = p[0] / 255.0f, dg = p[1] / 255.0f, db = p[2] / 255.0f, da = p[3] / 255.0f;
    float fs = factor(q.blend.src, a, 0), fd = factor(q.blend.dst, a, 0);
    if (q.blend.src == BlendFactor::DstColor || q.blend.dst == BlendFactor::DstColor ||
        q.blend.src == BlendFactor::OneMinusDstColor || q.blend.dst == BlendFactor::OneMinusDstColor) {
      p[0] = toByte(r * factor(q.blend.src, a, dr) + dr * factor(q.blend.dst, a, dr));
      p[1] = toByte(g * factor(q.blend.src, a, dg) + dg * factor(q.blend.dst, a, dg));
      p[2] = toByte(b * factor(q.blend.src, a, db) + db * factor(q.blend.dst, a, db));
    } else {
      p[0] = toByte(r * fs + dr * fd);
      p[1] = toByte(g * fs + dg * fd);
      p[2] = toByte(b * fs + db * fd);
    }
    // Coverage accumulates as on a GL framebuffer with separate alpha: over.
    p[3] = toByte(a + da * (1 - a));
  });
}

// The plain program with the usual blends, in integers: coverage and texel
// choice are worked out once per column and row where the quad is upright,
// and the colour arithmetic is exact fixed point.
void SoftwareRenderer::drawQuadPlain(const Quad& q) {
  QuadBox box;
  if (!quadBox(q, box)) return;
  const Vec2 &e1 = box.e1, &e2 = box.e2;
  const float det = box.det;
  const int px0 = box.px0, px1 = box.px1, py0 = box.py0, py1 = box.py1;
  const Rect* clip = m_clips.empty() ? nullptr : &m_clips.back();

  Vec2 du = q.uvBr - q.uvBl, dv = q.uvTl - q.uvBl;
  const Texture2D* tex = q.texture && q.texture->getPixelsWide() > 0 && q.texture->getPixelsHigh() > 0 ? q.texture
                                                                                                     : nullptr;
  PlainBlend blend(q.color, q.blend.src == BlendFactor::One);
  // No texture draws the vertex colour; an empty one samples as transparent black.
  static const uint8_t kWhite[4] = {255, 255, 255, 255}, kClear[4] = {0, 0, 0, 0};
  const uint8_t* texels = tex ? tex->getData().data() : (q.texture ? kClear : kWhite);
  int tw = tex ? tex->getPixelsWide() : 1, th = tex ? tex->getPixelsHigh() : 1;
  bool upright = e1.y == 0 && e2.x == 0 && (!tex || (du.y == 0 && dv.x == 0));
  if (!upright) {
    drawSpans(box, q, [&](float s, float t, uint8_t* p) {
      const uint8_t* c = texels;
      if (tex) {
        Vec2 uv = q.uvBl + du * s + dv * t;
        c += (static_cast<size_t>(texelIndex(uv.y, th)) * tw + texelIndex(uv.x, tw)) * 4;
      }
      blend.apply(c[0], c[1], c[2], c[3], p);
    });
    return;
  }
  // Upright: s depends on the column alone and t on the row alone, each
  // worked out with the same arithmetic as the general path, so coverage
  // and texels are the same; a column or row outside the quad gets -1.
  m_columns.assign(static_cast<size_t>(px1 - px0), -1);
  for (int px = px0; px < px1; ++px) {
    float cx = px + 0.5f;
    if (clip && (cx < clip->getMinX() || cx > clip->getMaxX())) continue;
    float dx = cx - q.bl.x;
    float s = (dx * e2.y - (py0 + 0.5f - q.bl.y) * e2.x) / det;
    if (s < 0 || s >= 1) continue;
    m_columns[static_cast<size_t>(px - px0)] = tex ? texelIndex(q.uvBl.x + du.x * s, tw) * 4 : 0;
  }
  // A texture drawn one texel to a pixel over a run of covered columns is
  // copied a row at a time; the run is the covered columns' span.
  int first = 0, last = px1 - px0;
  while (first < last && m_columns[static_cast<size_t>(first)] < 0) ++first;
  while (last > first && m_columns[static_cast<size_t>(last - 1)] < 0) --last;
  bool oneToOne = tex && blend.untinted() && !blend.premultiplied() && first < last;
  for (int i = first + 1; oneToOne && i < last; ++i) {
    oneToOne = m_columns[static_cast<size_t>(i)] == m_columns[static_cast<size_t>(i - 1)] + 4;
  }
  // A solid colour alpha blended over the covered columns, which are one
  // run: s grows with the column and the clip is a rectangle.
  bool solid = !q.texture && !blend.premultiplied();
  uint32_t va = q.color.a;
  if (solid && (va == 0 || first >= last)) return;
  const uint8_t opaqueColour[4] = {q.color.r, q.color.g, q.color.b, 255};
  uint32_t addRb = (q.color.r * va + 128) | (q.color.b * va + 128) << 16;
  uint32_t addGa = (q.color.g * va + 128) | (255 * va + 128) << 16;
  TexelRuns* runs = oneToOne ? &tex->getTexelRuns() : nullptr;
  for (int py = py0; py < py1; ++py) {
    float cy = py + 0.5f;
    if (clip && (cy < clip->getMinY() || cy > clip->getMaxY())) continue;
    float dy = cy - q.bl.y;
    float t = (e1.x * dy - e1.y * (px0 + 0.5f - q.bl.x)) / det;
    if (t < 0 || t >= 1) continue;
    int texY = tex ? texelIndex(q.uvBl.y + dv.y * t, th) : 0;
    const uint8_t* texRow = texels + static_cast<size_t>(texY) * tw * 4;
    uint8_t* row = &m_pixels[static_cast<size_t>(m_height - 1 - py) * m_width * 4] + px0 * 4;
    const int* col = m_columns.data();
    int n = px1 - px0;
    if (solid) {
      if (va == 255) {
        fillPixels(row + first * 4, static_cast<size_t>(last - first), opaqueColour);
      } else {
        blendColour(row + first * 4, last - first, addRb, addGa, 255 - va);
      }
      continue;
    }
    if (oneToOne) {
      copyRuns(runs->row(texY), texRow, col[first] / 4, last - first, row + first * 4);
      continue;
    }
    if (blend.untinted()) {
      // Whole texels moved as words: most of a frame is opaque or clear.
      for (int i = 0; i < n; ++i) {
        if (col[i] < 0) continue;
        const uint8_t* c = texRow + col[i];
        if (c[3] == 255) {
          std::memcpy(row + i * 4, c, 4);
        } else if (c[3] != 0 || blend.premultiplied()) {
          blend.apply(c[0], c[1], c[2], c[3], row + i * 4);
        }
      }
      continue;
    }
    for (int i = 0; i < n; ++i) {
      if (col[i] < 0) continue;
      const uint8_t* c = texRow + col[i];
      blend.apply(c[0], c[1], c[2], c[3], row + i * 4);
    }
  }
}

template <typename Shade>
void SoftwareRenderer::drawSpans(const QuadBox& box, const Quad& q, Shade shade) {
  const Rect* clip = m_clips.empty() ? nullptr : &m_clips.back();
  const Vec2 &e1 = box.e1, &e2 = box.e2;
  const float det = box.det;
  for (int py = box.py0; py < box.py1; ++py) {
    float cy = py + 0.5f;
    if (clip && (cy < clip->getMinY() || cy > clip->getMaxY())) continue;
    uint8_t* row = &m_pixels[static_cast<size_t>(m_height - 1 - py) * m_width * 4];
    for (int px = box.px0; px < box.px1; ++px) {
      float cx = px + 0.5f;
      if (clip && (cx < clip->getMinX() || cx > clip->getMaxX())) continue;
      Vec2 d(cx - q.bl.x, cy - q.bl.y);
      float s = cross(d, e2) / det, t = cross(e1, d) / det;
      if (s < 0 || s >= 1 || t < 0 || t >= 1) continue;
      shade(s, t, row + px * 4);
    }
  }
}

}  // namespace engine
