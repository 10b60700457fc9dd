// The printed lists of blocks and of units: each block or unit in cells of 6
// characters that flow left to right and wrap to the second cell of the next
// line. A block gives its number, its common days, the numbers of its second
// record and then, for each class, the subject, teacher, room and groups; a
// unit its number, its cell, its chain link and relations and then its
// classes.
#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/text1252.h"
#include "print/output_texts.h"
#include "print/cell_list_pages.h"
#include "print/list_printer.h"
#include "print/print.h"
#include "print/title_step.h"
#include "services/message_boxes.h"
#include "services/print_service.h"
#include "services/shell_state.h"

namespace print {
namespace {

constexpr int kBlockUnitListCommand = 1026;
constexpr int kListsReportKind = 0;
constexpr int kListsReportBit = 1 << kListsReportKind;
constexpr int kListsCategories = 31;
constexpr int kListsRequiredChars = 60;
constexpr int kListsFewestChars = 20;
constexpr int kStrNoBlocks = 320;
constexpr int kStrNoUnitsToList = 262;
constexpr int kStrBlockList = 811;  // "Listado de bloques"
constexpr int kStrUnitList = 812;   // "Listado de unidades"
constexpr int kStrBlocksDocument = 536;
constexpr int kStrUnitsDocument = 537;
constexpr int kListCellChars = 6;
constexpr int kListFieldChars = 5;
constexpr int kCommonDaysCodeOffset = 3;
constexpr int kLeaderMarkOffset = 4;
constexpr int kUnitBlockKind = 6;
constexpr int kAnyBlockKind = 4;

// The abbreviation is cut to 5 characters in a cell of 6, which leaves a gap before the next cell.
std::string ElementCellText(int kind, int element) {
  std::string text = GetElementAbbrevLevelCut(kind, element, kListFieldChars);
  TrimTrailingBlanks(text);
  return text;
}

// The classes of a block or unit, field by field, with the carry rules and
// the choice of the related element.
class ClassCellWriter {
 public:
  // Keeps references to both arguments, so they must outlive the writer. The carried teacher and
  // rooms start at 0 in each writer, and BlockCells and UnitCells make a new one per record, so
  // nothing carries from one block or unit to the next.
  ClassCellWriter(const BlockUnitListOptions& options, std::vector<ListCell>& cells) : options_(options), cells_(cells) {}

  // The entries from the first, read no further than the end of their table.
  void Write(model::ConstWords entry) {
    end_ = model::ListTableEnd(entry);
    while (entry != nullptr && model::CanRead(entry, end_, model::kEntryFixedWords + 1) &&
           model::WordAt(entry, 0) != model::kEndWord) {
      WriteClass(entry);
      entry = model::SkipEntry(entry, end_);
    }
  }

 private:
  bool Related(int kind, int element) const { return options_.relatedKind == kind && options_.relatedElement == element; }

  // The option alone is not enough: without a related element there is nothing to compare with,
  // and every class is written.
  bool Filtering() const { return (options_.bits & kListOnlyRelated) != 0 && options_.relatedKind >= 0; }

  void WriteClass(model::ConstWords entry) {
    int teacher = model::EntryTeacher(entry);
    int room = model::EntryRoom(entry);
    // A class without a teacher takes the last one seen, and that teacher's room only if it has
    // none itself. After teacher 7 in room 12, an entry with teacher 0 and room 0 prints 7 and 12,
    // while one with room 15 keeps 15.
    if ((options_.bits & kListTakePreviousTeacher) != 0 && teacher == 0 && lastTeacher_ > 0) {
      teacher = lastTeacher_;
      if (room == 0) room = lastTeacherRoom_;
    }
    // The room carries over until a class with groups has used it. If A has room 12 and no groups,
    // and B has groups but no room, B prints 12; the group loop below then resets it, so a
    // following C without a room gets 0 from here.
    if ((options_.bits & kListRoomForSeveral) != 0) {
      if (room == 0) room = rememberedRoom_;
      rememberedRoom_ = room;
    }
    const int subject = model::EntrySubject(entry);
    const bool byGroup = options_.relatedKind == model::kGroups;
    bool matches = !Filtering();
    // A class can have several groups, so one match among them is enough. The other kinds have a
    // single field to compare.
    if (Filtering() && byGroup) {
      for (model::ConstWords g = model::EntryGroups(entry); model::BoundedWord(g, end_) != model::kEndWord; g += model::kWordBytes) {
        matches = matches || Related(model::kGroups, model::WordAt(g, 0));
      }
    } else if (Filtering()) {
      // Teacher and room are compared after the carrying above, so a class also matches through a
      // teacher or room it took over.
      const int field = options_.relatedKind == model::kSubjects ? subject : options_.relatedKind == model::kTeachers ? teacher : room;
      matches = field == options_.relatedElement;
    }
    if (matches) {
      Add(model::kSubjects, subject);
      Add(model::kTeachers, teacher);
      if (!options_.roomsHidden) Add(model::kRooms, room);
    }
    // Done for classes that the filter leaves out as well, since a later class may take its
    // teacher from them.
    if (teacher != 0) {
      lastTeacher_ = teacher;
      lastTeacherRoom_ = room;
    }
    for (model::ConstWords g = model::EntryGroups(entry); model::BoundedWord(g, end_) != model::kEndWord; g += model::kWordBytes) {
      rememberedRoom_ = 0;
      const int group = model::WordAt(g, 0);
      // When filtering by group, only the related group gets a cell; under other filters a
      // matching class lists all its groups. The loop runs even without a match because it also
      // resets the remembered room.
      if (matches && (!Filtering() || !byGroup || Related(model::kGroups, group))) Add(model::kGroups, group);
    }
  }

