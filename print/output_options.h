#pragma once
// The controls the output option dialogs share: the choice of the kinds whose
// elements of level 63 are output ("PonerNivel63") with its button, and the
// term of the timetable ("Horario:").
#include <cstdint>

#include "platform/message.h"
#include "platform/types.h"

namespace print {

constexpr int kLevel63Label = 115;
constexpr int kLevel63Button = 116;
// The same pair in the export dialogs.
constexpr int kExportLevel63Label = 1115;
constexpr int kExportLevel63Button = 1116;
constexpr int kTermCombo = 9000;
// "Imprimir horarios de tipo" (950), the hour types 1-8 (951-958) and
// "No imprimir profesores con sólo asignaturas sin grupo ..." (959).
constexpr int kHourTypesLabel = 950;
constexpr int kFirstHourTypeBox = 951;
constexpr int kHourTypeBoxes = 8;
constexpr int kRealGroupTeachersBox = 959;

// Runs "PonerNivel63" over the byte of level-63 kinds (bits 1-4 for kinds
// 0-3; the other bits stay): 1 on "Aceptar", -1 on "Cancelar".
int RunPonerNivel63(platform::WindowHandle owner, std::uint8_t& kinds);
// The label and the button of the level-63 choice of a dialog: the print
// dialogs' pair or the export dialogs' (whose 115 and 116 may be other
// controls).
struct Level63Controls {
  int label;
  int button;
};
constexpr Level63Controls kPrintLevel63Controls{kLevel63Label, kLevel63Button};
constexpr Level63Controls kExportLevel63Controls{kExportLevel63Label, kExportLevel63Button};
// 1 when some unit names an element of level 63.
int AnyUnitHasLevel63Element();
// Enables the label and the button of the level-63 choice only when some
// unit names an element of level 63, and returns whether one does: of a
// print options dialog (the print pair), of an export dialog (the export
// pair).
int EnableLevel63ButtonForUnits(platform::WindowHandle dialog);
int EnableLevel63Controls(platform::WindowHandle dialog);
// The same for the options dialog of block and unit listings (the print
// pair): some block names an element of level 63.
void EnableLevel63ButtonForBlocks(platform::WindowHandle dialog);
// The owner-drawn button: the kinds whose level-63 elements are output
// (GetLevel63KindsText), centred in a sunken edge.
void DrawLevel63Button(const platform::DrawItemInfo& item, std::uint8_t kinds);
// The terms of the school year an output covers: "Anual" (0), the terms,
// half-years and their combinations (strings 12730-12740); subjects carry
// the terms 0-8.
constexpr int kTermKinds = 11;
constexpr int kStrFirstTermKind = 12730;
// The term shared by every subject (0-8); 0 without subjects, kTermsDiffer
// when two subjects differ.
constexpr int kTermsDiffer = 100;
int CommonSubjectTerm();
// When every subject is of one term, that term becomes the outputs' term
// and the choice is fixed: true.
bool TermFixedBySubjects();
// Fills the term combo with the terms. When every subject is of one term
// (0-8; "Anual" without subjects) that term becomes the outputs' term and
// the combo is locked on it; otherwise it shows the outputs' term and stays
// open (the dialog stores a row chosen later as the new term).
void FillTermKindCombo(platform::WindowHandle dialog);
// A command of the level-63 button (the choice, then the button redrawn)
// or of the term combo (the row chosen becomes the outputs' term); false
// for the other controls.
bool FollowLevel63OrTermCommand(platform::WindowHandle dialog, int id);
// The hour-type boxes from the output's hour-type filter: only the types in
// use are offered (none for a free timetable), 959 only to teachers with a
// type ticked.
void ShowHourTypeBoxes(platform::WindowHandle dialog, int kind, bool free);
// A click on one of them: 959 follows whether a type is ticked.
void FollowHourTypeBoxes(platform::WindowHandle dialog, int kind, bool free);
// The boxes' choice into the output's hour-type filter.
void ReadHourTypeBoxes(platform::WindowHandle dialog, int kind);
// Disables a column of option controls: the first id and every id 100 above
// the last while below 2010 (a label, its spin control and its edit).
void DisableOptionColumn(platform::WindowHandle dialog, int firstId);

}  // namespace print
