/*
 * Splits pixel rows into runs of texels that are not fully clear, each wholly opaque or wholly
 * translucent. Rows are scanned on first request and kept; the pixels are not copied, so their
 * buffer must outlive this object.
 */
#include "engine/TexelRuns.h"

#include <cstddef>

namespace engine {

TexelRuns::TexelRuns(const uint8_t* rgba, int width, int height)
    : m_rgba(rgba), m_width(width > 0 ? width : 0), m_rows(height > 0 ? height : 0),
      m_scanned(m_rows.size(), false) {}

const std::vector<TexelRuns::Run>& TexelRuns::row(int y) {
  static const std::vector<Run> kNone;
  if (y < 0 || static_cast<size_t>(y) >= m_rows.size()) return kNone;
  std::vector<Run>& runs = m_rows[y];
  if (m_scanned[y]) return runs;
  m_scanned[y] = true;
  const uint8_t* alpha = m_rgba + static_cast<size_t>(y) * m_width * 4 + 3;
  for (int x = 0; x < m_width;) {
    uint8_t a = alpha[x * 4];
    if (a == 0) {
      ++x;
      continue;
    }
    bool opaque = a == 255;
    int begin = x;
    while (x < m_width && alpha[x * 4] != 0 && (alpha[x * 4] == 255) == opaque) ++x;
    // Alphas 0, 255, 255, 128 give an opaque run 1..3 and a translucent run 3..4, end excluded.
    runs.push_back(Run{begin, x, opaque});
  }
  return runs;
}

}  // namespace engine