  void Add(int kind, int element) { cells_.push_back({ElementCellText(kind, element), kind, {}, 0}); }

  const BlockUnitListOptions& options_;
  std::vector<ListCell>& cells_;
  int lastTeacher_ = 0;
  int lastTeacherRoom_ = 0;
  int rememberedRoom_ = 0;
  const std::uint8_t* end_ = nullptr;
};

}  // namespace

// Builds the cells in printing order. An invalid block gives no cells, and DrawCellListPage then
// spends no line on it. The kind -1 marks plain numbers, for which DrawListCell chooses no element
// colour or font.
std::vector<ListCell> BlockCells(int block, const BlockUnitListOptions& options) {
  std::vector<ListCell> cells;
  if (model::IsValidBlock(block) == 0) return cells;
  if ((options.bits & kListNoNumber) == 0) cells.push_back({std::to_string(block), -1, {}, 0});
  const int header = model::WordAt(model::BlockRecordAt(block), 0);
  if ((options.bits & kListNoCell) == 0) {
    char letters[2];
    model::BlockIncompatibilityLetters(header, letters);
    // The length is given because the two letters have no terminating null. Two blanks become an
    // empty text, so DrawListCell skips the second drawing.
    std::string code(letters, 2);
    if (code == "  ") code.clear();
    cells.push_back({std::to_string(model::BlockCommonDays(header)), -1, code, kCommonDaysCodeOffset});
  }
  const int seconds = model::GetBlockSecondRecordCount(block);
  if (!options.relationsHidden) {
    const model::ConstWords record = model::BlockSecondRecordAt(block);
    const std::uint8_t* end = model::ListTableEnd(record);
    // The numbers start at word 1, so reading word i needs i + 1 readable words: the third number
    // needs 4. The loop ends early if the table is shorter than the count says.
    for (int i = 1; i <= seconds && model::CanRead(record, end, i + 1); ++i) {
      cells.push_back({std::to_string(model::WordAt(record, i)), -1, {}, 0});
    }
  }
  ClassCellWriter(options, cells).Write(model::EntriesOfUnitOrBlock(block, kAnyBlockKind));
  return cells;
}

std::vector<ListCell> UnitCells(int unit, const BlockUnitListOptions& options) {
  std::vector<ListCell> cells;
  if (model::IsValidUnit(unit) == 0) return cells;
  if ((options.bits & kListNoNumber) == 0) cells.push_back({std::to_string(unit), -1, {}, 0});
  if ((options.bits & kListNoCell) == 0) {
    const int placement = model::GetUnitPlacementWord(unit);
    const bool placed = model::IsPlacedHeader(placement);
    // Day and period count from 0 in the placement and from 1 in print. Day 2, period 4 prints as
    // "3 5", and an unplaced unit as "0 0".
    const int day = placed ? model::DayOfPlacement(model::PlacementOfHeader(placement)) + 1 : 0;
    const int period = placed ? model::PeriodOfPlacement(model::PlacementOfHeader(placement)) + 1 : 0;
    cells.push_back({std::to_string(day) + " " + std::to_string(period), -1, {}, 0});
  }
  if (!options.relationsHidden) {
    const int link = model::GetUnitChainLink(unit);
    // The low 15 bits name the linked unit. A unit linked to itself prints 0: for unit 12, a link
    // of 12 gives 0 and a link of 15 gives 15. The mark is tested on the whole word and adds a "U"
    // in the same cell.
    const int next = link & 0x7FFF;
    cells.push_back({std::to_string(next == unit ? 0 : next), -1, (link & model::kLastMark) != 0 ? "U" : "", kLeaderMarkOffset});
    const model::ConstWords words = model::GetUnitRelationWords(unit);
    const std::uint8_t* end = model::ListTableEnd(words);
    for (int i = 1; i <= model::CountUnitRelations(unit) && model::CanRead(words, end, i + 1); ++i) {
      cells.push_back({std::to_string(model::WordAt(words, i) & ~model::kSplitRelation & 0xFFFF), -1, {}, 0});
    }
  }
  ClassCellWriter(options, cells).Write(model::EntriesOfUnitOrBlock(unit, kUnitBlockKind));
  return cells;
}

namespace {

// Draws at the job's current line and leaves moving down to DrawCellListPage. The second text goes
// into the same cell, shifted by its offset: with offset 4 it starts four character widths in.
void DrawListCell(const ListCell& cell, int column) {
  services::PrintJob& job = services::PrintEngine();
  const int x = job.leftMargin + column * kListCellChars * job.charWidth;
  const int y = job.headerHeight + job.linePosition;
  const unsigned format = platform::kTextLeft | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;
  // The font categories of elements lie one above their kinds, so kind 2 uses category 3.
  if (cell.kind >= 0) {
    job.colourKind = cell.kind;
    job.fontCategory = cell.kind + 1;
  }
  services::DrawPrintText(platform::Utf8From1252(cell.text), {x, y, x + kListCellChars * job.charWidth, y + job.lineHeight}, format);
  if (cell.second.empty()) return;
  const int x2 = x + cell.secondOffset * job.charWidth;
  services::DrawPrintText(platform::Utf8From1252(cell.second), {x2, y, x2 + kListCellChars * job.charWidth, y + job.lineHeight},
                          format);
}

}  // namespace

// Draws from the cursor until the page is full (false) or the records run out (true). The cursor
// stays at the first cell not yet drawn, so the next call must get the same cursor, records and
// options to continue there.
bool DrawCellListPage(CellListCursor& cursor, const std::vector<int>& records, CellsOf cellsOf,
                      const BlockUnitListOptions& options) {
  services::PrintJob& job = services::PrintEngine();
  // Wrapped lines begin at column 1, so a line needs at least two columns to hold a cell. With 60
  // characters there are 10: the first line of a record fills columns 0 to 9, later ones 1 to 9.
  const int cellsPerLine = std::max(job.charsPerLine / kListCellChars, 2);
  // A record continued from the previous page starts indented like any wrapped line.
  int column = cursor.cell > 0 ? 1 : 0;
  for (; cursor.position < records.size(); ++cursor.position) {
    const std::vector<ListCell> cells = cellsOf(records[cursor.position], options);
    for (; cursor.cell < cells.size(); ++cursor.cell) {
      if (column >= cellsPerLine) {
        job.linePosition += job.lineHeight;
        column = 1;
      }
      // Tested before drawing and before the cursor advances, so the cell that no longer fits is
      // the first on the next page.
      if (job.linePosition >= job.bodyHeight) return false;
      DrawListCell(cells[cursor.cell], column++);
    }
    cursor.cell = 0;
    // A record without cells leaves the column at 0 and takes up no line.
    if (column > 0) job.linePosition += job.lineHeight;
    column = 0;
  }
  return true;
}

namespace {

void PrintCellListPages(platform::WindowHandle owner, const std::vector<int>& records, CellsOf cellsOf,
                        const BlockUnitListOptions& options) {
  services::PrintJob& job = services::PrintEngine();
  if (!services::StartPrintJob(owner, job.documentName)) return;
  CellListCursor cursor;
  for (bool done = false; !done;) {
    // A page is started only when none is open. Leaving the loop here or after a failed page end
    // still reaches EndPrintJob, which is skipped only when the job did not start.
    if (job.page == nullptr && !services::StartPrintPage(0)) break;
    done = DrawCellListPage(cursor, records, cellsOf, options);
    if (services::EndPrintPage(services::kFooterNumbered) != 0) break;
  }
  services::EndPrintJob(owner);
}

// Takes the steps in order: title, printer set-up, pages, release. A title step answering 0 or a
// failed set-up ends it without printing, and the printer is released only after a successful
// set-up.
void PrintCellList(platform::WindowHandle owner, int titleId, int documentId, const std::vector<int>& records, CellsOf cellsOf,
                   const BlockUnitListOptions& options) {
  int& command = services::ShellState().currentCommandId;
  // The list's command is current only during this call; every path ends at the reset to 0.
  command = kBlockUnitListCommand;
  services::PrintEngine().requestFlags = 0;
  if (RunTitleStep(owner, titleId, kListsReportBit) != 0 &&
      SetUpListPrinter(owner, kListsReportKind, kListsCategories, kListsRequiredChars, kListsFewestChars)) {
    services::PrintEngine().documentName = services::LoadResString(documentId);
    PrintCellListPages(owner, records, cellsOf, options);
    services::ReleasePrinter();
  }
  command = 0;
}

}  // namespace

// An empty list is refused before the title step, so the user is not asked for a title in vain.
void PrintBlockListCommand(platform::WindowHandle owner, const std::vector<int>& blocks, const BlockUnitListOptions& options) {
  if (blocks.empty()) {
    services::ShowErrorById(kStrNoBlocks);
    return;
  }
  PrintCellList(owner, kStrBlockList, kStrBlocksDocument, blocks, BlockCells, options);
}

void PrintUnitListCommand(platform::WindowHandle owner, const std::vector<int>& units, const BlockUnitListOptions& options) {
  // An empty list is refused as well: it would start and end a job without pages.
  if (model::UnitCount() <= 0 || units.empty()) {
    services::ShowErrorById(kStrNoUnitsToList);
    return;
  }
  PrintCellList(owner, kStrUnitList, kStrUnitsDocument, units, UnitCells, options);
}

}  // namespace print
