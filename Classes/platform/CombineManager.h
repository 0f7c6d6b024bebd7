// CombineManager: the native side of the application's Java class of the same
// name (item batches and a payment call). Kept for the Java side's sake:
// nothing in the game calls it, and its item map is never filled.
#pragma once
#include <map>
#include <string>

class CombineManager {
 public:
  static CombineManager* getInstance();

  // Both do nothing when the Java class or method is missing.
  void addItems(const std::string& first, const std::string& second, const std::string& third, int count,
                int kind);
  void pay(int amount);

 private:
  CombineManager() = default;
  [[maybe_unused]] std::map<int, int> m_items;
};
