#pragma once
// The block index (the offset tables of the blocks and of their second
// records) that every reading of a block by number goes through.

namespace model {

// The block index as it stands, or built again when the release of the
// class-teacher tables dropped it (every block would read as block 1);
// false when it cannot be built.
bool EnsureBlockIndex();

}  // namespace model
