/*
 * Keeps the book as a dictionary from integer id to integer status. The parse turns the server's
 * text keys into numbers, and the lookups rely on that form.
 */
#include "data/model/HandbookData.h"

#include "data/model/WireValue.h"
#include "engine/Dictionary.h"
#include "engine/Integer.h"

HandbookData::HandbookData() : m_book(engine::Dictionary::create()) { m_book->retain(); }

HandbookData::~HandbookData() { engine::safeRelease(m_book); }

void HandbookData::reset() { m_book->removeAllObjects(); }

void HandbookData::parse(const engine::Dictionary* data) {
  if (!data) return;
  m_book->removeAllObjects();
  for (const engine::DictElement& e : data->elements()) {
    int bookId = 0;
    if (!WireValue::parseDecimalKey(e.strKey, bookId)) continue;
    // The key "12" is stored under the integer 12, the kind of key getStatusByBookId asks for.
    m_book->setObject(engine::Integer::create(WireValue::toInt(e.object)), static_cast<intptr_t>(bookId));
  }
}

int HandbookData::getStatusByBookId(int bookId) const {
  engine::Ref* v = m_book->objectForKey(static_cast<intptr_t>(bookId));
  // An id that is not in the book has status 0.
  return v ? WireValue::toInt(v) : 0;
}

int HandbookData::getOwnNum() const {
  int n = 0;
  for (const engine::DictElement& e : m_book->elements()) {
    if (WireValue::toInt(e.object) == kStatusOwned) ++n;
  }
  return n;
}
