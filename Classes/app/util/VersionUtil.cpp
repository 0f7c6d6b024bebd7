#include "app/util/VersionUtil.h"

#include <algorithm>
#include <vector>

#include "app/util/StringUtil.h"

int VersionUtil::compare(const std::string& a, const std::string& b) {
  std::vector<int> pa = StringUtil::getIntArrayFromStrSeparatedByChar(a, '.');
  std::vector<int> pb = StringUtil::getIntArrayFromStrSeparatedByChar(b, '.');
  size_t common = std::min(pa.size(), pb.size());
  for (size_t i = 0; i < common; ++i) {
    if (pa[i] != pb[i]) return pa[i] < pb[i] ? -1 : 1;
  }
  if (pa.size() == pb.size()) return 0;
  return pa.size() > pb.size() ? 1 : -1;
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
