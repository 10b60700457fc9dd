#pragma once
// The small dialogs of the editor's searches and views: the thresholds of
// "Más clases y huecos de..." (PideNumClaHue) and "Clases seguidas asig. o
// comp..." (PideNumClaSeg), the position types of "Posición asignaturas y
// Posterior..." (PideTipoPos), how groups are shown (PideTipoVerGrupos) and
// the restricted teacher search (BusquedaRestringida). Each keeps its choice in the
// program preferences, so the key forms repeat the search without asking.

namespace views {

// 1 accepted, -1 cancelled.
int AskClassesPlusGapsSetting();
// 1 accepted, -1 cancelled, 0 without asking (the current kind is subjects).
int AskConsecutiveClassesSetting();
int AskPositionTypes();
int AskGroupViewTypes();
int AskRestrictedSearch();

// The group view options (byte 113: bit 0 is "Horas", kept).
constexpr int kPrefGroupView = 113;
constexpr int kGroupViewMostSubjects = 0x02;
constexpr int kGroupViewNumber = 0x04;
constexpr int kGroupViewMinimum = 0x08;
constexpr int kGroupViewFirstSubject = 0x10;
constexpr int kGroupViewFirstTeacher = 0x20;
// The restricted search: element (0 days, 1 hours, 2 modules), relation
// (0 <, 1 >, 2 =), cells (0 all, 1 search set 1, 2 search set 2), number.
constexpr int kPrefRestrictedSearch = 20;
// ModelHeader: one byte per cell, bit 6 search cell set 1, bit 7 set 2.
constexpr int kSearchCellsOffset = 924;
constexpr int kSearchSetOne = 0x40;
constexpr int kSearchSetTwo = 0x80;

}  // namespace views
