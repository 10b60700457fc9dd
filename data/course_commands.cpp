// The commands that reshape the whole timetable: "Preparar curso
// siguiente" (this year's data become the start of the next year's) and
// "Horario de..." (the timetable cut down to chosen elements and hours).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "data/data.h"
#include "data/data_window.h"
#include "data/file_choice_modes.h"
#include "data/timetable_reduction.h"
#include "files/files.h"
#include "files/element_deletion.h"
#include "files/notifications.h"
#include "files/period_operations.h"
#include "files/timetable_state.h"
#include "model/lists/entry_pruning.h"
#include "model/lists/entry_walk.h"
#include "model/model.h"
#include "model/records/element_deletion.h"
#include "model/records/model_state.h"
#include "model/records/parameter_offsets.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/element_selection.h"
#include "ui/period_selection.h"

namespace data {
namespace {

// The dialog's bits.
constexpr int kNextCoursePreferenceBits = 0x001;  // << kind
constexpr int kNextCourseUnusedSubjects = 0x020;
constexpr int kNextCourseTypeBits = 0x040;  // << kind
constexpr int kNextCourseRecessPeriods = 0x400;

constexpr int kType16Bit = 0x8000;
constexpr int kDifficultMark = 0x80;
constexpr char kRecessPeriodMark = '-';

// Block entries keep their subject and room; word 2 keeps bits 9-11 and 14-15.
constexpr int kBlockEntryKeptSubjectBits = 0x0FFF;
constexpr int kBlockEntryKeptTeacherWordBits = 0xCE00;

// Parameter-block areas of the year's conditions that start again cleared.
struct ClearedArea {
  int offset;
  int bytes;
};
constexpr ClearedArea kNextCourseClearedAreas[] = {
    {8730, 48}, {224, 12}, {9642, 48}, {242, 10}, {model::kCellBandOffset, 256}, {292, 18},
    {model::kCellBytes2Offset, 256}, {model::kPeriodBandSettingsOffset, 16}, {model::kCellBytes1Offset, 256}};
constexpr int kBandLowBytes[] = {236, 238, 240};
constexpr int kCounterCodeRecords = 4;
constexpr int kCounterCodeBytes = 8;
constexpr int kBandDefaultsOffset = 10202;
constexpr int kBandDefaultsBytes = 16;
constexpr std::uint8_t kBandDefault = 7;
constexpr int kCellChoiceMarksBytes = 256;

// The subjects' formats take what the year's classes established: the
// agreeing ones are marked first, then each unmarked one that disagrees is
// rewritten.
void KeepSubjectFormatsOfUnits() {
  if (model::RebuildUnitIndex() == nullptr) return;
  std::memset(model::ElementMarkArray(), 0, static_cast<std::size_t>(model::ElementCountOfKind(model::kSubjects)));
  for (int mode : {model::kFormatMarkAgreeing, model::kFormatRewriteFirstOfSeveral}) {
    for (int u = 1; u <= model::UnitCount(); ++u) {
      if (model::IsUnitInvalid(u) == 0) model::CheckUnitGroupsSplit(u, mode);
    }
  }
}

void EmptyUnits() {
  services::WriteU16(model::TableData(model::kUnitTable), model::kEndWord);
  services::WriteU16(model::TableData(model::kUnitRelationTable), model::kEndWord);
  model::SetElementCount(model::kCountUnits, 0);
  model::RebuildUnitIndex();
}

// The blocks keep their subjects, groups and rooms; their teachers go.
void ClearBlockTeachers() {
  if (model::BuildBlockOffsets() == nullptr) return;
  for (int b = 1; b <= model::BlockCount(); ++b) {
    model::Words e = model::EntriesOfUnitOrBlock(b, model::kBlockTable);
    const std::uint8_t* end = model::ListTableEnd(e);
    while (model::CanRead(e, end, model::kEntryFixedWords) && model::WordAt(e, 0) != model::kEndWord) {
      model::SetWordAt(e, 1, model::WordAt(e, 1) & kBlockEntryKeptSubjectBits);
      model::SetWordAt(e, 2, model::WordAt(e, 2) & kBlockEntryKeptTeacherWordBits);
      e += model::SkipEntry(e, end) - e;
    }
    model::Words second = model::BlockSecondRecordAt(b);
    model::SetWordAt(second, 0, model::SecondRecordCount(model::WordAt(second, 0)));
  }
}

void ResetElementForNextCourse(int kind, int element, int flags) {
  model::Record r = model::ElementRecordAt(kind, element);
  const int types = model::TypeBits(r);
  model::SetTypeBits(r, (flags & (kNextCourseTypeBits << kind)) != 0 ? 0 : types & ~kType16Bit);
  if ((flags & (kNextCoursePreferenceBits << kind)) != 0) {
    std::memset(model::AvailabilityGrid(r), model::kMarkBlank, model::kAvailabilityGridSize);
    model::BlockInvalidCells(kind, element);
  }
  if (kind == model::kTeachers) {
    model::SetTeacherTutorGroup(r, model::kNotATutor);
    std::memset(r + model::kTeacherCoTutorOffset, 0, model::kCoTutorSlots);
  }
  if (kind == model::kGroups) model::SetGroupRoom(r, 0);
}

void ResetElementsForNextCourse(int flags) {
  for (int kind = model::kSubjects; kind <= model::kTeachers; ++kind) {
    const int first = kind == model::kRooms || kind == model::kTeachers ? 1 : 0;
    for (int e = first; e < model::ElementCountOfKind(kind); ++e) ResetElementForNextCourse(kind, e, flags);
  }
  // The difficult mark goes from every group, room and teacher, the
  // no-room and no-teacher elements included.
  for (int kind = model::kGroups; kind <= model::kTeachers; ++kind) {
    for (int e = 0; e < model::ElementCountOfKind(kind); ++e) {
      model::ElementRecordAt(kind, e)[model::kLevelByteOffset] &= static_cast<std::uint8_t>(~kDifficultMark);
    }
  }
}

void ResetYearConditions() {
  std::uint8_t* p = model::Parameters();
  for (const ClearedArea& a : kNextCourseClearedAreas) std::memset(p + a.offset, 0, static_cast<std::size_t>(a.bytes));
  for (int offset : kBandLowBytes) p[offset] = 0;
  for (int i = 0; i < kCounterCodeRecords; ++i) {
    std::uint8_t* record = p + model::kCounterCodesOffset + i * kCounterCodeBytes;
    std::memset(record, 0, kCounterCodeBytes);
    record[0] = static_cast<std::uint8_t>('1' + i);
  }
  std::memset(p + kBandDefaultsOffset, kBandDefault, kBandDefaultsBytes);
  std::memset(model::Model().header.data() + model::kCellChoiceMarksOffset, 0, kCellChoiceMarksBytes);
}

void EmptySubstitutions() {
  std::uint8_t* header = model::SubstitutionHeaderBytes();
  services::WriteI32(header + model::kSubstitutionRecordCountOffset, 0);
  services::WriteI32(header + model::kSubstitutionWordCountOffset, 0);
  services::WriteI32(header + model::kSubstitutionPeriodsOffset, model::PeriodsPerDay());
}

// Element n goes when nothing uses it; it first takes display position n, so
// that the order slot that leaves with its record is its own.
void DeleteElementIfUnused(int kind, int element) {
  if (model::RenumberElementReferences(kind, element, 0) != 0) return;
  MoveElementInOrder(kind, element, model::ElementAtOrderPosition(kind, element));
  files::DeleteElementAndSessionRow(kind, element);
}

// Every element of the kind that nothing uses goes, from the last down; the
// no-room and no-teacher elements stay.
void DeleteUnusedElementsOfKind(int kind) {
  const int first = kind == model::kRooms || kind == model::kTeachers ? 1 : 0;
  for (int e = model::ElementCountOfKind(kind) - 1; e >= first; --e) DeleteElementIfUnused(kind, e);
}

// "Horario de...".
constexpr int kUndoReduceTimetable = 39;
constexpr int kStrChooseToKeep = 4179;              // "Elija "
constexpr int kStrFirstPluralToKeep = 529;      // "Asignaturas" .. "Profesores"
constexpr int kStrNothingChosen = 4367;       // "No hay elementos seleccionados"
constexpr int kStrReduceTimetable = 4368;     // "Se borrarán en Bloques, ..."
constexpr int kStrDeleteUnusedElements = 4369;
constexpr int kStrDeleteUnusedPeriods = 4370;
constexpr std::size_t kMinSelectionMarks = 400;
// The purpose of the element selection dialog whose "Aceptar" is enabled
// with no element chosen: a kind may be left out of the choice.
constexpr int kPurposeChoiceMayBeEmpty = 109;

std::vector<std::uint8_t> EmptySelectionMarks() {
  std::size_t size = kMinSelectionMarks;
  for (int kind = model::kSubjects; kind <= model::kTeachers; ++kind) {
    size = std::max(size, static_cast<std::size_t>(model::ElementCountOfKind(kind)));
  }
  return std::vector<std::uint8_t>(size, 0);
}

// The elements the user keeps, kind by kind; -1 when a choice was
// cancelled, else how many were chosen.
int ChooseElementsToKeep(std::vector<std::uint8_t>& marks) {
  const platform::WindowHandle owner = services::ShellState().mainWindow;
  int chosen = 0;
  for (int kind = model::kSubjects; kind <= model::kTeachers; ++kind) {
    services::ShellState().dialogPurposeCode = kPurposeChoiceMayBeEmpty;
    const std::string title = services::LoadResString(kStrChooseToKeep) + services::LoadResString(kStrFirstPluralToKeep + kind);
    if (ui::RunHazSelImpresion(owner, title, ui::kOfferAll, kind) < 0) return -1;
    for (int e = 0; e < model::ElementCountOfKind(kind); ++e) {
      if ((model::ElementMarkArray()[e] & ui::kMarkChosen) == 0) continue;
      marks[static_cast<std::size_t>(e)] |= static_cast<std::uint8_t>(1 << kind);
      ++chosen;
    }
  }
  return chosen;
}

// The rows of "Elija horas a incluir" the user keeps (row 0 the units not
// placed, row p + 1 period p); -1 when cancelled, else how many.
int ChooseHoursToKeep(std::vector<std::uint8_t>& marks) {
  services::EnterModalState();
  const int answer = ui::RunPideHorasHorario(services::ShellState().mainWindow);
  services::LeaveModalState();
  if (answer < 0) return -1;
  int chosen = 0;
  for (int row = 0; row <= model::PeriodsPerDay(); ++row) {
    if (model::ElementMarkArray()[row] != ui::kMarkChosen) continue;
    marks[static_cast<std::size_t>(model::kFirstHourMark + row)] |= model::kChosenHour;
    ++chosen;
  }
  return chosen;
}

bool HourRowKept(const std::vector<std::uint8_t>& marks, int row) {
  return (marks[static_cast<std::size_t>(model::kFirstHourMark + row)] & model::kChosenHour) != 0;
}

bool AnyUnitPlaced() {
  for (int u = 1; u <= model::UnitCount(); ++u) {
    if (model::IsPlacedHeader(model::WordAt(model::UnitEntryListAt(u), 0))) return true;
  }
  return false;
}

// The periods no row kept and nothing uses go; when the first period kept
// lies in the afternoon, the day has no afternoon any more.
void DeleteUnusedPeriodsOfSelection(const std::vector<std::uint8_t>& marks) {
  const int periods = model::PeriodsPerDay();
  int firstKept = 1;
  while (firstKept <= periods && !HourRowKept(marks, firstKept)) ++firstKept;
  if (firstKept <= periods && firstKept >= model::ParameterWord(model::kFirstAfternoonOffset)) {
    model::SetParameterWord(model::kFirstAfternoonOffset, periods + 1);
  }
  files::DeleteUnusedPeriods([&marks](int p) { return !HourRowKept(marks, p + 1); });
}

bool AnyPeriodRowKept(const std::vector<std::uint8_t>& marks) {
  for (int row = 1; row <= model::PeriodsPerDay(); ++row) {
    if (HourRowKept(marks, row)) return true;
  }
  return false;
}

// The unreferenced elements and the unused periods, each on the user's word.
void OfferToDeleteWhatIsUnused(const std::vector<std::uint8_t>& marks) {
  const int style = services::kStyleQuestion | services::kStyleSecondDefault;
  if (services::AskYesNoById(kStrDeleteUnusedElements, style) == platform::kAnswerYes) {
    for (int kind = model::kSubjects; kind <= model::kTeachers; ++kind) DeleteUnusedElementsOfKind(kind);
  }
  if ((AnyPeriodRowKept(marks) || AnyUnitPlaced()) &&
      services::AskYesNoById(kStrDeleteUnusedPeriods, style) == platform::kAnswerYes) {
    DeleteUnusedPeriodsOfSelection(marks);
  }
}

}  // namespace

void ReduceTimetableToSelection() {
  std::vector<std::uint8_t> marks = EmptySelectionMarks();
  const int elements = ChooseElementsToKeep(marks);
  if (elements < 0) return;
  const int hours = ChooseHoursToKeep(marks);
  if (hours < 0) return;
  model::TakeUndoSnapshot(kUndoReduceTimetable, 0);
  if (elements + hours == 0) {
    services::ShowErrorById(kStrNothingChosen);
    return;
  }
  if (services::AskContinueById(kStrReduceTimetable, ' ') != platform::kAnswerYes) return;
  if (!files::SaveCopyBeforeCutting(services::ShellState().mainWindow)) return;
  RemoveNotesOfUnchosenElements(marks);
  if (ReduceUnitsToSelection(marks) && ReduceBlocksToSelection(marks)) {
    KeepClassesOfChosenElements(marks);
    OfferToDeleteWhatIsUnused(marks);
  }
  model::FreeSelectionBuffers();
  model::MarkDataModified();
}

void PrepareNextCourse(int flags) {
  KeepSubjectFormatsOfUnits();
  model::FreeSelectionBuffers();
  if ((flags & kNextCourseUnusedSubjects) != 0) DeleteUnusedElementsOfKind(model::kSubjects);
  files::TimetableFile().notesText.clear();
  files::NotifyNotesTextChanged();
  EmptyUnits();
  model::TableData(model::kTimetableNoteTable)[0] = 0;
  ClearBlockTeachers();
  std::memset(model::TableData(model::kTeacherClassListTable), 0xFF, 2 * model::kTeacherClassListCount);
  ResetElementsForNextCourse(flags);
  ResetYearConditions();
  EmptySubstitutions();
  if ((flags & kNextCourseRecessPeriods) != 0) {
    files::DeleteUnusedPeriods(
        [](int p) { return model::Parameters()[model::kPeriodLabel2Offset + p] == kRecessPeriodMark; });
  }
  services::WriteU16(model::TableData(model::kDistributionPairTable), 0xFFFF);
  model::TableData(model::kDistributionNoteTable)[0] = 0;
  model::MarkDataModified();
}

}  // namespace data
