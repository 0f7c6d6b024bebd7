// NicknameData: the nicknames the server suggests, handed out in turn.
#pragma once
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {
class Array;
}

class NicknameData : public engine::Ref {
 public:
  NicknameData() { reset(); }

  // Replaces the list with the array's texts; the cyclic index survives.
  void parse(const engine::Array* names);
  virtual void reset();
  int getTotalCount() const { return static_cast<int>(m_names.size()); }
  // Advances the index first, so after a parse the second name comes first.
  std::string getNickName();

 private:
  std::vector<std::string> m_names;
  int m_index = 0;
};
