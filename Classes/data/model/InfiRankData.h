// InfiRankData: one row of the endless tower's ranking.
#pragma once
#include <string>

#include "engine/Ref.h"

namespace engine {
class Dictionary;
}

class CardData;

// The parse writes through the virtual setters, so an override of one also sees the server's
// values.
class InfiRankData : public engine::Ref {
 public:
  static InfiRankData* create();
  ~InfiRankData() override;

  virtual int getRank() const { return m_rank; }
  virtual void setRank(int v) { m_rank = v; }
  virtual std::string getNick() const { return m_nick; }
  virtual void setNick(std::string v) { m_nick = std::move(v); }
  // Counted from 1 once parsed, as is the sub level; 0 is the value before that.
  virtual int getInfiLevel() const { return m_infiLevel; }
  virtual void setInfiLevel(int v) { m_infiLevel = v; }
  virtual int getInfiSubLevel() const { return m_infiSubLevel; }
  virtual void setInfiSubLevel(int v) { m_infiSubLevel = v; }
  virtual int getLevel() const { return m_level; }
  virtual void setLevel(int v) { m_level = v; }
  // The row keeps its own hold on the card; a caller who needs it for longer than the row must
  // retain it.
  virtual CardData* getCard() const { return m_card; }
  virtual void setCard(CardData* card);

  // {"nick", "infiLevel": {"level", "subLevel"}, "level", "leaderCard"}.
  void parse(int rank, const engine::Dictionary* data);

 private:
  int m_rank = 0;
  std::string m_nick;
  int m_infiLevel = 0;
  int m_infiSubLevel = 0;
  int m_level = 0;
  // Stays null until a leader card is parsed or set.
  CardData* m_card = nullptr;
};
