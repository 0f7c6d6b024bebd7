// BattleDrawResult: one slot of the post-battle card draw: what it gave and
// whether it has been drawn.
#pragma once

class BattleDrawResult {
 public:
  virtual ~BattleDrawResult() = default;
  virtual int getDropId() const { return m_dropId; }
  virtual int getDropCount() const { return m_dropCount; }
  virtual int getCardId() const { return m_cardId; }
  bool isDrawn() const { return m_drawn; }

  void set(int dropId, int dropCount, int cardId);
  void clear();

 private:
  int m_dropId = 0;
  int m_dropCount = 0;
  int m_cardId = 0;
  bool m_drawn = false;
};
