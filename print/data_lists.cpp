// The printed data list of one kind: the columns the user picks in order in
// "EligeImpresionDatos" (number, abbreviation with level, name, and the
// tutors of a group, the tutored groups of a teacher or the weekly format of
// a subject), one line per chosen element, with a line more for each further
// tutor or tutored group.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "print/list_printer.h"
#include "print/output_texts.h"
#include "print/print.h"
#include "print/print_state.h"
#include "print/title_step.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/print_service.h"
#include "services/shell_state.h"
#include "ui/element_list.h"
#include "ui/element_selection.h"
#include "ui/owner_draw.h"

namespace print {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kDataListCommand = 1021;
constexpr int kDataListReportKind = 16;
// The same report in the form the title step takes, 1 << 16; SetUpListPrinter takes the plain
// number.
constexpr int kDataListReportBit = 1 << kDataListReportKind;
constexpr int kColumnList = 99;
constexpr int kDataListHelpContext = 31017;
constexpr int kStrNoListData = 319;
constexpr int kStrListPrintOf = 804;     // "Impresión de "
constexpr int kStrListKindPlural = 529;  // "Asignaturas" ...
constexpr int kStrFirstListTitle = 807;  // "Listado de asignaturas" ...
// Column n has the text 12940 + n; a subject's column 3 takes the separate format text instead.
constexpr int kStrFirstColumn = 12940;   // "  Número  " ... "  Tutor  "
constexpr int kStrFormatColumn = 12944;  // "  Formato  "
constexpr int kStrListYes = 16950;

// Columns of the list and their advances in characters.
constexpr int kListNumberColumn = 0;
constexpr int kAbbreviationColumn = 1;
constexpr int kListNameColumn = 2;
constexpr int kRelationColumn = 3;  // tutors, or the subjects' format
constexpr int kMaxListColumns = 4;
// Each advance is the drawn box and a gap: 7 for the 4 characters of a number, 15 for an
// abbreviation whose level box ends at 7 + 7 = 14, and 38 for the 37 of a name or relation.
constexpr std::array<int, kMaxListColumns> kListAdvance = {7, 15, 38, 38};
constexpr int kFormatAdvance = 19;
constexpr int kListNumberChars = 4;
constexpr int kAbbreviationBox = 6;
constexpr int kListLevelOffset = 7;
constexpr int kListLevelBox = 7;
constexpr int kListNameBox = 37;
constexpr int kListCodeChars = 5;

// The columns chosen, in the order the user picked them.
struct DataListColumns {
  int count = 0;
  // Only the first count slots hold; the later ones may keep old values, so every search stops at
  // count.
  std::array<int, kMaxListColumns> columns{};
};

struct DataListRun {
  int kind = 0;
  DataListColumns chosen;
};

// Shared by the dialog and the page drawing: the dialog procedure receives nothing but a message,
// so the kind and the choice have to be found here.
DataListRun& ListRun() {
  static DataListRun run;
  return run;
}

// Rooms have no relation column. As that column is the last one, its number 3 is also the count of
// the columns before it.
int ColumnCountOfKind(int kind) { return kind == model::kRooms ? kRelationColumn : kMaxListColumns; }

int ColumnTextId(int kind, int column) {
  return column == kRelationColumn && kind == model::kSubjects ? kStrFormatColumn : kStrFirstColumn + column;
}

int ColumnAdvance(int kind, int column) {
  return column == kRelationColumn && kind == model::kSubjects ? kFormatAdvance : kListAdvance[static_cast<std::size_t>(column)];
}

// Gives the place in the printed order, from 0, or -1 for a column that is not chosen.
int ChosenIndex(int column) {
  const DataListColumns& c = ListRun().chosen;
  const auto end = c.columns.begin() + c.count;
  const auto at = std::find(c.columns.begin(), end, column);
  return at == end ? -1 : static_cast<int>(at - c.columns.begin());
}

// ---- The dialog.

// The row's text: its order number in place of the first character while
// it is chosen.
std::string ColumnRowText(int kind, int column) {
  std::string text = services::LoadResString(ColumnTextId(kind, column));
  const int index = ChosenIndex(column);
  // "  Número  " chosen first becomes "1 Número  ". One digit is enough, since at most four
  // columns can be chosen.
  if (index >= 0 && !text.empty()) text[0] = static_cast<char>('1' + index);
  return text;
}

// Brings the chosen columns in step with the rows' selection: a newly
// selected row goes last, an unselected one leaves and the later ones move
// up; the rows show their order.
void FollowColumnSelection(WindowHandle dialog) {
  const WindowHandle list = platform::DialogItem(dialog, kColumnList);
  DataListColumns& c = ListRun().chosen;
  // Row numbers serve as column numbers, because the rows are added in column order from 0.
  // Comparing the whole selection with the stored order means the changed row need not be known;
  // rows newly selected together join from top to bottom.
  for (int row = 0; row < platform::ListCount(list); ++row) {
    const int index = ChosenIndex(row);
    const bool selected = platform::ListSelected(list, row);
    if (selected && index < 0 && c.count < kMaxListColumns) {
      c.columns[static_cast<std::size_t>(c.count++)] = row;
    } else if (!selected && index >= 0) {
      // From {2, 0, 3}, unselecting row 0 finds index 1, moves the 3 down and leaves {2, 3}.
      std::copy(c.columns.begin() + index + 1, c.columns.begin() + c.count, c.columns.begin() + index);
      --c.count;
    }
  }
  // Replacing the rows below disturbs the caret and the selection, so the caret is read before and
  // each row's selection is put back after its insertion.
  const int caret = platform::ListCaret(list);
  // Every row is rewritten, not just the changed one, as one column leaving can renumber the
  // others.
  for (int row = 0; row < platform::ListCount(list); ++row) {
    const bool selected = platform::ListSelected(list, row);
    platform::ListDeleteItem(list, row);
    platform::ListInsertItem(list, row, ColumnRowText(ListRun().kind, row));
    platform::SetListSelected(list, row, selected);
  }
  platform::SetListCaret(list, caret);
  // Button 1 needs at least one column, so accepting gives RunDataList a result above 0.
  platform::EnableItem(dialog, 1, c.count > 0);
}

std::intptr_t OnCreateDataListColumns(WindowHandle dialog) {
  services::CentreDialog(dialog);
  const int kind = ListRun().kind;
  platform::SetDialogCaption(dialog, services::LoadResString(kStrListPrintOf) + services::LoadResString(kStrListKindPlural + kind));
  const WindowHandle list = platform::DialogItem(dialog, kColumnList);
  for (int column = 0; column < ColumnCountOfKind(kind); ++column) platform::ListAddItem(list, ColumnRowText(kind, column));
  // Nothing is chosen yet: RunDataList empties the choice before opening the dialog.
  platform::EnableItem(dialog, 1, false);
  services::ShellState().helpContextId = kDataListHelpContext;
  return 1;
}

std::intptr_t OnCommandDataListColumns(WindowHandle dialog, const Message& m) {
  switch (m.commandId) {
    case kColumnList:
      if (m.notifyCode == platform::notify::kListSelChange || m.notifyCode == platform::notify::kListDoubleClick) {
        FollowColumnSelection(dialog);
      }
      return 1;
    case 1: platform::EndDialog(dialog, ListRun().chosen.count); return 1;
    case 2:
      // Cancelling also drops the columns picked so far, so the shared run agrees with the result
      // 0.
      ListRun().chosen.count = 0;
      platform::EndDialog(dialog, 0);
      return 1;
    case services::kHelpCommand: services::ShowContextHelp(dialog); return 1;
    default: return 0;
  }
}

std::intptr_t EligeImpresionDatosDlgProc(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateDataListColumns(m.window);
    case platform::Msg::Command: return OnCommandDataListColumns(m.window, m);
    case platform::Msg::MeasureItem:
      // A quarter more than the text height: 16 gives rows of 20.
      if (m.measureItem != nullptr) m.measureItem->height = ui::ElementLists().textHeight * 5 / 4;
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) ui::DrawListItem(*m.drawItem, ui::kRowOnePiece, ui::kColourBySelection);
      return 1;
    default: return 0;
  }
}

