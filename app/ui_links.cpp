/*
 * Gives the element lists and hover tips their access to the model, the timetable file and the
 * notes editor. LinkUiServices fills the two link tables; some entries pass straight to a model or
 * files function, others go to the helpers here that split row texts, keep a kind's order, search
 * a block or toggle the editor. Kinds run from 0 to 3: subjects, groups, rooms and teachers.
 * RestoreKindOrder depends on an earlier SaveKindOrder for the same kind.
 */
#include "app/ui_links.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "services/byte_fields.h"
#include "ui/hover_tip_texts.h"
#include "ui/element_list.h"
#include "ui/element_list_links.h"
#include "services/shell_state.h"
#include "app/main_window.h"
#include "ui/hover_tips.h"
#include "files/settings_file.h"
#include "files/timetable_state.h"
#include "model/records/element_texts.h"
#include "model/records/elements.h"
#include "model/lists/entry_lists.h"
#include "model/lists/entry_walk.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "model/relations/multiple_rooms_marking.h"
#include "model/records/parameter_block.h"
#include "model/undo/undo.h"
#include "platform/window.h"

namespace app {
namespace {

constexpr std::size_t kLevelTextLength = 5;

// Splits the formatted text into its last five characters, the level column, and the part before
// them without trailing blanks. A ten-character text of AB, five blanks and 3.5 gives AB and a
// level of two blanks and 3.5. A text under five characters comes back whole with a blank level.
ui::ElementRowParts RowParts(int kind, int element, bool names) {
  // Room for 40 characters and the terminator.
  std::array<char, 41> text{};
  if (names) {
    model::FormatNameLevel(kind, element, text.data());
  } else {
    model::FormatCodeLevel(kind, element, text.data());
  }
  std::string all(text.data());
  if (all.size() < kLevelTextLength) return {all, std::string(kLevelTextLength, ' ')};
  std::string first = all.substr(0, all.size() - kLevelTextLength);
  // If the part is all blanks, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
  // string is erased.
  first.erase(first.find_last_not_of(' ') + 1);
  return {first, all.substr(all.size() - kLevelTextLength)};
}

// The kind's sort keys, hand-order and descending bytes and the order of
// its elements, kept around the chooser whose sorting may reorder the kind.
struct KindOrderCopy {
  std::array<std::uint8_t, 8> sortKeys{};
  std::uint8_t handOrder = 0;
  std::uint8_t descending = 0;
  // Indexed by element, not by position in the list.
  std::vector<int> orderWords;
};

// One copy per kind, so a second save of the same kind replaces the first. The mask keeps the
// index in range: 5 is taken as 1.
KindOrderCopy& SavedOrder(int kind) {
  static std::array<KindOrderCopy, 4> copies;
  return copies[static_cast<std::size_t>(kind & 3)];
}

void SaveKindOrder(int kind) {
  kind &= 3;
  auto& header = model::Model().header;
  KindOrderCopy& copy = SavedOrder(kind);
  // Each kind has eight key bytes in a row, so those of kind 2 start 16 bytes after the offset.
  std::copy_n(&header[model::kSortKeysOffset + 8 * kind], 8, copy.sortKeys.begin());
  copy.handOrder = header[model::kHandOrderOffset + kind];
  copy.descending = header[model::kSortDescendingOffset + kind];
  // The copy outlives the call, so the words of an earlier save must go before new ones are added.
  copy.orderWords.clear();
  for (int e = 0; e < model::ElementCountOfKind(kind); ++e) {
    copy.orderWords.push_back(model::OrderWord(model::ElementRecordAt(kind, e)));
  }
}

void RestoreKindOrder(int kind) {
  kind &= 3;
  auto& header = model::Model().header;
  // A copy that was not filled before would write zeros over the sort keys and both order bytes.
  const KindOrderCopy& copy = SavedOrder(kind);
  std::copy(copy.sortKeys.begin(), copy.sortKeys.end(), &header[model::kSortKeysOffset + 8 * kind]);
  header[model::kHandOrderOffset + kind] = copy.handOrder;
  header[model::kSortDescendingOffset + kind] = copy.descending;
  // The element count may have changed since the save. With 10 saved words and 12 elements, the
  // first ten are restored and the last two keep theirs; with fewer elements, the surplus words
  // are ignored.
  const int count = std::min<int>(model::ElementCountOfKind(kind), static_cast<int>(copy.orderWords.size()));
  for (int e = 0; e < count; ++e) model::SetOrderWord(model::ElementRecordAt(kind, e), copy.orderWords[e]);
}

// True when an entry of the block names the element in the kind's place.
bool BlockHasElement(int block, int kind, int element) {
  if (!model::IsValidBlock(block)) return false;
  const std::uint8_t* record = model::BlockRecordAt(block);
  const std::uint8_t* end = model::ListTableEnd(record);
  // The walk starts after the record's first word and ends at the end mark, or as soon as an
  // entry's fixed words no longer fit before the end of the table.
  for (const std::uint8_t* e = record + model::kWordBytes;
       model::BoundedWord(e, end) != model::kEndWord && model::CanRead(e, end, model::kEntryFixedWords);
       e = model::SkipEntry(e, end)) {
    if ((kind == 0 && model::EntrySubject(e) == element) || (kind == 2 && model::EntryRoom(e) == element) ||
        (kind == 3 && model::EntryTeacher(e) == element)) {
      return true;
    }
    // An entry can name several groups, so they are a list with its own end mark. The kind test in
    // the loop condition skips it for the other kinds.
    for (const std::uint8_t* g = model::EntryGroups(e); kind == 1 && model::BoundedWord(g, end) != model::kEndWord;
         g += model::kWordBytes) {
      if (services::ReadU16(g) == element) return true;
    }
  }
  return false;
}

void ToggleNotesEditor() {
  const platform::WindowHandle editor = services::ShellState().notesEditor;
  if (editor == platform::kNoWindow) return;
  // Either the flag bit or a visible window counts as open. Closing goes through the close
  // message, so the editor's own handling of it runs.
  if ((services::ShellState().viewFlags & 1) != 0 || platform::WindowVisible(editor)) {
    SendCloseMessage(editor);
  } else {
    platform::ShowWindowAs(editor, platform::ShowMode::Show);
    platform::GiveFocus(editor);
  }
}

void LinkElementLists() {
  auto& links = ui::ElementLinks();
  links.count = model::ElementCountOfKind;
  links.elementAt = model::ElementAtOrderPosition;
  links.rowParts = RowParts;
  links.describe = ui::ElementDescription;
  links.positionOf = model::OrderPositionOf;
  links.describeShort = [](int kind, int element) {
    std::array<char, 200> text{};
    // The model function takes the element before the kind, the reverse of the link.
    model::DescribeElementShort(element, kind, text.data());
    return std::string(text.data());
  };
  links.saveKindOrder = SaveKindOrder;
  links.restoreKindOrder = RestoreKindOrder;
  links.blockHasElement = BlockHasElement;
  links.toggleNotesEditor = ToggleNotesEditor;
  links.storeListFont = [](std::span<const std::uint8_t> record) {
    auto& stored = files::TimetableFile().header.screenFont;
    // Copies no more than the smaller of the two sizes: a longer record is cut, a shorter one
    // leaves the remaining stored bytes as they were.
    std::copy_n(record.begin(), std::min(record.size(), stored.size()), stored.begin());
  };
  links.level = [](int kind, int element) {
    return model::Level(model::ElementRecordAt(kind, element));
  };
  links.kindOrderByte = [](int kind) { return model::Model().header[model::kHandOrderOffset + (kind & 3)]; };
  links.elementMark = [](int element) {
    // An element outside the mark array reads as unmarked instead of going past its ends.
    return element >= 0 && element < model::kElementMarkArraySize ? model::ElementMarkArray()[element] : 0;
  };
  // The span looks directly into the timetable header, so what the list code writes through it
  // changes the stored layouts.
  links.layoutTable = [] { return std::span<std::uint8_t>(files::TimetableFile().header.listLayouts); };
  // The flags are added to those already set, so other pending changes stay marked.
  links.environmentModified = [] { model::Model().modifiedFlags |= model::kEnvironmentEditFlags; };
  links.readSettings = files::ReadSettings;
  links.writeSettings = files::WriteSettings;
  links.dayCount = model::DayCount;
  links.periodsPerDay = model::PeriodsPerDay;
  links.afternoonStart = [] { return model::ParameterWord(model::kFirstAfternoonOffset); };
  links.periodLabel = [](int side, int period) {
    // Periods count from 0; one outside the table gets a blank label. Side 0 reads the first label
    // table, any other side the second.
    if (period < 0 || period >= model::kMaxPeriods) return ' ';
    const int offset = side == 0 ? model::kPeriodLabelOffset : model::kPeriodLabel2Offset;
    return static_cast<char>(model::Parameters()[offset + period]);
  };
}

}  // namespace

void LinkUiServices() {
  LinkElementLists();
  auto& tips = ui::HoverTips();
  tips.infoText = ui::InfoTipText;
  tips.unitCommonText = ui::UnitCommonTipText;
  tips.blockCommonDaysText = ui::BlockCommonDaysTipText;
}

}  // namespace app
