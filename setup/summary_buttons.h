#pragma once
// The summary buttons of the packed condition words: their painting, the
// small dialog each opens, and the number fields those dialogs share.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/message.h"
#include "platform/types.h"

namespace setup {

// Paints the summary button of a word on conditions page `page`.
void DrawSummaryButton(const platform::DrawItemInfo& item, int page);
// Paints an owner-drawn text cell in the canvas's colours: the text a few
// pixels in, a sunken edge, and the focus rectangle when focused; a disabled
// cell in the colours of a disabled edit.
void DrawTextCellButton(const platform::DrawItemInfo& item, std::string_view text);
// Opens the word's dialog from its summary button and repaints the button.
void RunSummaryWordDialog(platform::WindowHandle page, int word);

// The dialogs of the packed words. Those returning a word give it, or -1
// when cancelled; the others write their words and return 1, or -1.
int RunPlacingOrderDialog(platform::WindowHandle owner);          // OrdenPonerClases, word 47
int RunIncompatibleSetsDialog(platform::WindowHandle owner, int word);  // HorasIncompGP, 62 or 63
// CicloMoverDialogo (word 83); true when accepted.
bool RunMoveCycleDialog(platform::WindowHandle owner);
int RunQuickRemovalDialog(platform::WindowHandle owner);          // ElijaQuitarRapidaPref, word 29
int RunRemovalMaximaDialog(platform::WindowHandle owner);         // PermitirQuitarDialogo, 31 and 135-156
int RunIgnoredTeacherMarksDialog(platform::WindowHandle owner);   // NoConsiderarProf, 51 and the mask
int RunQuestionMarksDialog(platform::WindowHandle owner);         // PermitirInterrogaciones, word 53
int RunFreeHalfDaysDialog(platform::WindowHandle owner, int word);  // PermitirQuitarMTlib, 55
int RunExtremesDialog(platform::WindowHandle owner, int word);      // PermitirQuitarExDoPlibUlib, 56 or 57

// Number fields of these dialogs: painted highlighted when their value is
// not `plain`, clamped into range when they lose the focus.
struct PackedField {
  int id;
  int minimum;
  int maximum;
  int plain;
};
// Sets range, limit and value of the field and its up-down (id + 100).
void InitPackedField(platform::WindowHandle dialog, const PackedField& field, int limit, int value);
// The field's value clamped into its range.
int PackedFieldValue(platform::WindowHandle dialog, const PackedField& field);
// Handles a field's notifications (kill focus, change); true when it was one.
bool PackedFieldCommand(platform::WindowHandle dialog, const platform::Message& m, const PackedField& field);
// Colours of the field when it differs from plain; nonzero when set.
std::intptr_t PackedFieldColour(platform::WindowHandle dialog, const platform::Message& m, const PackedField& field,
                                int page);
// Over the teachers but the first: the "?" and "!" cells of the days and
// periods in use, then how many teachers set the conditions of codes 87, 89,
// 91, 94, 93, 95, 98, 97, 99 and 82.
std::array<int, 12> CountTeacherConditionUse();
// The day has no afternoon.
bool OneDayHalf();

}  // namespace setup