// ---- The pages.

std::string TrimmedListText(std::string text) {
  // For a text of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole text
  // is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The lines of the relation column of an element, one per line it takes.
std::vector<std::string> GroupTutorLines(int group) {
  std::vector<std::string> lines;
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  int tutor = model::NextTutorOfGroup(group, -1);
  // A group can be marked as having a tutor without saying which teacher; it then gets the plain
  // "yes" text instead of a name.
  if (tutor == model::kTutorWithoutTeacher) lines.push_back(services::LoadResString(kStrListYes));
  // Each call continues from the tutor just listed, starting with -1, and the first value outside
  // the teachers ends the walk. The co-tutors follow in the same way, below the tutors.
  for (; tutor >= 0 && tutor < teachers; tutor = model::NextTutorOfGroup(group, tutor)) {
    lines.push_back(platform::Utf8From1252(TrimmedListText(GetElementNameCut(model::kTeachers, tutor, kMaxNameLength))));
  }
  for (int co = model::NextCoTutorOfGroup(group, -1); co >= 0 && co < teachers; co = model::NextCoTutorOfGroup(group, co)) {
    lines.push_back(platform::Utf8From1252(TrimmedListText(GetElementNameCut(model::kTeachers, co, kMaxNameLength))));
  }
  return lines;
}

std::vector<std::string> TeacherGroupLines(int teacher) {
  std::vector<std::string> lines;
  const int groups = model::ElementCountOfKind(model::kGroups);
  const int tutored = model::TeacherTutorGroup(model::ElementRecordAt(model::kTeachers, teacher));
  // The range test keeps out values that are no group, among them the mark for a tutor without a
  // group handled below.
  if (tutored < groups) lines.push_back(platform::Utf8From1252(TrimmedListText(GetElementNameCut(model::kGroups, tutored, kMaxNameLength))));
  // The result counts groups from 1, with 0 for none: a 3 names group 2, and the search goes on
  // from 2.
  for (int g = model::NextCoTutorGroupOf(-1, teacher); g > 0 && g <= groups; g = model::NextCoTutorGroupOf(g - 1, teacher)) {
    lines.push_back(platform::Utf8From1252(TrimmedListText(GetElementNameCut(model::kGroups, g - 1, kMaxNameLength))));
  }
  // The "yes" text stands in only when neither a tutored nor a co-tutored group gave a line.
  if (lines.empty() && tutored == model::kTutorWithoutGroup) lines.push_back(services::LoadResString(kStrListYes));
  return lines;
}

// Subjects get no lines here because their format is a single field, drawn directly by
// DrawDataListLine.
std::vector<std::string> RelationLines(int kind, int element) {
  if (kind == model::kGroups) return GroupTutorLines(element);
  if (kind == model::kTeachers) return TeacherGroupLines(element);
  return {};
}

// Kept from one page to the next, so that an element with many relation lines can be split between
// pages and continue where it stopped.
struct DataListCursor {
  int position = 0;  // display position of the element being printed
  int relation = 0;  // its next relation line; 0 on its first line
};

void DrawListText(const std::string& utf8, int x, int chars, int kind, unsigned align) {
  services::PrintJob& job = services::PrintEngine();
  const int y = job.headerHeight + job.linePosition;
  job.colourKind = kind;
  job.fontCategory = kind + 1;
  services::DrawPrintText(utf8, {x, y, x + chars * job.charWidth, y + job.lineHeight},
                          align | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix);
}

// One line of the element: its fields on its first line, the relation line
// of the cursor. Returns whether more relation lines follow.
bool DrawDataListLine(int element, int relation, const std::vector<std::string>& relations) {
  const services::PrintJob& job = services::PrintEngine();
  const int kind = ListRun().kind;
  int x = job.leftMargin;
  for (int i = 0; i < ListRun().chosen.count; ++i) {
    const int column = ListRun().chosen.columns[static_cast<std::size_t>(i)];
    // Further lines of an element show just the relation; the other columns stay blank but still
    // advance x, so the relation remains under its heading line.
    const bool first = relation == 0;
    if (column == kListNumberColumn && first) {
      // Display positions start at 0, the printed numbers at 1.
      DrawListText(std::to_string(model::OrderPositionOf(kind, element) + 1), x, kListNumberChars, kind, platform::kTextRight);
    } else if (column == kAbbreviationColumn && first) {
      char text[13];
      model::FormatCodeLevel(kind, element, text);
      // The first 5 characters are the abbreviation and the next 5 the level; they are drawn
      // apart, the level 7 characters to the right, so levels line up whatever the abbreviation's
      // width.
      const std::string code(text, text + 12);
      DrawListText(platform::Utf8From1252(TrimmedListText(code.substr(0, kListCodeChars))), x, kAbbreviationBox, kind, platform::kTextLeft);
      DrawListText(platform::Utf8From1252(TrimmedListText(code.substr(kListCodeChars, kListCodeChars))), x + kListLevelOffset * job.charWidth,
                   kListLevelBox, kind, platform::kTextLeft);
    } else if (column == kListNameColumn && first) {
      DrawListText(platform::Utf8From1252(TrimmedListText(GetElementNameCut(kind, element, kMaxNameLength))), x, kListNameBox, kind,
                   platform::kTextLeft);
    } else if (column == kRelationColumn && kind == model::kSubjects && first) {
      char format[17];
      const int length = model::FormatSubjectFormatText(model::ElementRecordAt(kind, element), format);
      // The length is held to 0 to 16, which keeps the text inside the 17-character buffer
      // whatever is returned.
      DrawListText(std::string(format, static_cast<std::size_t>(std::clamp(length, 0, 16))), x, kFormatAdvance, kind,
                   platform::kTextLeft);
    } else if (column == kRelationColumn && relation < static_cast<int>(relations.size())) {
      // The names belong to the other kind, teachers for a group and groups for a teacher, so they
      // take that kind's colour and font.
      const int other = kind == model::kGroups ? model::kTeachers : model::kGroups;
      DrawListText(relations[static_cast<std::size_t>(relation)], x, kListNameBox, other, platform::kTextLeft);
    }
    x += ColumnAdvance(kind, column) * job.charWidth;
  }
  return relation + 1 < static_cast<int>(relations.size());
}

bool ListsRelations() {
  const DataListColumns& c = ListRun().chosen;
  // Subjects are left out since their column 3 is the format, not a relation. When the column is
  // not chosen the relations are not looked up, and each element takes one line.
  return ListRun().kind != model::kSubjects && std::find(c.columns.begin(), c.columns.begin() + c.count, kRelationColumn) !=
                                                c.columns.begin() + c.count;
}

// Fills the page from the cursor; the cursor then stands where the next page
// goes on. True when every element is done.
bool DrawDataListPage(DataListCursor& cursor) {
  services::PrintJob& job = services::PrintEngine();
  const int kind = ListRun().kind;
  const int count = model::ElementCountOfKind(kind);
  for (; cursor.position < count; ++cursor.position) {
    const int element = model::ElementAtOrderPosition(kind, cursor.position);
    // Elements not chosen take no line, but number their successors all the same, as the number
    // column shows the display position.
    if ((PrintMark(element) & kMarkOutput) == 0) continue;
    // Gathered anew when an element continues on the next page; cursor.relation then picks the
    // line to go on with.
    const std::vector<std::string> relations = ListsRelations() ? RelationLines(kind, element) : std::vector<std::string>{};
    for (;;) {
      job.linePosition += job.lineHeight;
      // Leaves before drawing and before moving the cursor, so the line that did not fit becomes
      // the first of the next page.
      if (job.linePosition >= job.bodyHeight) return false;
      const bool more = DrawDataListLine(element, cursor.relation, relations);
      if (!more) break;
      ++cursor.relation;
    }
    // Reset only once the element is complete; doing it on the way out for a full page would print
    // its first lines again.
    cursor.relation = 0;
  }
  return true;
}

// Every copy of the list, each numbering its pages from 1; a list of one
// page has no page number.
void PrintDataListPages(WindowHandle owner, int copies) {
  services::PrintJob& job = services::PrintEngine();
  if (!services::StartPrintJob(owner, job.documentName)) return;
  bool going = true;
  for (int copy = 0; going && copy < copies; ++copy) {
    job.pageCounter = 0;
    // A fresh cursor for each copy, so every copy starts with the first element.
    DataListCursor cursor;
    for (bool done = false; going && !done;) {
      going = job.page != nullptr || services::StartPrintPage(job.pageCounter == 0 ? 1 : 0);
      if (!going) break;
      const bool firstPage = job.pageCounter == 0;
      done = DrawDataListPage(cursor);
      // First page and done together mean that the whole list fitted on one page. The footer is
      // chosen after drawing because only then is it known whether more follows.
      going = services::EndPrintPage(firstPage && done ? 0 : services::kFooterNumbered) == 0;
    }
    // A preview shows a single copy, whatever number was asked for.
    if (job.preview != 0) break;
  }
  services::EndPrintJob(owner);
}

int FontCategoriesOfList(int kind) {
  int categories = 1 | (1 << (kind + 1));
  // Names of the other kind need their own font: a teacher list with groups has 1 + 16 + 4 = 21,
  // for bit 0, teachers and groups.
  if (ListsRelations()) categories |= kind == model::kTeachers ? 1 << (model::kGroups + 1) : 1 << (model::kTeachers + 1);
  return categories;
}

bool EnoughElementsToList(int kind) {
  // Rooms and teachers include one element that does not count as data, so a single teacher is not
  // enough to list while a single subject is.
  const int fictitious = kind == model::kRooms || kind == model::kTeachers ? 1 : 0;
  return model::ElementCountOfKind(kind) > fictitious;
}

void RunDataList(WindowHandle owner, int kind) {
  if (!EnoughElementsToList(kind)) {
    services::ShowErrorById(kStrNoListData);
    return;
  }
  // Must precede the dialog, which reads the kind from the run and expects no columns chosen.
  ListRun() = DataListRun{kind, {}};
  PrintState().elementKind = kind;
  if (services::RunDialogInModalLevel("EligeImpresionDatos", owner, EligeImpresionDatosDlgProc) <= 0) return;
  services::ShellState().dialogPurposeCode = 0;
  // Two text numbers packed into one value: 804 in the low 16 bits and 529 plus the kind above
  // them, together the same wording as the caption of the column dialog.
  if (ui::RunHazSelImpresion1(owner, ui::kOfferAll, kind, kStrListPrintOf | ((kStrListKindPlural + kind) << 16)) <= 0) return;
  const int copies = std::max(ui::ElementSelection().copies, 1);
  int requiredChars = 0;
  // Number, abbreviation and name need 7 + 15 + 38 = 60 characters, and the printer set-up is then
  // given 60 and 59.
  for (int i = 0; i < ListRun().chosen.count; ++i) requiredChars += ColumnAdvance(kind, ListRun().chosen.columns[static_cast<std::size_t>(i)]);
  if (RunTitleStep(owner, kStrFirstListTitle + kind, kDataListReportBit) == 0) return;
  if (!SetUpListPrinter(owner, kDataListReportKind, FontCategoriesOfList(kind), requiredChars, requiredChars - 1)) return;
  services::PrintEngine().documentName = services::LoadResString(kStrListKindPlural + kind);
  PrintDataListPages(owner, copies);
  // Reached only after a successful set-up; the earlier returns have no printer to release.
  services::ReleasePrinter();
}

}  // namespace

void PrintDataListCommand(WindowHandle owner, int kind) {
  int& command = services::ShellState().currentCommandId;
  command = kDataListCommand;
  RunDataList(owner, kind);
  // RunDataList returns early in several places; clearing the command here covers them all.
  command = 0;
}

}  // namespace print
