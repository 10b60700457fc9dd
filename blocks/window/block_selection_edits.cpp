// Commands that reshape the selected blocks or add blocks in one go: the
// simple blocks of a group, the element the cursor took added to or taken
// from every selected block, the entries that share a group list given
// lists of their own, and the groups of different levels or courses
// separated.
#include <algorithm>
#include <string>
#include <vector>

#include "blocks/blocks.h"
#include "blocks/element_choice.h"
#include "blocks/window/block_edit_commands.h"
#include "blocks/window/blocks_window.h"
#include "model/lists/block_append.h"
#include "model/lists/group_separation.h"
#include "model/model.h"
#include "model/records/list_words.h"
#include "model/undo/undo.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "ui/element_chooser.h"
#include "ui/element_selection.h"
#include "ui/element_row_texts.h"
#include "units/units.h"

namespace blocks {
namespace {

constexpr int kStrSubjectsOfGroup = 17565;  // "Elija asignaturas de bloques simples del grupo: "
constexpr int kStrNoGroup = 506;            // "Sin grupo"
constexpr int kGroupChooserContext = 1;
constexpr int kSubjectsSelectionPurpose = 101;
constexpr int kUndoGroupBlocks = 99;
constexpr int kUndoAddElement = 116;
constexpr int kUndoRemoveElement = 117;
constexpr int kUndoDifferentiate = 123;
constexpr int kUndoSeparateByLevel = 124;
constexpr int kUndoSeparateByCourse = 125;
constexpr int kCmdSeparateByCourse = 1290;

// The element the cursor took last: a group, or a subject with its teacher
// and room.
struct TakenElement {
  bool group = false;
  units::ItemRecord record;
  bool any = false;
};
TakenElement& Taken() {
  static TakenElement taken;
  return taken;
}

void TakeCursorElement() {
  const BlockField cell = CursorCell();
  if (cell.kind < kFieldSubject || cell.kind > kFieldTeacher || cell.word == nullptr) return;
  const bool group = cell.kind == kFieldGroup;
  const int block = CursorBlock();
  const units::ItemPlace place = units::PlaceOfBlockItem(block, cell.word, group);
  if (place.entry < 0) return;
  Taken() = {group, units::RecordOfPlace(units::ReadBlockWords(block), place), true};
}

bool SameEntry(const units::EntryWords& e, const units::ItemRecord& r) {
  return (e.subject & model::kSubjectBits) == r.subject && (e.teacher & model::kElementBits) == r.teacher &&
         (e.room & 0xFF) == r.room;
}

bool HasTaken(const units::UnitWords& words, const TakenElement& t) {
  for (const units::EntryWords& e : words.entries) {
    if (t.group ? std::find(e.groups.begin(), e.groups.end(), t.record.group) != e.groups.end() : SameEntry(e, t.record)) return true;
  }
  return false;
}

// The last entry holding groups (the list of the last run).
units::EntryWords* LastGroupList(units::UnitWords& words) {
  for (auto e = words.entries.rbegin(); e != words.entries.rend(); ++e) {
    if (!e->groups.empty()) return &*e;
  }
  return words.entries.empty() ? nullptr : &words.entries.back();
}

bool AddTaken(units::UnitWords& words, const TakenElement& t) {
  if (words.entries.empty() || HasTaken(words, t)) return false;
  if (t.group) {
    LastGroupList(words)->groups.push_back(t.record.group);
  } else {
    words.entries.push_back({t.record.room, t.record.subject, t.record.teacher, {}});
  }
  return true;
}

// The element goes where the addition puts it: the last group of the last
// run, or the last entry (which a block of one entry keeps).
bool RemoveTaken(units::UnitWords& words, const TakenElement& t) {
  if (t.group) {
    units::EntryWords* list = LastGroupList(words);
    if (list == nullptr || list->groups.empty() || list->groups.back() != t.record.group) return false;
    list->groups.pop_back();
    return true;
  }
  if (words.entries.size() < 2 || !SameEntry(words.entries.back(), t.record) || !words.entries.back().groups.empty()) return false;
  words.entries.pop_back();
  return true;
}

// Each selected block passed through the edit and written back when it
// changed; whether any did.
template <typename Edit>
bool EditSelectedBlocks(int undoAction, Edit edit) {
  ParkBlockSelectionState();
  model::TakeUndoSnapshot(undoAction, 0);
  BlockChangeScope scope;
  bool changed = false;
  for (int block : ListedBlocks(kListKindBlocks)) {
    units::UnitWords words = units::ReadBlockWords(block);
    if (!edit(words) || !units::WriteBlockWords(block, words)) continue;
    scope.Changed(block);
    changed = true;
  }
  return changed;
}

std::string GroupCaption(int group) {
  if (group < 0 || group >= model::ElementCountOfKind(model::kGroups)) return services::LoadResString(kStrNoGroup);
  const ui::ElementRowParts parts = ui::ElementRowTexts(model::kGroups, group, false);
  return platform::Utf8From1252(parts.first + " " + parts.level);
}

}  // namespace

void GroupSimpleBlocksCommand(int) {
  const platform::WindowHandle owner = BlocksWindow().window;
  ui::ElementChooser().context = kGroupChooserContext;
  const int group = ui::ChooseElement(owner, 0, ui::kChooseAny, model::kGroups | ui::kChooseWithNoGroupRow, 0, -1);
  if (group < 0) return;
  services::ShellState().dialogPurposeCode = kSubjectsSelectionPurpose;
  const std::string title = services::LoadResString(kStrSubjectsOfGroup) + GroupCaption(group);
  if (!SomeElementsChosen(ui::RunHazSelImpresion(owner, title, ui::kOfferAll, model::kSubjects))) return;
  ParkBlockSelectionState();
  model::TakeUndoSnapshot(kUndoGroupBlocks, 0);
  const std::uint8_t* marks = model::ElementMarkArray();
  for (int position = 0; position < model::ElementCountOfKind(model::kSubjects); ++position) {
    const int subject = model::ElementAtOrderPosition(model::kSubjects, position);
    if ((marks[subject] & ui::kMarkChosen) == 0) continue;
    std::vector<int> record = {model::DayCount(), 0, subject, 0};
    if (group < model::ElementCountOfKind(model::kGroups)) record.push_back(group);
    record.insert(record.end(), {model::kEndWord, model::kEndWord});
    if (model::AppendBlockRecord(record) == 0) break;
    model::MarkDataModified();
  }
  RefreshBlockList();
}

void AddLastElementCommand(int) {
  TakeCursorElement();
  const TakenElement taken = Taken();
  if (!taken.any) return;
  if (EditSelectedBlocks(kUndoAddElement, [&](units::UnitWords& w) { return AddTaken(w, taken); })) RefreshBlockList();
}

void RemoveLastElementCommand(int) {
  TakeCursorElement();
  const TakenElement taken = Taken();
  if (!taken.any) return;
  if (EditSelectedBlocks(kUndoRemoveElement, [&](units::UnitWords& w) { return RemoveTaken(w, taken); })) RefreshBlockList();
}

void DifferentiateGroupsCommand(int) {
  // The ordinary groups, fictitious ones included, as the units window's
  // command does with every option on.
  const auto differentiate = [](units::UnitWords& w) {
    return units::DifferentiateEntries(w, units::kOptionNotMultiple | units::kOptionFictitious);
  };
  if (EditSelectedBlocks(kUndoDifferentiate, differentiate)) RefreshBlockList();
}

void SeparateGroupsCommand(int id) {
  if (!ItemsShownInPlace()) return;
  const bool byCourse = id == kCmdSeparateByCourse;
  ParkBlockSelectionState();
  model::TakeUndoSnapshot(byCourse ? kUndoSeparateByCourse : kUndoSeparateByLevel, 0);
  const std::vector<int> listed = ListedBlocks(kListKindBlocks);
  std::vector<std::vector<int>> before;
  for (int block : listed) before.push_back(units::ListWordsOf(units::ReadBlockWords(block)));
  if (model::SeparateBlockGroups(kListKindBlocks, byCourse ? model::kSeparateByCourse : model::kSeparateByLevel, listed) <= 0) return;
  BlockChangeScope scope;
  for (std::size_t i = 0; i < listed.size(); ++i) {
    if (units::ListWordsOf(units::ReadBlockWords(listed[i])) != before[i]) scope.Changed(listed[i]);
  }
  RefreshBlockList();
}

}  // namespace blocks
