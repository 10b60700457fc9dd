#pragma once
// Raising the teachers' gap limits while Poner/Cambiar places a unit: with
// "Respetar máximos huecos" on, a unit that finds no cell may get the limits
// raised one step at a time up to "Huecos:" steps; once it stands, the limits
// come down again step by step while the timetable is moved to bring the
// gaps back; a raise that placed nothing leaves limits and timetable as they
// were before it.
#include <cstdint>
#include <vector>

namespace runs {

// "Huecos:" mode bits (the run parameter set's GapLimitMode).
constexpr int kRaiseTotals = 0x01;   // "Totales": raise how many teachers may have one gap more
constexpr int kRaiseAll = 0x02;      // "Todos": every teacher is raisable
constexpr int kRaiseRebuild = 0x04;  // "Reconstruir"

struct GapRaiseState {
  int counter = 0;                     // raise steps in force
  std::vector<std::uint8_t> kept;      // per teacher: its maximum before the raise
  int keptOneMoreGap = 0;              // "Máximo núm. prof. 1 hueco más" before the raise
  std::vector<std::uint8_t> raisable;  // per teacher: 1 when the raise may change its maximum
  std::vector<std::uint8_t> gaveUp;    // per teacher: the lowering gave up on it
  int mode = 0;                        // the copy of the "Huecos:" mode bits
  int reference = 0;                   // the unplaced count when the raise began
};

GapRaiseState& GapRaise();

// The raise applies now: Poner/Cambiar places, "Huecos:" is above 0 and the
// gap mode is on.
bool GapRaiseOn();

// Every teacher's maximum from its base (kept during a refill, else the
// current one) plus step, within 0..252 and within its maximum classes plus
// gaps; with steps in force only raisable teachers change. 1 when a maximum
// changed.
int RaiseTeacherGapLimits(int step);
// The teachers whose maximum the raise may change: all with "Todos" or
// without a current unit; else the current unit's teachers and the teachers
// of placed units of the movable range sharing one of its groups or rooms.
void MarkRaisableTeachers();

// One unit at position, placed with raised limits: 1 when it stands (the
// limits are then lowered again), 0 when the last step did not help (limits
// and timetable back as before the raise).
int RetryWithGapRaise(int position, int unit, int mode);
// The difficult unit after its change passes failed: one more raise step
// and one attempt for the unit; 1 when it stands, 0 when the passes run
// again with the raised limits, -1 when the steps ran out (the raise is
// then undone, or kept and lowered when it helped other units).
int RaiseForDifficultUnit(int position, int unit, int mode);
// After the passes of the difficult unit, with raise steps in force: once
// placed, the rebuild and the lowering; else (a jump request ended them)
// the raise is undone or kept as at the end of the steps.
void SettleDifficultUnitRaise(int unit, bool placed);
// The last moving with the limits raised at once by every step: 1 when it
// placed a unit.
int MoveWithFullRaise(int listEnd, int seconds);
// After a complete pass that the moving could not finish: raise steps with
// moving until a unit stands or the steps run out. 1 when a unit stands.
int MoveCompletePassWithRaise(int units, int seconds);

// "Reconstruir": the unit the raise let in keeps its cell, the other units
// of the movable range go back to their cells before the raise where they
// can, the rest are placed again; the raised limits stay in force.
void RebuildAfterGapRaise(int unit);
// The lowering after a successful raise: the limits come down one step each
// time the teachers are within them or the seconds of
// "Segundos mover horario bajar huecos:" pass, while the gap change search
// moves the timetable.
void LowerGapsAfterRaise();
// One check of the lowering clock started at start: 0 when the lowering is
// over, else the tick count from which the next wait is measured.
std::uint32_t LowerGapLimitsStep(std::uint32_t start);

}  // namespace runs
