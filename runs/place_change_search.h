#pragma once
// The search of "Poner/Cambiar": it walks the placing order and places its
// pending units one at a time. A unit that cannot be placed spends one of
// its attempts; a unit whose attempts run out becomes difficult and gets
// timed moving of the timetable, the change passes, retries, a question to
// the user, a last timed moving and finally a restart that takes out the
// units placed last. Every timetable with fewer unplaced units (ties broken
// by the teachers' gaps) is recorded as the best, snapshot 0.
#include <cstdint>
#include <vector>

namespace runs {

// The tries PlaceOneUnit gets for a unit of Poner/Cambiar.
constexpr int kRetries = 4;

struct SearchResult {
  int unitInHand = 0;    // the unit the search worked on when it returned
  int restartUnit = 0;   // the unit that caused the last restart
  bool restarted = false;
};

// PonerCambiarSearch: the best unplaced count when it returns. unplaced is
// the count each cycle starts with, firstPending the lower bound of restarts
// (units placed before it stay unless the run allows taking them out),
// column where the step counter is drawn, scratch one byte per unit + 1.
int PonerCambiarSearch(int unplaced, int firstPending, int column, std::vector<std::uint8_t>& scratch,
                       SearchResult& out);

// The best-record step: the best unplaced count after it; recorded says
// whether the gap score was computed.
int RecordBestTimetable(bool* recorded = nullptr);

// While one lives (PonerCambiarSearch keeps one, and a search changes
// neither the chains, nor which units are valid, nor the periods closed to
// them), RecordBestTimetable looks for a broken chain among the units of the
// chains of the scope's start only, working out again only the chains whose
// cells moved since it last looked, and copies the unplaced marks into the
// best marks only when one was written since its last copy.
class SearchRecordScope {
 public:
  SearchRecordScope();
  ~SearchRecordScope();
  SearchRecordScope(const SearchRecordScope&) = delete;
  SearchRecordScope& operator=(const SearchRecordScope&) = delete;
};
// Timed moving of the timetable ("Mover horario") for seconds, then the
// pending units before limitPosition tried again: 1 when one got placed or
// every unit stands.
int MoveTimetable(int limitPosition, int seconds);
// The search's placing of a chain's leading unit: PlaceOneUnit, then the
// fallback of the mode.
int PlaceWithSearch(int lead, int mode);
// The fallback placings of a unit that the direct placing did not place,
// in the search (mode 0, 1, 2 or 255) and in the change passes.
int PlaceUnitFallback(int unit, int mode);
int PlaceListedUnitFallback(int unit);
// 0 when each element of the unit has a usable cell; bit 0 its teacher has
// none, bit 1 one of its rooms or groups has none.
int UnitElementsWithoutFreeCell(int unit);
// Whether the unit is worth placing: each of its elements has a usable
// cell, or only its teacher lacks one while the step's allowance or a '?'
// or '!' relaxation may free some.
bool UnitElementsMayTakeCell(int unit);
int ElementHasFreeCell(int kind, int element);
// Places the unit's chain from its leading unit by the placer (the search's
// placing, or its fallback): true when the unit at the position stands.
bool ChainAttempt(int position, int unit, bool randomCellFirst, int (*placer)(int lead, int mode), int mode);
// Every placed unit releases its difficulty.
void ReleaseDifficulty(int unit);
// Whether a '?' or '!' relaxation of the parameters is on.
bool PreferenceRelaxationOn();
// The recorded timetable's gaps afresh into the current score pair.
void ComputeCurrentGapScore();

}  // namespace runs
