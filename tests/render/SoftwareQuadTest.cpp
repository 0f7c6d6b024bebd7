// The software renderer's quads of the plain program checked pixel by pixel
// against the blend worked out here in doubles, over a background whose
// every pixel differs: one-to-one textures of clear, opaque and partly clear
// texels across each framebuffer edge, larger than it, beyond it and inside
// a clip; solid colours, opaque, partly clear and clear, with fractional
// edges; tinted, faded and premultiplied quads; mirrored, scaled and rotated
// quads, which take the per-texel paths; and a texture given new pixels
// drawing the new ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "TestPictures.h"
#include "engine/SoftwareRenderer.h"
#include "engine/Texture2D.h"

using namespace engine;
using zr::test::makeTexture;
using zr::test::uprightQuad;

namespace {

constexpr int kW = 20, kH = 14;

Color4B background(int x, int yUp) {
  return Color4B(static_cast<uint8_t>(x * 12), static_cast<uint8_t>(yUp * 17), static_cast<uint8_t>(90 + x),
                 static_cast<uint8_t>(200 - yUp * 3));
}

// Runs of clear, opaque and partly clear texels of varied length in every row.
Color4B texel(int x, int y) {
  static const uint8_t kAlphas[] = {0, 255, 255, 128, 1, 254, 0, 0};
  return Color4B(static_cast<uint8_t>(40 + x * 7), static_cast<uint8_t>(200 - y * 9),
                 static_cast<uint8_t>((x * y * 37) % 256), kAlphas[(x + 2 * y) % 8]);
}

// A framebuffer holding the background, written through a replacing blend.
SoftwareRenderer backgroundFrame() {
  SoftwareRenderer r(kW, kH);
  r.clear(Color4B(0, 0, 0, 0));
  Texture2D* picture = makeTexture(kW, kH, [](int x, int y) { return background(x, kH - 1 - y); });
  r.drawQuad(uprightQuad(0, 0, kW, kH, picture, BlendFunc{BlendFactor::One, BlendFactor::Zero}));
  return r;
}

// The source times the vertex colour over the destination, alpha or
// premultiplied-alpha blended, each channel rounded once.
Color4B blended(Color4B src, Color4B vertex, Color4B dst, bool premultiplied) {
  double a = src.a / 255.0 * (vertex.a / 255.0);
  auto channel = [&](int s, int v, int d) {
    double c = s / 255.0 * (v / 255.0) * (premultiplied ? 1.0 : a) + d / 255.0 * (1 - a);
    return static_cast<uint8_t>(std::lround(std::min(c, 1.0) * 255));
  };
  return Color4B(channel(src.r, vertex.r, dst.r), channel(src.g, vertex.g, dst.g), channel(src.b, vertex.b, dst.b),
                 static_cast<uint8_t>(std::lround((a + dst.a / 255.0 * (1 - a)) * 255)));
}

enum class Picture { Texels, Large, None };
enum class Turn { Upright, Mirrored, Rotated };

struct Case {
  const char* name;
  Picture picture;
  float x0, y0, x1, y1;  // world rectangle, y up
  Color4B vertex;
  bool premultiplied = false;
  std::optional<Rect> clip = std::nullopt;
  Turn turn = Turn::Upright;
};

Texture2D* pictureOf(Picture p) {
  switch (p) {
    case Picture::Texels: return makeTexture(9, 7, texel);
    case Picture::Large: return makeTexture(30, 20, texel);
    case Picture::None: return nullptr;
  }
  return nullptr;
}

// Which texel (column, row from the top) the pixel centre (cx, cy) shows, or
// none where the quad does not cover it.
std::optional<std::pair<int, int>> texelAt(const Case& c, int w, int h, float cx, float cy) {
  if (c.turn == Turn::Rotated) {
    // A quarter turn to the left: the texture's rows run from left to right.
    if (cx < c.x0 || cx >= c.x0 + h || cy < c.y0 || cy >= c.y0 + w) return std::nullopt;
    return std::make_pair(static_cast<int>(cy - c.y0), static_cast<int>(cx - c.x0));
  }
  double s = (cx - c.x0) / (c.x1 - c.x0), t = (cy - c.y0) / (c.y1 - c.y0);
  if (s < 0 || s >= 1 || t < 0 || t >= 1) return std::nullopt;
  if (c.turn == Turn::Mirrored) s = 1 - s;
  return std::make_pair(std::min(static_cast<int>(std::floor(s * w)), w - 1),
                        std::min(static_cast<int>(std::floor((1 - t) * h)), h - 1));
}

Quad quadFor(const Case& c, Texture2D* picture) {
  BlendFunc blend{c.premultiplied ? BlendFactor::One : BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha};
  Quad q = uprightQuad(c.x0, c.y0, c.x1, c.y1, picture, blend);
  q.color = c.vertex;
  if (c.turn == Turn::Mirrored) q.setTextureCoords(1, 0, 0, 1);
  if (c.turn == Turn::Rotated) {
    float w = static_cast<float>(picture->getPixelsWide()), h = static_cast<float>(picture->getPixelsHigh());
    q.bl = Vec2(c.x0 + h, c.y0);
    q.br = Vec2(c.x0 + h, c.y0 + w);
    q.tl = Vec2(c.x0, c.y0);
    q.tr = Vec2(c.x0, c.y0 + w);
  }
  return q;
}

class PlainQuad : public ::testing::TestWithParam<Case> {};

TEST_P(PlainQuad, EveryPixelIsTheBlendOfWhatCoversIt) {
  const Case& c = GetParam();
  Texture2D* picture = pictureOf(c.picture);
  int w = picture ? picture->getPixelsWide() : 1, h = picture ? picture->getPixelsHigh() : 1;
  SoftwareRenderer r = backgroundFrame();
  if (c.clip) r.pushClip(*c.clip);
  r.drawQuad(quadFor(c, picture));
  if (c.clip) r.popClip();

  // Exact where a white texel or vertex leaves one factor of 255 to divide
  // by; the tinted and premultiplied blends round in single precision.
  bool exact = !c.premultiplied && (!picture || c.vertex == Color4B(255, 255, 255, 255));
  int tolerance = exact ? 0 : 1;
  int wrong = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      float cx = x + 0.5f, cy = y + 0.5f;
      Color4B expected = background(x, y);
      auto covering = texelAt(c, w, h, cx, cy);
      bool clipped = c.clip && !c.clip->containsPoint(Vec2(cx, cy));
      if (covering && !clipped) {
        Color4B src = picture ? texel(covering->first, covering->second) : Color4B(255, 255, 255, 255);
        expected = blended(src, c.vertex, expected, c.premultiplied);
      }
      Color4B got = r.pixelAt(x, kH - 1 - y);
      int off = std::max({std::abs(got.r - expected.r), std::abs(got.g - expected.g), std::abs(got.b - expected.b),
                          std::abs(got.a - expected.a)});
      if (off > tolerance && ++wrong <= 3) {
        ADD_FAILURE() << c.name << " at " << x << "," << y << ": got " << int(got.r) << "," << int(got.g) << ","
                      << int(got.b) << "," << int(got.a) << " expected " << int(expected.r) << ","
                      << int(expected.g) << "," << int(expected.b) << "," << int(expected.a);
      }
    }
  }
  EXPECT_EQ(wrong, 0) << c.name;
}

