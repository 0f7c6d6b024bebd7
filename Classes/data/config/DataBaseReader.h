// DataBaseReader: the base of every configuration table. Holds the parsed rows in
// file order and runs the load pipeline: read "dat/<name>", decipher, parse, index.
// Parsed rows live in the table's arena; rows handed in by addRow are its own too.
// The table keeps the deciphered texts of its files until it is reset, so a row parsed from
// one may hold views into it.
#pragma once
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/config/DataBase.h"
#include "data/config/RowArena.h"
#include "data/config/TableCursor.h"
#include "data/config/TableText.h"

class DataBaseReader {
 public:
  DataBaseReader();
  virtual ~DataBaseReader();

  // Destroys every row; subclasses also empty their indexes.
  virtual void reset();
  // Parses the rows of a table text; the rows copy what they keep of it.
  void initWithString(std::string_view text);
  virtual void loadDBFromLocal();
  // Takes ownership of a row made with new (or of the last one newRow made).
  virtual void addRow(DataBase* row);
  // Only the row list changes: an index built by loadDBFromLocal would keep the destroyed
  // row, so call it before indexing (or reset and reload instead). Out-of-range indexes do nothing.
  virtual void deleteRow(int index);
  virtual int numOfRow();
  // No range test: callers keep 0 <= index < numOfRow().
  virtual DataBase* rowAtIndex(int index);
  virtual void updateLocalizedStrings();

  // The memory the rows and their texts take in the table's arena.
  std::size_t rowMemoryInUse() const { return m_arena.bytesInUse(); }

  // False when the file is missing, unreadable or yields no text; the table stays empty then.
  bool loadWithFileFullName(const std::string& name);
  // loadWithFileFullName in two steps, for a loader that reads one table while another parses:
  // readFile reads and deciphers into a text the table keeps, touching no row (false as above);
  // parseRead then parses and indexes that text (false when nothing was read since).
  bool readFile(const std::string& name);
  bool parseRead();

  // Routes table files through the message cipher (AES256Cryptor) as the game does at launch.
  static void installDecipherHook();

 protected:
  // Parses the rows of text. Texts a row keeps go through parsed(), so that a row holds a
  // view when the text is one the table keeps and a copy otherwise.
  virtual void parse(std::string_view text);
  // A column's text from the text being parsed, for a TableText setter.
  TableText::Parsed parsed(std::string_view text) const { return TableText::Parsed{text, m_parsingKeptText}; }
  void destroyRows();
  // A row built in the arena; pass it to addRow once filled. Its members must be numbers or
  // containers given the arena (the constructor taking a memory resource): such rows are
  // released with the arena, without a destructor call each.
  template <class Row>
  Row* newRow() {
    void* memory = m_arena.take(sizeof(Row), alignof(Row));
    Row* row;
    if constexpr (std::is_constructible_v<Row, std::pmr::memory_resource*>) {
      row = new (memory) Row(&m_arena);
    } else {
      row = new (memory) Row();
    }
    m_arenaRow = row;
    return row;
  }
  // Adds a row newRow made from a cursor's line when the line had all its columns; drops it otherwise.
  template <class Row>
  void keepRow(Row* row, TableCursor& line) {
    if (line.complete()) {
      // An arena row, added as addRow adds it, without the virtual call.
      m_rows.push_back(row);
      m_onHeap.push_back(0);
      m_arenaRow = nullptr;
      return;
    }
    row->~Row();
    m_arenaRow = nullptr;
  }
  RowArena& arena() { return m_arena; }
  // The localised text of the key made from pattern, its one "%d" replaced by id (the key
  // itself when it has none). Copy it at once: a missing key's text is only valid until the
  // next call. pattern is a text that never changes (a literal): its split is kept by address.
  std::string_view localizedText(const char* pattern, int id);

  std::vector<DataBase*> m_rows;

 private:
  void destroy(std::size_t index);
  // A buffer for the next text to keep; buffers are kept through a reset to be filled again.
  std::vector<unsigned char>& takeTextBuffer();

  // The texts parsed since the last reset (the first m_textsInUse), then spare buffers.
  std::vector<std::vector<unsigned char>> m_texts;
  std::size_t m_textsInUse = 0;
  // While parse runs over one of those texts.
  bool m_parsingKeptText = false;
  // The text length of the last of them that readFile read and parseRead has not parsed yet.
  static constexpr std::size_t kNothingRead = static_cast<std::size_t>(-1);
  std::size_t m_readLength = kNothingRead;

  // A key of localizedText, the pattern's part before its "%d" kept in it, sized for any number and the suffix.
  struct KeyBuffer {
    const char* pattern = nullptr;
    std::string text;
    std::size_t prefix = 0;
    const char* suffix = nullptr;
    std::size_t suffixSize = 0;
  };
  KeyBuffer& keyBufferOf(const char* pattern);
  // One per pattern, for the few a table's pass alternates between: a pass allocates nothing per row.
  KeyBuffer m_keys[4];
  unsigned m_nextKey = 0;

  RowArena m_arena;
  // Per row: 1 when it was made with new and is deleted, 0 when it lives in the arena.
  std::vector<unsigned char> m_onHeap;
  // How many of them are 1: a table of arena rows only is emptied without a look at each.
  std::size_t m_heapRows = 0;
  const DataBase* m_arenaRow = nullptr;
  DataBaseReader(const DataBaseReader&) = delete;
  DataBaseReader& operator=(const DataBaseReader&) = delete;
};
