#pragma once
// The room or teacher of the entry behind a row of a block shown as a
// column (model/lists/block_column_fields.h), changed through a chooser that
// offers only what fits the block. Used by every window that shows blocks.
#include "blocks/generated_units.h"
#include "model/lists/unit_entry.h"
#include "platform/types.h"

namespace blocks {

// Field code 2 with the entry's room word, or 3 with its teacher word.
// Room: the chosen room, or -1 when cancelled, refused or unchanged.
// Teacher: the dialog's result (the chosen teacher, also when unchanged; a
// negative value when cancelled), 0 after the dialog exchanged two entries'
// teachers, -1 when a warning or the question about a fixed or tutor
// teacher was refused. The caller repaints for 0 or more.
int ChangeBlockEntryElement(platform::WindowHandle owner, int block, model::Words word, int fieldCode);
// The teacher of the entry whose teacher word is given, as the blocks
// window's teacher cell asks for it (Return or double click).
int ChooseBlockEntryTeacher(platform::WindowHandle owner, int block, model::Words teacherWord);
// The same inside a change the caller already allowed: no second warning.
int ChooseBlockEntryTeacher(platform::WindowHandle owner, int block, model::Words teacherWord, BlockChangeScope& change);

}  // namespace blocks
