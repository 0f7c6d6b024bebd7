#include "app/util/VersionUtil.h"

#include <algorithm>
#include <vector>

#include "app/util/StringUtil.h"

int VersionUtil::compare(const std::string& a, const std::string& b) {
  std::vector<int> pa = StringUtil::getIntArrayFromStrSeparatedByChar(a, '.');
  std::vector<int> pb = StringUtil::getIntArrayFromStrSeparatedByChar(b, '.');
  // Missing parts count as 0, so "1.2" and "1.2.0" are the same version and
  // an installed "1.2.0" never asks to be updated to "1.2" again.
  size_t parts = std::max(pa.size(), pb.size());
  pa.resize(parts, 0);
  pb.resize(parts, 0);
  for (size_t i = 0; i < parts; ++i) {
    if (pa[i] != pb[i]) return pa[i] < pb[i] ? -1 : 1;
  }
  return 0;
}

namespace {
std::string firstThreeParts(const std::string& version) {
  std::vector<int> p = StringUtil::getIntArrayFromStrSeparatedByChar(version, '.');
  p.resize(std::max<size_t>(p.size(), 3), 0);
  return StringUtil::stringWithFormat("%d.%d.%d", p[0], p[1], p[2]);
}
}  // namespace

bool VersionUtil::isForceUpdate(const std::string& current, const std::string& required) {
  return compare(firstThreeParts(current), firstThreeParts(required)) < 0;
}
