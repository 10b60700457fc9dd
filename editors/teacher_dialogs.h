#pragma once
// The condition dialogs of one teacher: the limit families, the kind of
// days, the occupied mornings and afternoons, the occupied sessions and the
// classes per day. Each returns -1 on Cancel and sets ClosedWithEnter when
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

}  // namespace editors
