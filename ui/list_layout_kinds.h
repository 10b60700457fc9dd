#pragma once
// The element kind that the dialog lists of each list layout show, so that
// a size can be given to all the lists of one kind at once.

namespace ui {

// The kind (0..3) of the elements that the lists of the layout show; -1 for
// the layouts of unit lists, of lists whose kind differs from one use to
// another, and of ids no list has.
int ListLayoutKind(int listId);

}  // namespace ui
