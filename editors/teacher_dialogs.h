#pragma once
// The condition dialogs of one teacher: the limit families, the kind of
// days, the occupied mornings and afternoons, the occupied sessions, the
// classes per day, the preferences given up, the days and bands, and the
// rings of teachers. Each returns -1 on Cancel and sets ClosedWithEnter when
// it accepts.
#include "platform/types.h"

namespace editors {

// The family of a global limit field: 105 for the maxima (105, 106, 116,
// 117), 107 for every other code.
int FamilyOfGlobalField(int code);
// All four members of the family of code 88 (MxP), 105 (MxG) or 107 (MnG),
// stored by the dialog: the rows given to the selection as bits 0-3, or
// kGoToOptions.
int RunPedirMxPMxGMnG(platform::WindowHandle owner, int teacher, int familyCode);
// One member (codes 88, 104, 110, 111 and 105..108, 116..119), stored by the
// dialog without marking the data modified: 0, or kGoToOptions.
int RunPedir1Limit(platform::WindowHandle owner, int teacher, int code);
// The kind of days (TpDí, 0..3): the chosen kind.
int RunElijaTpDias(platform::WindowHandle owner, int teacher, int kind);
// The minimum occupied mornings (bits 0-2) and afternoons (bits 4-6) and the
// teacher's "always" bit 7 (byte 208): the new byte.
int RunElijaMnMTOc(platform::WindowHandle owner, int teacher, int value);
// The sessions the teacher must have occupied (24 bits: mornings, afternoons,
// whole days, bit 23 "as a minimum of classes"): the chosen bits.
int RunPideSesionesOcupadas(platform::WindowHandle owner, int teacher, int value);
// The minimum (code 84) or maximum (90) classes per day: the number plus 128
// for "always".
int RunPideMncdMxcd(platform::WindowHandle owner, int teacher, int code);

// The most preferences the teacher may give up, stored by the dialog: 1 when
// they changed, else 0.
int RunElijaMxPref(platform::WindowHandle owner, int teacher);
// The days of the maximum modules per day (bits 0-6) and the subjects that
// count (bits 16-17).
int RunElijaDiasMxMD(platform::WindowHandle owner, int teacher, int value);
// The incompatible-hour sets 1-3 (parameter bits 0-2) of a group or teacher
// (kind 1 or 3): the checked sets as bits 2-4, plus kChoiceAdd or
// kChoiceRemove.
int RunElijaHorasIncGP(platform::WindowHandle owner, int kind, int element, int sets);
// The teachers with the teacher's timetable: ElijaPrIgHor, then the ring it
// chose formed (word 162) with its most cells (bits 0-7, byte 159) and flags
// (bits 8-12, byte 155); bit 15 when anything changed.
int RunElijaPrIgHor(platform::WindowHandle owner, int teacher);
// The teachers counted together with the teacher (word 186), formed by the
// dialog: previousGroup the size of the group "Repetir" left behind (0 the
// first time); the number of teachers for "Repetir", else 0.
int RunElijaPrMTDC(platform::WindowHandle owner, int teacher, int previousGroup);
// ElijaPrMTDC for the teacher and, after each "Repetir", for the teachers
// that follow the group in display order; moveCursor makes each of them the
// data window's current teacher.
int ChooseAccumulatedTeachers(platform::WindowHandle owner, int teacher, bool moveCursor);
// The free days of the bands and the double days of the pairs, stored by the
// dialog: the slots given to the selection (bands bits 0-5, pairs bits 6-8),
// or kGoToOptions.
int RunElijaFranjas(platform::WindowHandle owner, int teacher);
// One of them (codes 130..135 bands, 136..138 pairs), stored without marking
// the data modified: the new record byte, or kGoToOptions.
int RunElija1FranjaSolo(platform::WindowHandle owner, int teacher, int code);

// The parameter word of the respect of the first global limit (+ limit).
constexpr int kGlobalRespectWord = 146;

}  // namespace editors
