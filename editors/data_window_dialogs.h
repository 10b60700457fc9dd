#pragma once
// Dialogs that the data window's own commands open: the list of the multiple
// rooms with their associated rooms, the multiple-room limitation, the
// values of the groups, the teaching type of a subject with an administration code, and the choice of
// what to place and confirm when placing complete days and free half days.
#include <vector>

#include "platform/types.h"

namespace editors {

// The rooms to list carry a mark in ElementMarkArray. For each marked room
// (display order, room 0 left out) its chain of larger rooms from the
// smallest, each room followed by the ordinary rooms associated with it;
// the marks of the listed chain rooms are cleared.
std::vector<int> ListMultipleRoomChains();
// AulasMultiplesAso over the marked rooms, with its "Imprimir"; 0.
int RunAulasMultiplesAso(platform::WindowHandle owner);

// AULASMENOSGRUPOS for a multiple room: 0 after "Aceptar" (the limit
// stored, or error 4977 when a ninth room would need a limitation number),
// -1 after "Cancelar".
int RunAulasMenosGrupos(platform::WindowHandle owner, int room);

// PONVALORYSUBGRUPOS ("Valores de los grupos"): the current and calculated
// values of the groups, changed at once; -2 when closed.
int RunGroupValues(platform::WindowHandle owner);

constexpr int kTeachingTypes = 3;  // general, telematic, bilingual
// True when the subject's code begins with a digit.
bool HasAdministrationCode(int subject);
// The subject's teaching type: 0 general, 1 "t", 2 "b".
int TeachingTypeItem(int subject);
// The letter kept for a chosen item: "t", "b", or a blank for any other.
char TeachingTypeLetter(int item);
void SetTeachingType(int subject, int item);
// ElijaDocencia1: mode 0 shows the subject and its type, mode 1 only asks.
// The chosen type, -1 on Cancel.
int ChooseTeachingType(platform::WindowHandle owner, int mode, int subject);

// PedirPonerDiComLibTLib: the ticked boxes (bit 0 complete days, bit 1 free
// mornings, bit 2 free afternoons) plus 128 when "Sí" was answered; -1 on
// Cancel.
int RunPedirPonerDiComLibTLib(platform::WindowHandle owner);

}  // namespace editors
