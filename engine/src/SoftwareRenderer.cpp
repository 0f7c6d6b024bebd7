#include "engine/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Image.h"
#include "engine/ShaderProgram.h"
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

}  // namespace

SoftwareRenderer::SoftwareRenderer(int width, int height)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)),
      m_pixels(static_cast<size_t>(m_width) * m_height * 4, 0) {}

void SoftwareRenderer::clear(const Color4B& c) {
  for (size_t i = 0; i < m_pixels.size(); i += 4) {
    m_pixels[i] = c.r;
    m_pixels[i + 1] = c.g;
    m_pixels[i + 2] = c.b;
    m_pixels[i + 3] = c.a;
  }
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
  // The quad is a parallelogram: P = bl + s * (br - bl) + t * (tl - bl).
  Vec2 e1 = q.br - q.bl, e2 = q.tl - q.bl;
  float det = cross(e1, e2);
  if (std::fabs(det) < 1e-6f) return;
  float x0 = std::min({q.bl.x, q.br.x, q.tl.x, q.tr.x}), x1 = std::max({q.bl.x, q.br.x, q.tl.x, q.tr.x});
  float y0 = std::min({q.bl.y, q.br.y, q.tl.y, q.tr.y}), y1 = std::max({q.bl.y, q.br.y, q.tl.y, q.tr.y});
  if (!m_clips.empty()) {
    const Rect& c = m_clips.back();
    x0 = std::max(x0, c.getMinX());
    x1 = std::min(x1, c.getMaxX());
    y0 = std::max(y0, c.getMinY());
    y1 = std::min(y1, c.getMaxY());
  }
  int px0 = pixelBound(x0, false, 0, m_width), px1 = pixelBound(x1, true, 0, m_width);
  int py0 = pixelBound(y0, false, 0, m_height), py1 = pixelBound(y1, true, 0, m_height);
  if (px0 >= px1 || py0 >= py1) return;

  ShaderProgram::Kind kind = q.program ? q.program->getKind() : ShaderProgram::Kind::PositionTextureColor;
  Texture2D* mask = kind == ShaderProgram::Kind::ControlSwitch && q.program ? q.program->getUniformTexture("u_mask")
                                                                             : nullptr;
  float vr = q.color.r / 255.0f, vg = q.color.g / 255.0f, vb = q.color.b / 255.0f, va = q.color.a / 255.0f;
  Vec2 du = q.uvBr - q.uvBl, dv = q.uvTl - q.uvBl;

  for (int py = py0; py < py1; ++py) {
    float cy = py + 0.5f;
    if (!m_clips.empty() && (cy < m_clips.back().getMinY() || cy > m_clips.back().getMaxY())) continue;
    uint8_t* row = &m_pixels[static_cast<size_t>(m_height - 1 - py) * m_width * 4];
    for (int px = px0; px < px1; ++px) {
      float cx = px + 0.5f;
      if (!m_clips.empty() && (cx < m_clips.back().getMinX() || cx > m_clips.back().getMaxX())) continue;
      Vec2 d(cx - q.bl.x, cy - q.bl.y);
      float s = cross(d, e2) / det, t = cross(e1, d) / det;
      if (s < 0 || s >= 1 || t < 0 || t >= 1) continue;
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
      if (a <= 0 && q.blend.src != BlendFactor::One) continue;
      uint8_t* p = row + px * 4;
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
    }
  }
}

}  // namespace engine
