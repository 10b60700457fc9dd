/*
 * Remembers which command ran last and releases what it left built. A kind maps to a set of
 * release bits, and a command may add a release function of its own. The kind, that function and
 * the two print buffers are function-local statics, shared by every caller.
 */
#include "print/command_tables.h"

#include <utility>

#include "model/model.h"

namespace print {
namespace {

constexpr int kFreeBase = 0x01;
constexpr int kFreePlacement = 0x02;
constexpr int kFreePrintBuffers = 0x04;
constexpr int kFreeFirstBuffer = 0x08;
constexpr int kFreeSelection = 0x10;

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
    // The other kinds free nothing through the bits; a release recorded with the kind is all that
    // runs for them.
    default: return 0;
  }
}

// The release that the last command recorded with its kind.
struct OwnTablesRelease {
  int kind = kNoCommand;
  std::function<void()> release;
};

OwnTablesRelease& LastOwnTablesRelease() {
  static OwnTablesRelease last;
  return last;
}

}  // namespace

int& LastCommandKind() {
  static int kind = kNoCommand;
  return kind;
}

void RecordCommandWithTables(int kind, std::function<void()> releaseOwnTables) {
  LastCommandKind() = kind;
  // An earlier release still recorded here is replaced without being run, so the previous
  // command's tables must be released first.
  LastOwnTablesRelease() = {kind, std::move(releaseOwnTables)};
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
  // The function is taken out before it runs, so it cannot run twice. It is dropped unrun when the
  // last kind was changed afterwards without recording a release.
  OwnTablesRelease own = std::exchange(LastOwnTablesRelease(), {});
  if (own.kind == LastCommandKind() && own.release) own.release();
  LastCommandKind() = kNoCommand;
}

}  // namespace print
