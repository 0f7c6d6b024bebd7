/*
 * Eases between two keys along a cubic Bezier curve. The frame becomes a fraction of the time
 * span, conventX2Time finds the curve parameter whose x is that fraction, and the curve's y there
 * is the factor. Both interp() overloads look in one shared cache before they build a curve. The
 * cache owns the curves, so a caller that keeps one beyond Purge() needs its own reference.
 */
#include "animation/ZRSplineInterp.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/Dictionary.h"

namespace zr::animation {

engine::Dictionary* ZRSplineInterp::tires = nullptr;

namespace {

constexpr double kEpsilon = 1e-6;

engine::Dictionary* cache() {
  if (!ZRSplineInterp::tires) ZRSplineInterp::tires = new engine::Dictionary;
  return ZRSplineInterp::tires;
}

// std::pow gives NaN for a negative base with a fractional exponent, so the root is taken of the
// magnitude and the sign put back: -8 gives -2. Within kEpsilon of zero the result is 0.
double cbrtSigned(double y) {
  double sign = y > kEpsilon ? 1 : (y < -kEpsilon ? -1 : 0);
  return sign * std::pow(std::fabs(y), 1.0 / 3.0);
}

bool inUnit(double t) { return t >= 0 && t <= 1; }

// "{x,y}" in the C locale (from_chars ignores the process locale).
bool readPoint(const std::string& text, float& x, float& y) {
  const char* p = text.c_str();
  const char* end = p + text.size();
  while (p < end && (*p == '{' || *p == ' ')) ++p;
  auto r1 = std::from_chars(p, end, x);
  // from_chars also reads "inf" and "nan", which would spoil the solver, hence the finite test.
  if (r1.ec != std::errc() || !std::isfinite(x)) return false;
  p = r1.ptr;
  while (p < end && (*p == ',' || *p == ' ')) ++p;
  // What follows the second number, such as the closing brace, is not looked at.
  auto r2 = std::from_chars(p, end, y);
  return r2.ec == std::errc() && std::isfinite(y);
}

}  // namespace

ZRSplineInterp::ZRSplineInterp(float x1, float y1, float x2, float y2)
    : m_p1(x1, y1), m_p2(x2, y2), m_p0(0, 0), m_p3(1, 1) {}

ZRSplineInterp* ZRSplineInterp::interp(float x1, float y1, float x2, float y2) {
  char key[128];
  std::snprintf(key, sizeof key, "{%.3f,%.3f} {%.3f,%.3f}", x1, y1, x2, y2);
  if (auto* hit = static_cast<ZRSplineInterp*>(cache()->objectForKey(std::string(key)))) return hit;
  auto* s = new ZRSplineInterp(x1, y1, x2, y2);
  cache()->setObject(s, key);
  // The cache holds its own reference by now, so the one from new is dropped.
  s->release();
  return s;
}

ZRSplineInterp* ZRSplineInterp::interp(const std::string& text) {
  // The text is the key as written, so two spellings of the same numbers get a curve each.
  if (auto* hit = static_cast<ZRSplineInterp*>(cache()->objectForKey(text))) return hit;
  // The first blank ends the first point, so a point may not contain one: "{0.25, 0.1} {1,1}" is
  // cut after the comma and gives null.
  size_t blank = text.find(' ');
  if (blank == std::string::npos) return nullptr;
  size_t second = text.find_first_not_of(' ', blank);
  if (second == std::string::npos) return nullptr;
  float x1, y1, x2, y2;
  if (!readPoint(text.substr(0, blank), x1, y1) || !readPoint(text.substr(second), x2, y2)) return nullptr;
  auto* s = new ZRSplineInterp(x1, y1, x2, y2);
  cache()->setObject(s, text);
  s->release();
  return s;
}

void ZRSplineInterp::Purge() { engine::safeRelease(tires); }

// Shengjin's formulas for a*t^3 + b*t^2 + c*t + d = 0. Curves whose x
// polynomial loses its leading terms (control points at 0 and 1/3, ...)
// are solved as the quadratic or line they are; whatever stays unsolved or
// not finite falls back to t = x.
double ZRSplineInterp::conventX2Time(double x) const {
  // The curve's x written as a polynomial in t, with the wanted x moved into d. Control points at
  // x 0.25 and 0.75 give a -0.5, b 0.75, c 0.75, and for x 0.5 the root is t 0.5.
  double a = -m_p0.x + 3.0 * m_p1.x - 3.0 * m_p2.x + m_p3.x;
  double b = 3.0 * m_p0.x - 6.0 * m_p1.x + 3.0 * m_p2.x;
  double c = 3.0 * m_p1.x - 3.0 * m_p0.x;
  double d = m_p0.x - x;
  double t = x;
  // The cubic formulas divide by a, so a vanishing a needs its own path. Control x of 1/3 and 2/3
  // leaves the line t = x; 0 and 1/3 leaves t * t = x, so x 0.25 gives t 0.5.
  if (std::fabs(a) < kEpsilon) {
    if (std::fabs(b) < kEpsilon) {
      if (std::fabs(c) >= kEpsilon) t = -d / c;
    } else {
      double disc = c * c - 4 * b * d;
      if (disc >= 0) {
        double r1 = (-c + std::sqrt(disc)) / (2 * b), r2 = (-c - std::sqrt(disc)) / (2 * b);
        t = inUnit(r1) ? r1 : (inUnit(r2) ? r2 : x);
      }
    }
    return std::isfinite(t) ? t : x;
  }
  double A = b * b - 3 * a * c, B = b * c - 9 * a * d, C = c * c - 3 * b * d;
  double delta = B * B - 4 * A * C;
  // A triple root. With A at zero, -c / b and -b / (3 * a) are the same value, so the one that
  // does not divide by a tiny b is used.
  if (std::fabs(A) < kEpsilon && std::fabs(B) < kEpsilon) {
    t = std::fabs(b) >= kEpsilon ? -c / b : -b / (3 * a);
  } else if (std::fabs(delta) < kEpsilon && std::fabs(A) > kEpsilon) {
    // One single and one double root; the double one, -K / 2, is taken if the single one lies
    // outside 0 to 1.
    double K = B / A;
    t = -b / a + K;
    if (!inUnit(t)) t = -K / 2;
  } else if (delta > 0) {
    // A positive delta means one real root, so there is nothing to choose between.
    double y1 = A * b + 3 * a * (-B + std::sqrt(delta)) / 2;
    double y2 = A * b + 3 * a * (-B - std::sqrt(delta)) / 2;
    t = (-b - cbrtSigned(y1) - cbrtSigned(y2)) / (3 * a);
  } else if (delta < 0 && A > kEpsilon) {
    double T = (2 * A * b - 3 * a * B) / (2 * A * std::sqrt(A));
    // Three real roots. The test keeps acos inside its domain; then the first root within 0 to 1
    // wins, and the third is taken if the other two do not fit.
    if (T > -1 && T < 1) {
      double theta = std::acos(T);
      double sa = std::sqrt(A);
      double t1 = (-b - 2 * sa * std::cos(theta / 3)) / (3 * a);
      if (inUnit(t1)) {
        t = t1;
      } else {
        double t2 = (-b + sa * (std::cos(theta / 3) + std::sqrt(3.0) * std::sin(theta / 3))) / (3 * a);
        t = inUnit(t2) ? t2 : (-b + sa * (std::cos(theta / 3) - std::sqrt(3.0) * std::sin(theta / 3))) / (3 * a);
      }
    }
  }
  return std::isfinite(t) ? t : x;
}

float ZRSplineInterp::getFactorWithStart(int startTime, int endTime, float frame) {
  if (endTime == startTime) return 0;
  double X = (static_cast<double>(frame) - startTime) / (static_cast<double>(endTime) - startTime);
  double t = conventX2Time(X);
  double u = 1 - t;
  // Control points (1/3, 0) and (2/3, 1) make t equal X, so X 0.25 gives 3 * 0.0625 * 0.75 +
  // 0.015625 = 0.15625, a slow start. Control y values outside 0 to 1 can push the factor beyond
  // that range.
  double f = m_p0.y * u * u * u + 3 * m_p1.y * t * u * u + 3 * m_p2.y * t * t * u + m_p3.y * t * t * t;
  return static_cast<float>(f);
}

}  // namespace zr::animation
