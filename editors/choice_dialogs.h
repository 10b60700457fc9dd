#pragma once
// The choice dialogs of single coded fields that the field editor and the
// element dialog open. Each returns -1 on Cancel; the caller stores the
// result (see choice_family.h for the multi-choice results).
#include <string>

#include "platform/types.h"

namespace editors {

// The element's types: the 16 type bits plus kChoiceAdd or kChoiceRemove.
int RunElijaTipos(platform::WindowHandle owner, int kind, int types);
// A subject's staggering kinds (8 bits) and staggered cell sets (16 bits),
// plus the add or remove flag, or kGoToOptions.
int RunElijaEscalonamiento(platform::WindowHandle owner, int subject);
int RunElijaEscalonamientB(platform::WindowHandle owner, int subject);
// The two pairs of non-simultaneous cell sets of an element: pair 2's byte
// times 256 plus pair 1's, or kGoToOptions.
int RunPideBloquesCasillas(platform::WindowHandle owner, int kind, int element, int pairs);

// A subject's position in the day (0..7), its alternate or consecutive days
// (bits 0-1, bit 5 "always"), and its module value and periodicity, which
// the dialog stores itself: 1 and 2 say whether the module value and the
// periodicity go to the selection too.
int RunElijaPosAs0(platform::WindowHandle owner, int subject, int position);
int RunElijaAltSeg(platform::WindowHandle owner, int subject, int value);
// The separation word of a group still to be added (ElijaSeparacionGrupo):
// the description shown, the blank cells proposed (bits 0-6); 0 when no
// blank cells were given, -1 on "Cancelar". The run condition of the
// combobox is stored when it changed.
int ChooseNewGroupSeparation(platform::WindowHandle owner, const std::string& description, int cells);
int RunPideValorPeriodo(platform::WindowHandle owner, int subject);
// The groups that use a room: the groups whose room it was carry mark bit 0
// in the ElementMarkArray, the chosen ones get bit 1; 1 when one changed, 0
// none, -1 Cancel. The room of a group: the chosen room, 0 none, -1 Cancel.
int RunElijaGrupoAu(platform::WindowHandle owner, int room);
int RunElijaAulaGr(platform::WindowHandle owner, int group, int room);
// The subject that follows the subject of the choice dialogs, among those
// whose ElementMarkArray byte is set; partnerPosition the display position
// of the current one (-1 none). The subject, with 0x4000 "Hora a hora" or
// 0x2000 "Toda"; the number of subjects for "No"; -1 nothing chosen; -2
// Cancel or a subject not allowed.
int RunElijaAsiPost(platform::WindowHandle owner, int partnerPosition);
// A teacher's maximum gaps per week (0..252) and per day (0..48), stored by
// the dialog; bit 0 and bit 1 say whether each goes to the selection.
int RunPideMxhu1(platform::WindowHandle owner, int teacher);
// The department that teaches a subject (0..62 a teachers' level, 63
// several, 64 none), -1 when none was chosen or on Cancel. With several, the
// chosen departments get 1 in entries 0..64 of ElementMarkArray (the others
// 0) and the result is their number; Cancel leaves the array as it was.
int ChooseDepartment(platform::WindowHandle owner, int initial, bool several);
// How many other elements "Poner a selección" would change: while fields
// are edited for many elements, the rows selected in that dialog's list
// besides the element's own; otherwise 1 when the data window has a
// selection and neither the element dialog nor the single-element window is
// in use, else 0.
int OtherSelectedCount();

// Runs the choice dialog of a coded field of the element (4 level, 5 types;
// of a subject 22 staggering kinds, 23 alternate days, 31 position, 33 the
// subject that follows it, 34
// staggered sets, 35 module value; 39 the room of a group; 62 the groups of a
// room; of a teacher 70 pairs of cell sets, 81 maximum gaps) and
// stores its result; the data are marked modified when the field changed
// (always for 5, 22 and 34). The result is the
// dialog's: below 0 cancelled, kGoToOptions nothing stored.
struct CodedFieldChoice {
  int result = -1;
  bool changed = false;
  bool chosen = false;  // a value was stored: the course (7) may be -1, none
};
bool CodedFieldHasChoice(int kind, int code);
// The module value (35) and the maximum gaps (81) are stored by their
// dialogs, whose result says which parts go to the selection.
bool ChoiceStoresItself(int code);
CodedFieldChoice ChooseCodedField(platform::WindowHandle owner, int kind, int element, int code);

}  // namespace editors
