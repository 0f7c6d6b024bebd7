// Interpolators: the linear factor and keys blended through a holder (and
// held without one); the spline cache keyed to three decimals and by its
// text; the x-to-time solver checked against the curve itself over a table
// of control points, including curves whose leading coefficients vanish,
// and overshooting y; repeated key times never dividing by zero.
#include <gtest/gtest.h>

#include <cmath>

#include "animation/ZRColor.h"
#include "animation/ZRInterpHolder.h"
#include "animation/ZRKeyframe.h"
#include "animation/ZRLinearInterp.h"
#include "animation/ZRSplineInterp.h"

using namespace zr::animation;
using engine::Color4F;
using engine::Vec2;

namespace {

class Interpolation : public ::testing::Test {
 protected:
  void TearDown() override {
    ZRSplineInterp::Purge();
    ZRLinearInterp::Purge();
  }
};

ZRKeyframe* key(int time, float x, float rot, const Color4F& c) {
  auto* k = new ZRKeyframe;
  k->autorelease();
  k->setTime(time);
  k->setTrans(Vec2(x, -x));
  k->setRot(rot);
  k->setColor(c);
  return k;
}

TEST_F(Interpolation, LinearKeysBlendEveryChannelAndHoldWithoutHolder) {
  ZRKeyframe* a = key(10, 0, 0, Color4F(0, 0, 0, 0));
  ZRKeyframe* b = key(20, 10, 90, Color4F(1, 1, 1, 1));
  EXPECT_FLOAT_EQ(a->getTransAt(12.5f).x, 0);
  EXPECT_FLOAT_EQ(a->getTransAt(19.9f).x, 0);

  auto* h = new ZRInterpHolder;
  h->setTransInterp(ZRLinearInterp::Interp());
  h->setRotInterp(ZRLinearInterp::Interp());
  h->setColorInterp(ZRLinearInterp::Interp());
  h->setTarget(b);
  a->setInterps(h);
  h->release();
  EXPECT_FLOAT_EQ(a->getTransAt(12.5f).x, 2.5f);
  EXPECT_FLOAT_EQ(a->getTransAt(12.5f).y, -2.5f);
  EXPECT_FLOAT_EQ(a->getTransAt(10).x, 0);
  EXPECT_FLOAT_EQ(a->getRotAt(15), 45);
  EXPECT_FLOAT_EQ(a->getColorAt(17.5f).g, 0.75f);
  // Channels without an interpolator keep the start key's value.
  EXPECT_FLOAT_EQ(a->getScaleAt(15).x, 0);
}

TEST_F(Interpolation, RepeatedKeyTimesGiveTheStartValue) {
  EXPECT_EQ(ZRLinearInterp::Interp()->getFactorWithStart(5, 5, 5), 0);
  EXPECT_EQ(ZRSplineInterp::interp(0.3f, 0.1f, 0.7f, 0.9f)->getFactorWithStart(5, 5, 7), 0);
}

TEST_F(Interpolation, SplineCacheSharesCurvesByThreeDecimalsAndByText) {
  ZRSplineInterp* a = ZRSplineInterp::interp(0.25f, 0.1f, 0.25f, 1.0f);
  EXPECT_EQ(ZRSplineInterp::interp(0.2501f, 0.1f, 0.25f, 1.0f), a);
  EXPECT_NE(ZRSplineInterp::interp(0.251f, 0.1f, 0.25f, 1.0f), a);
  ZRSplineInterp* t = ZRSplineInterp::interp(std::string("{0.42,0} {0.58,1}"));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(ZRSplineInterp::interp(std::string("{0.42,0} {0.58,1}")), t);
  EXPECT_EQ(ZRSplineInterp::interp(std::string("{0.42,0}")), nullptr);
  EXPECT_EQ(ZRSplineInterp::interp(std::string("{a,b} {c,d}")), nullptr);
}

TEST_F(Interpolation, EaseInOutAtItsEndsAndMiddle) {
  ZRSplineInterp* s = ZRSplineInterp::interp(0.42f, 0, 0.58f, 1);
  EXPECT_NEAR(s->getFactorWithStart(0, 10, 0), 0, 1e-6);
  EXPECT_NEAR(s->getFactorWithStart(0, 10, 5), 0.5, 1e-5);
  EXPECT_NEAR(s->getFactorWithStart(0, 10, 10), 1, 1e-5);
  EXPECT_LT(s->getFactorWithStart(0, 10, 2), 0.2);  // eased in
}

struct Curve {
  const char* name;
  float x1, y1, x2, y2;
};

class SplineSolver : public ::testing::TestWithParam<Curve> {
 protected:
  void TearDown() override { ZRSplineInterp::Purge(); }
};

double bezier(double p1, double p2, double t) {
  double u = 1 - t;
  return 3 * p1 * t * u * u + 3 * p2 * t * t * u + t * t * t;
}

// The time found for x must put the curve's x back on x, and the factor is
// the curve's y there; nothing may come out NaN.
TEST_P(SplineSolver, TimeForXLandsOnTheCurve) {
  const Curve& c = GetParam();
  ZRSplineInterp s(c.x1, c.y1, c.x2, c.y2);
  for (int i = 0; i <= 20; ++i) {
    double x = i / 20.0;
    double t = s.conventX2Time(x);
    ASSERT_TRUE(std::isfinite(t)) << c.name << " x=" << x;
    EXPECT_NEAR(bezier(c.x1, c.x2, t), x, 2e-3) << c.name << " x=" << x << " t=" << t;
    float f = s.getFactorWithStart(0, 20, static_cast<float>(i));
    EXPECT_NEAR(f, bezier(c.y1, c.y2, t), 1e-4) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SplineSolver,
    ::testing::Values(Curve{"EaseInOut", 0.42f, 0, 0.58f, 1}, Curve{"EaseOut", 0, 0, 0.58f, 1},
                      Curve{"EaseIn", 0.42f, 0, 1, 1}, Curve{"Back", 0.68f, -0.55f, 0.27f, 1.55f},
                      Curve{"Steep", 0.9f, 0.1f, 0.1f, 0.9f}, Curve{"Flat", 0.25f, 0.1f, 0.25f, 1.0f},
                      // a = 0: the cubic term vanishes (x2 = x1 + 1/3).
                      Curve{"QuadraticX", 0.2f, 0.3f, 0.2f + 1.0f / 3, 0.6f},
                      // a = b = 0: x is linear in t.
                      Curve{"LinearX", 1.0f / 3, 0.9f, 2.0f / 3, 0.1f}, Curve{"Corner", 0, 1, 1, 0},
                      Curve{"Ends", 1, 0, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Colours, BytesAreClampedAndLerpScalesAlpha) {
  EXPECT_EQ(colorByte(1.7f), 255);
  EXPECT_EQ(colorByte(-0.3f), 0);
  EXPECT_EQ(colorByte(NAN), 0);
  EXPECT_EQ(colorByte(0.5f), 127);
  Color4F m = colorLerp(Color4F(0, 0, 0, 0), Color4F(1, 1, 1, 1), 0.25f);
  EXPECT_FLOAT_EQ(m.a, 0.25f);
  EXPECT_FLOAT_EQ(colorMult(Color4F(0.5f, 1, 1, 0.5f), Color4F(0.5f, 0, 1, 1)).r, 0.25f);
}

}  // namespace
