#pragma once
// "PideDupBloUni": how many copies of the cursor's block or unit to make,
// with the two duplication options of the list kind.
#include "platform/types.h"

namespace ui {

constexpr int kDuplicateListBlocks = 4;
// The duplication options in the program preferences, per list kind.
struct DuplicateOptions {
  bool atEnd = false;         // "Añadir al final"
  bool withTeachers = false;  // "Con profesores"
};
DuplicateOptions DuplicationOptions(int listKind);

// The parameter holds a size in its low 16 bits (for blocks the byte
// length of the block record: above 14 the number stays 1) and the list
// kind (4 blocks, else units) in its high 16 bits. The number of copies,
// 1 to 99, or 0 when cancelled.
int AskDuplicateCount(platform::WindowHandle owner, int parameter);

}  // namespace ui
