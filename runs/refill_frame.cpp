/*
 * Brackets a refill run with two scope objects, so that leaving the run by any path undoes its
 * changes to shared settings. One keeps two settings and clears run state, the other trades
 * parameter bytes with an area for its lifetime.
 */
#include "runs/refill_frame.h"

#include <algorithm>

#include "files/files.h"
#include "files/run_parameter_block.h"
#include "files/run_parameter_fields.h"
#include "generator/generator.h"
#include "model/model.h"
#include "runs/place_change_state.h"
#include "runs/remove_gaps.h"
#include "runs/run_controls.h"
#include "runs/run_frame.h"
#include "services/shell_state.h"

namespace runs {
namespace {

constexpr int kStrictGapsCopy = 2;
constexpr int kSwappedBytes = 32;

}  // namespace

void SetStrictGapsCopy(int value) { model::Model().runParameters.values[kStrictGapsCopy] = value; }

// Both settings are saved in the initialiser list, before the body switches gap counting in
// minutes off.
RefillFrame::RefillFrame()
    : minutes_(generator::Run().gapsInMinutes), strictGaps_(model::Model().runParameters.values[kStrictGapsCopy]) {
  model::StripRepeatedBlockElements(model::kStripSave);
  ClearRunPhases();
  Controls().runRequests = 0;
  generator::Run().selectedClassCells = 0;
  generator::Run().gapsInMinutes = false;
}

RefillFrame::~RefillFrame() {
  SetRunMode(kRunIdle);
  generator::RunState& run = generator::Run();
  ClearRunPhases();
  run.saveMode = 0;
  run.repairedTeacher = -1;
  run.repairFlag = false;
  run.selectedClassCells = 0;
  run.gapsInMinutes = minutes_;
  SetStrictGapsCopy(strictGaps_);
  Controls().runRequests = 0;
  files::SetSilentWriteErrors(false);
  services::ShellState().programFlags &= ~services::kProgramFlagRun;
  model::RestoreBlockElements(1);
  SetRunningGapRemover(nullptr);
  PlaceChange().routineLine = kPlaceChangeRoutineLine;
}

// Swapping twice restores both sides, so constructor and destructor make the same call. Nested
// objects must end in reverse order, and changes made meanwhile remain in the area's copy.
SwappedRunSet::SwappedRunSet(int areaOffset) : areaOffset_(areaOffset) { Swap(); }
SwappedRunSet::~SwappedRunSet() { Swap(); }

void SwappedRunSet::Swap() const {
  const auto area = files::RunArea(areaOffset_).first<kSwappedBytes>();
  std::swap_ranges(area.begin(), area.end(), files::RunParameterSet().begin());
}

}  // namespace runs
