#pragma once

#include "engine/import/IdIndex.h"

#include <QString>
#include <cstddef>

namespace engine {

// What the tests read of an id index beside its entries: a look-up that makes no entry, and how
// many blocks the key texts take.
class IdIndexProbe {
public:
    static const IdEntry* Find(const IdIndex& index, const QString& key) { return index.Find(key); }
    static std::size_t KeyBlocks(const IdIndex& index) { return index.KeyBlocks(); }
};

}  // namespace engine
