#pragma once
// The result files of Quitar huecos/Indefinido: the three minima as
// timetable files in the result folder ("hor_min1.tod" to "hor_min3.tod" in
// file mode 2, names made of their scores in mode 3), the current timetable
// as "hor_act.tod", and the list of the files that could not be written.
#include <string>

#include "runs/gap_run_state.h"

namespace runs {

// The file modes of the minima: 2 "hor_min1.tod" to "hor_min3.tod", 3 names
// made of their scores.
constexpr int kMinimaMode = 2;
constexpr int kAllMode = 3;

// The name of kept timetable k (1..3) in the file mode, in the result
// folder that PrepareIntermediateFileFolder chose.
std::string MinimumFileName(int k, int fileMode);
// The working timetable as it stands, written under the name in the result
// folder; a failure is noted in the run's list and on the panel. True
// when the file was written.
bool WriteWorkingTimetable(GapRunState& g, const std::string& name);
// The snapshot of minimum k under its name; the working timetable is left
// at that snapshot.
bool WriteKeptMinimum(GapRunState& g, int k);
// The step snapshot as "hor_act.tod".
bool WriteCurrentTimetable(GapRunState& g);
// At the end by the no-improvement time, in file mode 2 only: minima I to
// III under the names made of their scores; the working timetable is left
// at minimum III.
void WriteMinimaFiles(GapRunState& g);
// The user's request (F9): minima I to III as "hor_min1.tod" to
// "hor_min3.tod"; the working timetable is left at minimum III.
void WriteRequestedMinima(GapRunState& g);
// A new minimum k in file mode 2 or 3: written at once when its name was
// not written in the last ten seconds, else noted for the end of the run.
void NoteNewMinimumForWriting(GapRunState& g, int k);
// The minima noted and not yet written, at the end of the run.
void WritePendingMinima(GapRunState& g);
// "hor_act.tod" when the "Mover horario" cycles ask for it (F7, word 87).
void WriteCurrentIfDue(GapRunState& g);
// One error box naming every result file not written.
void ReportFailedWrites(const GapRunState& g);

}  // namespace runs
