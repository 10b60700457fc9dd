#pragma once
// The marks of units: mark 0 (not valid) and the free marks 1 to 3 in bits
// 12 to 15 of the unit's header word, set, cleared or inverted on a unit or
// on the whole list, and spread over the units tied to them; and the mark
// dialogs of the units and blocks windows, which keep their choice in one
// byte of the program preferences.
#include <cstdint>

#include "platform/types.h"
#include "services/program_preferences.h"

namespace units {

constexpr int kMarkSet = 0;
constexpr int kMarkClear = 1;
constexpr int kMarkInvert = 2;

// The header bit of mark 0 to 3.
constexpr int UnitMarkBit(int mark) { return 1 << (12 + mark); }

// Mark k (0 to 3) on unit u (1 or more: set for mode kMarkSet, cleared for
// any other mode) or, for u 0 or less, on every listed unit (set, cleared or
// inverted). Mark 0, or the linked flag, carries the new mark to every unit
// tied to the marked ones by chains, incompatibilities or splits: the first
// listed unit of each cluster gives its mark to the rest of the cluster.
void SetUnitMarkBit(int unit, int mode, int mark, bool linked);

// The choice byte of the mark dialogs: bits 0-2 the choice of the mark and
// unmark dialogs (0-3 the list with mark 0-3, 4-7 the cursor's unit or block
// with mark 0-3), bit 3 also the linked units; bits 4-5 the mark of the
// invert dialog, bit 7 its linked flag.
constexpr int kMarkChoiceBits = 0x07;
constexpr int kMarkLinkedBit = 0x08;
constexpr int kFirstCursorChoice = 4;
constexpr int kInvertMarkShift = 4;
constexpr int kInvertLinkedBit = 0x80;
// The program preferences byte that keeps it between uses (after the SICE
// code dialogs' five order bytes).
constexpr int kMarkDialogStatePreference = 1248;
static_assert(kMarkDialogStatePreference >= services::pref::kSiceCodeOrders + 5);

// PideTipoUniMarcar, PideTipoUniDesmarcar, PideTipoBloMarcar and
// PideTipoBloDesmarcar: the choice goes into the state. -1 cancelled; else 1
// when "Desmarcar todas las anteriormente marcadas..." was ticked, 0
// otherwise.
int AskMarkChoice(platform::WindowHandle owner, const char* templateName, std::uint8_t& state);
// PideNumeroInvUniMarcar and PideNumeroInvBloMarcar: -1 cancelled, 0
// accepted with the mark in the state.
int AskInvertMarkChoice(platform::WindowHandle owner, const char* templateName, std::uint8_t& state);

}  // namespace units
