// ItemIcons: the sample item table's pictures ("item/<name>.png"), drawn as
// small figures of what each item is (a flask, a book, a cut stone, crystals,
// a shard, torn card pieces) with a dark rim, on a clear ground so that the
// quality frame under them shows around the figure.
#pragma once
#include <string>

namespace itemicons {

// Writes <out>/item/<name>.png for every picture the item table names
// ("potion", "book", ...); false on a write failure.
bool writeAll(const std::string& out);

}  // namespace itemicons
