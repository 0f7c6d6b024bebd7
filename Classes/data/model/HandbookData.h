// HandbookData: the card book: the status of every card family (book id =
// the card table's DirId); status 2 counts as owned.
#pragma once
#include "engine/Ref.h"

namespace engine {
class Dictionary;
}

class HandbookData : public engine::Ref {
 public:
  HandbookData();
  ~HandbookData() override;

  virtual void reset();
  // {bookId: status}; keys that are not decimal ids are skipped.
  void parse(const engine::Dictionary* data);
  int getStatusByBookId(int bookId) const;
  int getOwnNum() const;
  engine::Dictionary* getBook() const { return m_book; }

  static constexpr int kStatusOwned = 2;

 private:
  engine::Dictionary* m_book;
};
