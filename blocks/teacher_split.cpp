// A teacher split in two: the choice of the teachers (and, by groups, of the
// groups whose classes go to the second teacher), then for each teacher a new
// teacher record copied from it that takes over those classes.
#include "blocks/teacher_split.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "blocks/element_choice.h"
#include "blocks/generated_units.h"
#include "editors/editors.h"
#include "model/lists/teacher_split.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "ui/ask_hour.h"
#include "ui/element_selection.h"

namespace blocks {
namespace {

constexpr int kStrNoSeparatedGroups = 2281;  // "No hay grupos sin casillas comunes."
constexpr int kStrTeachersToSplit = 4167;    // "Elija profesores a partir en 2"
constexpr int kStrGroupsOfSecond = 4168;     // "Elija grupos a asignar al prof2. ..."
constexpr int kStrTeachersSplit = 17708;     // "Profesores partidos: "
constexpr int kStrClassesMoved = 17709;      // "\nClases pasadas al segundo profesor: "
constexpr int kPurposeSplitTeachers = 124;
constexpr int kPurposeSplitGroups = 125;
constexpr int kDropOneSidedOption = 0x10000;
constexpr int kUndoSplitByGroups = 120;
constexpr int kUndoSplitByShift = 121;
constexpr int kTwinAbbreviationKept = 4;
constexpr char kTwinNameSuffix[] = " (2)";

int RunChoice(platform::WindowHandle owner, int purpose, int titleId, int init, int kind) {
  services::ShellState().dialogPurposeCode = purpose;
  return ui::RunHazSelImpresion(owner, services::LoadResString(titleId), init, kind);
}

// The length of a blank-padded text field without its trailing blanks.
int TrimmedLength(const std::uint8_t* text, int length) {
  while (length > 0 && text[length - 1] == ' ') --length;
  return length;
}

// Writes text into a blank-padded field, cut to its length.
void WriteField(std::uint8_t* field, int length, const std::string& text) {
  std::memset(field, ' ', static_cast<std::size_t>(length));
  std::memcpy(field, text.data(), std::min(text.size(), static_cast<std::size_t>(length)));
}

// The second teacher's abbreviation and name: the first teacher's, cut to 4
// characters plus "2", and followed by " (2)".
void NameSecondTeacher(int first, int second) {
  const model::ConstRecord from = model::TeacherRecord(first);
  const model::Record to = model::TeacherRecord(second);
  const auto* abbreviation = model::Abbreviation(from);
  const int kept = std::min(TrimmedLength(abbreviation, model::kAbbreviationLength), kTwinAbbreviationKept);
  WriteField(to + model::kAbbreviationOffset, model::kAbbreviationLength,
             std::string(reinterpret_cast<const char*>(abbreviation), static_cast<std::size_t>(kept)) + "2");
  const auto* name = model::Name(from);
  WriteField(to + model::kNameOffset, model::kNameLength,
             std::string(reinterpret_cast<const char*>(name),
                         static_cast<std::size_t>(TrimmedLength(name, model::kNameLength))) + kTwinNameSuffix);
}

struct SplitCounts {
  int teachers = 0;
  int classes = 0;
};

// Splits each teacher left in the marks; the blocks changed go through the
// scope (a block whose units the user keeps is left alone).
SplitCounts SplitMarkedTeachers(const model::SplitTeacherMarks& marks, int recordKind, const model::SplitRule& rule) {
  SplitCounts counts;
  BlockChangeScope scope;
  for (int teacher = 1; teacher < static_cast<int>(marks.size()); ++teacher) {
    if (marks[static_cast<std::size_t>(teacher)] == 0) continue;
    if (model::CanAddElements(model::kTeachers, 1) == 0) break;
    if (!editors::AddElementRecord(model::kTeachers, teacher)) break;
    const int second = model::ElementCountOfKind(model::kTeachers) - 1;
    NameSecondTeacher(teacher, second);
    ++counts.teachers;
    for (int number : model::RecordsWithClassesToMove(recordKind, teacher, rule)) {
      if (recordKind == kRecordKindBlocks && !scope.Allow(number)) continue;
      counts.classes += model::MoveRecordClassesToSecondTeacher(recordKind, number, teacher, second, rule);
      if (recordKind == kRecordKindBlocks) scope.Changed(number);
    }
  }
  return counts;
}

// The first period of the second shift, 0 or less when the split ends.
int AskSecondShiftStart(platform::WindowHandle owner) {
  if (model::FindShiftSeparatedGroups() < 0 &&
      services::AskContinueById(kStrNoSeparatedGroups, '\n') != platform::kAnswerYes) {
    return 0;
  }
  return ui::AskHour(owner, ui::kAskSecondShiftStart);
}

}  // namespace

int SplitTeachersInTwo(platform::WindowHandle owner, int recordKind, int byShift) {
  model::SplitRule rule;
  rule.byShift = byShift != 0;
  int init = ui::kOfferAllButNone;
  if (rule.byShift) {
    rule.period = AskSecondShiftStart(owner);
    if (rule.period <= 0) return 0;
    model::MarkShiftSplitTeachers(recordKind, rule.period);
    init = ui::kKeepMarks;
  }
  if (!SomeElementsChosen(RunChoice(owner, kPurposeSplitTeachers, kStrTeachersToSplit, init, model::kTeachers))) return 0;
  const int teachers = std::min(model::ElementCountOfKind(model::kTeachers), model::kElementMarkArraySize);
  model::SplitTeacherMarks marks(model::ElementMarkArray(), model::ElementMarkArray() + teachers);
  for (auto& mark : marks) mark &= model::kSplitChosen;

  if (!rule.byShift) {
    const int groups = RunChoice(owner, kPurposeSplitGroups, kStrGroupsOfSecond, ui::kOfferAll, model::kGroups);
    if (groups < 0) return 0;
    model::TakeChosenGroups(rule);
    if ((groups & kDropOneSidedOption) != 0) model::DropOneSidedTeachers(marks, groups & 0xFFFF, recordKind);
  }
  model::UnmarkTeachersWithTwin(marks);

  if (model::UndoSlot(0).age < 0) model::Model().modifiedFlags |= model::kModifiedNewUndoSlot;
  model::TakeUndoSnapshot(rule.byShift ? kUndoSplitByShift : kUndoSplitByGroups, 0);
  const SplitCounts counts = SplitMarkedTeachers(marks, recordKind, rule);
  if (counts.teachers > 0) model::MarkDataModified();
  services::ShowNoticeText(services::LoadResString(kStrTeachersSplit) + std::to_string(counts.teachers) +
                           services::LoadResString(kStrClassesMoved) + std::to_string(counts.classes));
  return 0;
}

}  // namespace blocks
