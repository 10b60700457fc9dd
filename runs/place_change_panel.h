#pragma once
// The lines of the run panel that belong to Poner/Cambiar: the phase name in
// the routine box, the run counters, the moving progress, the minimum of
// unplaced units, the change pass under way and the timetables of a series.
namespace runs {

constexpr int kStrPhasePlaceChange = 728;  // "Poner/Cambiar"
constexpr int kStrPhaseMoving = 718;       // "8 Mover horario"

// The phase whose name the routine box shows, drawn at once.
void DrawPhaseName(int id);
// Run counter index (4 "Reponer: ", 5 "Empezar: ", 6 "Volver: ") becomes
// value and is drawn.
void SetRunCounter(int index, int value);
void DrawRunCounter(int index);
// Clears width columns of the line from column.
void ClearPanelArea(int line, int column, int width);
// n in decimal over a cleared box of columns 0 to 10 of line 30 (no
// command of the program draws it).
void DrawRow30Number(int n);
// Seconds done of a timed moving in the moving-progress box with the gap
// values of its last scoring (labels too at 0 seconds); then a pending
// request to write the result files is carried out.
void DrawMoveProgress(int done, int total);
// The gap values of the last scoring beside the routine box (with their
// labels unless valuesOnly), then a pending request to write the result
// files is carried out.
void DrawCurrentGapScore(bool valuesOnly);
void ClearMoveProgress();
// The gap statistics of the last scoring beside the routine box, labels and
// values; DrawMovingGapScore draws them only while a timed moving runs.
void DrawGapScoreStatistics();
void DrawMovingGapScore();
// "Mínimas unidades sin poner: " with the best count and its time.
void DrawMinimumUnplacedLine();
// The line of the change pass under way: its name and try, and the units of
// its list with those still unplaced.
void DrawPassLine(int pass, int tryNumber, int count, int unplaced);
// The pass line as it was last drawn, for a repaint of the panel.
void RedrawPassLine();
void ClearPassLine();
// "Horarios terminados: " with the timetables of the series done.
void DrawTimetablesDone();
// The whole Poner/Cambiar part of the panel; the column after "Intentos: ".
int PaintPlaceChangePanel();

}  // namespace runs