const Color4B kWhite(255, 255, 255, 255);

INSTANTIATE_TEST_SUITE_P(
    SoftwareDraw, PlainQuad,
    ::testing::Values(
        Case{"TextureInside", Picture::Texels, 5, 4, 14, 11, kWhite},
        Case{"TextureAcrossLeftEdge", Picture::Texels, -4, 3, 5, 10, kWhite},
        Case{"TextureAcrossRightEdge", Picture::Texels, 15, 5, 24, 12, kWhite},
        Case{"TextureAcrossBottomEdge", Picture::Texels, 6, -3, 15, 4, kWhite},
        Case{"TextureAcrossTopEdge", Picture::Texels, 7, 10, 16, 17, kWhite},
        Case{"TextureOverTwoCorners", Picture::Large, -5, -3, 25, 17, kWhite},
        Case{"TextureBeyondTheFrame", Picture::Texels, 25, 3, 34, 10, kWhite},
        Case{"TextureInClip", Picture::Texels, 2, 2, 11, 9, kWhite, false, Rect(4, 3, 5, 4)},
        Case{"TextureHalfPixelOff", Picture::Texels, 5.5f, 4.25f, 14.5f, 11.25f, kWhite},
        Case{"SolidOpaqueFractionalEdges", Picture::None, 2.4f, 1.6f, 7.6f, 9.3f, Color4B(200, 40, 90, 255)},
        Case{"SolidPartlyClearAcrossEdges", Picture::None, 14.5f, 8.2f, 40, 40, Color4B(200, 40, 90, 140)},
        Case{"SolidClear", Picture::None, 0, 0, kW, kH, Color4B(200, 40, 90, 0)},
        Case{"SolidInClip", Picture::None, -3, -3, 30, 30, Color4B(10, 250, 120, 77), false, Rect(3, 2, 6, 7)},
        Case{"SolidPremultiplied", Picture::None, 1, 1, 9, 9, Color4B(100, 40, 90, 140), true},
        Case{"TextureFaded", Picture::Texels, 5, 4, 14, 11, Color4B(255, 255, 255, 128)},
        Case{"TextureTinted", Picture::Texels, -2, 4, 7, 11, Color4B(200, 100, 50, 255)},
        Case{"TexturePremultiplied", Picture::Texels, 5, 4, 14, 11, kWhite, true},
        Case{"TextureMirrored", Picture::Texels, 5, 4, 14, 11, kWhite, false, std::nullopt, Turn::Mirrored},
        Case{"TextureScaled", Picture::Texels, -3, 1, 15, 15, kWhite},
        Case{"TextureRotated", Picture::Texels, 3, 2, 0, 0, kWhite, false, std::nullopt, Turn::Rotated}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(SoftwareDraw, TextureGivenNewPixelsDrawsThem) {
  Texture2D* picture = makeTexture(9, 7, texel);
  SoftwareRenderer r(kW, kH);
  r.clear(Color4B(0, 0, 0, 255));
  r.drawQuad(uprightQuad(0, 0, 9, 7, picture));
  // Opaque where it was clear and clear where it was opaque, then a new size.
  std::vector<uint8_t> flipped(picture->getData());
  for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = flipped[i] == 0 ? 255 : (flipped[i] == 255 ? 0 : 9);
  ASSERT_TRUE(picture->initWithData(flipped.data(), 9, 7));
  r.clear(Color4B(0, 0, 0, 255));
  r.drawQuad(uprightQuad(0, 0, 9, 7, picture));
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 9; ++x) {
      const uint8_t* t = &flipped[(static_cast<size_t>(y) * 9 + x) * 4];
      Color4B expected = blended(Color4B(t[0], t[1], t[2], t[3]), kWhite, Color4B(0, 0, 0, 255), false);
      EXPECT_EQ(r.pixelAt(x, kH - 7 + y), expected) << x << "," << y;
    }
  }
  const uint8_t wide[4 * 12] = {0};
  ASSERT_TRUE(picture->initWithData(wide, 12, 1));
  r.clear(Color4B(0, 0, 0, 255));
  r.drawQuad(uprightQuad(0, 0, 12, 1, picture));
  for (int x = 0; x < 12; ++x) EXPECT_EQ(r.pixelAt(x, kH - 1), Color4B(0, 0, 0, 255)) << x;
}

}  // namespace
