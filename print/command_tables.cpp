#include "print/command_tables.h"

#include "departments/departments.h"
#include "model/model.h"
#include "platform/types.h"
#include "services/shell_state.h"
#include "tutorships/tutorships.h"

namespace print {
namespace {

constexpr int kFreeBase = 0x01;
constexpr int kFreePlacement = 0x02;
constexpr int kFreePrintBuffers = 0x04;
constexpr int kFreeFirstBuffer = 0x08;
constexpr int kFreeSelection = 0x10;
constexpr int kFreeTutorships = 0x20;
constexpr int kFreeDistribution = 0x40;

int ReleasedByCommand(int kind) {
  switch (kind) {
    case kComparisonCommand:
    case kTimetablePrintCommand:
    case kAttendanceSheetsCommand: return kFreeBase | kFreePlacement | kFreePrintBuffers;
    case kListingPrintCommand:
    case kSmallTimetablesCommand:
    case kBySubjectCommand: return kFreeBase | kFreePrintBuffers;
    case kFormsPrintCommand: return kFreeBase;
    case kUnitDataPrintCommand: return kFreeSelection;
    case kDataListingCommand: return kFreeSelection | kFreePrintBuffers;
    case kTimetableViewCommand: return kFreeFirstBuffer;
    case kTutorshipPrintCommand: return kFreeTutorships;
    case kDistributionCommand: return kFreeDistribution;
    default: return 0;
  }
}

}  // namespace

int& LastCommandKind() {
  static int kind = kNoCommand;
  return kind;
}

PrintBuffers& CommandPrintBuffers() {
  static PrintBuffers buffers;
  return buffers;
}

void FreePrintBuffers() { CommandPrintBuffers() = PrintBuffers{}; }

void ReleaseCommandTables() {
  const int released = ReleasedByCommand(LastCommandKind());
  if (released & kFreePlacement) model::FreePlacementTables();
  if (released & kFreeBase) model::FreeBaseTables(true);
  if (released & kFreeSelection) model::FreeSelectionBuffers();
  if (released & kFreePrintBuffers) FreePrintBuffers();
  if (released & kFreeFirstBuffer) CommandPrintBuffers().first = {};
  // The offsets stay for an open work window, which may read them.
  if (released & kFreeTutorships) tutorships::FreeTutorshipTables(services::ShellState().workWindow == platform::kNoWindow);
  if (released & kFreeDistribution) departments::ReleaseDistributionPrintTables();
  LastCommandKind() = kNoCommand;
}

}  // namespace print
