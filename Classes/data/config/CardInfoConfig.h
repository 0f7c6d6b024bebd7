// CardInfoConfig: the card catalogue, keyed by card type, with the card-book list.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "data/config/CardInfoDat.h"
#include "data/config/DataBaseReader.h"
#include "data/config/RowIndex.h"

class CardInfoConfig : public DataBaseReader {
 public:
  CardInfoConfig();
  ~CardInfoConfig() override;

  void reset() override;
  void loadDBFromLocal() override;
  void updateLocalizedStrings() override;

  CardInfoDat* getDatByID(int cardType);
  // The searches below walk the cards in card-type order and return the first match.
  CardInfoDat* getDatByEvoGroupId(int evoId);
  // The card that evolves into cardType.
  CardInfoDat* getDatByEvoCardType(int cardType);
  CardInfoDat* getDatByEvoResource(int evoId, int quality, int phase);
  // One card per book entry, the lowest phase of each, by entry number.
  const std::vector<CardInfoDat*>& getBookSortedIds() const { return m_bookSortedIds; }
  const RowIndex<CardInfoDat*>& getDats() const { return m_index; }

 private:
  void parse(std::string_view text) override;

  RowIndex<CardInfoDat*> m_index;
  void makeSortedBookIds();

  std::vector<CardInfoDat*> m_bookSortedIds;
};

CardInfoConfig* GetCardInfoConfig();
