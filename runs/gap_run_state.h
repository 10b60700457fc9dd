#pragma once
// The state of one run of a gap remover: its routine, the per-routine
// toggles of the teacher choice, the sequence state of "Recomp. todas", the
// teachers' visit order, the cycle counters and the file mode. One record
// per run, handed to the cycle, the teacher pass and the panel.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace runs {

// The routines that recover minimum I to III.
constexpr int kFirstRecoverRoutine = 5;
constexpr int kLastRecoverRoutine = 7;
// The kind of word 64 that runs the routines in sequence ("Inic.").
constexpr int kSequenceKind = 0;

constexpr int kRoutineCount = 10;
constexpr int kRecomposeAllRoutine = 9;
constexpr int kMoveTimetableRoutine = 8;
// The sequence state k: 0..8 normal, 9..12 the four steps of "Recomp. todas".
constexpr int kRecomposeAllFirstStep = 9;
constexpr int kRecomposeAllEnd = 13;

// The sequence counters: one per routine 0 to 9, from words 75 to 84.
constexpr int kSequenceCounters = 10;

struct GapRunState {
  // true: the timed variant inside Poner/Cambiar.
  bool timed = false;
  int routine = 0;
  int lastRoutine = 1;
  int sequenceStep = 0;
  // Per routine: its next cycle chooses teachers at random (else by most gaps).
  std::array<bool, kRoutineCount> randomRule{};
  // TeacherVisitOrder, positions 1 .. teachers - 1.
  std::vector<std::uint16_t> visitOrder;
  int cycle = 0;
  int cycleMoves = 0;
  int cyclesWithoutChange = 0;
  // The current total and score word when the last routine started.
  std::uint32_t cycleStartTotal = 0xFFFFFFFFu;
  std::uint32_t cycleStartScore = 0xFFFFFFFFu;
  int unplacedAtCycleStart = 0;
  // The working and the reload copies of the sequence counters.
  std::array<int, kSequenceCounters> counters{};
  std::array<int, kSequenceCounters> reload{};
  int moveCounter = 0;       // cycles since the last "Mover horario"
  int recomposeCounter = 0;  // cycles since the last "Recomp. todas"
  int movePosition = 1;      // where the next "Mover horario" loop starts in the placing order
  // The cycle and the tick count at which each minimum was last found, and
  // the run's start.
  std::array<int, 3> minimumCycle{};
  std::array<std::uint32_t, 3> minimumTime{};
  std::uint32_t startTime = 0;
  std::uint32_t loweringStart = 0;  // the limit-lowering clock, 0 off
  std::vector<std::uint8_t> gaveUp;  // per teacher: the lowering gave up on it
  // The result files that could not be written during the run, and per
  // minimum when its file was last written and whether a newer one waits.
  std::vector<std::string> failedWrites;
  // The file each result name of the run is written to: the name itself, or
  // a free one when the name is the open timetable's; chosen once a run.
  std::map<std::string, std::string> resultFiles;
  // Where the minima are kept (their snapshots) and drawn (the line of
  // minimum I, the others every second line after it): Quitar huecos
  // con reponer keeps II and III apart from the snapshots 1 and 2.
  std::array<int, 3> minimumSnapshots{0, 1, 2};
  int firstMinimumLine = 17;
  std::array<std::uint32_t, 3> minimumWritten{};
  std::array<bool, 3> minimumPending{};

  // The visit order as the identity over the teachers.
  void ResetVisitOrder();
  // The cycle is one of the last two steps of "Recomp. todas".
  bool InLastRecomposeSteps() const { return sequenceStep >= kRecomposeAllEnd - 2; }
};

}  // namespace runs
