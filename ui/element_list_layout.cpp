// The list layout table and the list font with its measures.
#include <algorithm>
#include <span>

#include "files/files.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/choosers.h"
#include "services/byte_fields.h"
#include "services/modal_state.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/element_list.h"
#include "ui/notes_editor.h"

namespace ui {
namespace {

// Each list takes two 16-bit words, column width and then row word, so 200 lists fill 800 bytes.
// The assertion ties this to the size of the file header's field.
constexpr int kLayoutBytes = 4 * kListLayoutCount;
static_assert(files::kListLayoutSize == kLayoutBytes);
constexpr int kFontHelpTopic = 1019;
constexpr int kSmallestPoints = 2;
constexpr int kFileListColumnWidth = 252;   // preferences words of the file manager's list
constexpr int kFileListRowHeight = 254;
constexpr int kLargestPoints = 9;

// The table travels with the open timetable.
std::span<std::uint8_t> LayoutTable() { return files::TimetableFile().header.listLayouts; }

// An id outside 0..199 reads as zero. Field 0 is the width and field 1 the row word: for list 37
// they start at bytes 148 and 150.
int Word(int listId, int field) {
  if (listId < 0 || listId >= kListLayoutCount) return 0;
  const std::span<std::uint8_t> t = LayoutTable();
  const std::size_t at = 4 * static_cast<std::size_t>(listId) + 2 * static_cast<std::size_t>(field);
  return services::ReadU16(&t[at]);
}

void SetWord(int listId, int field, int value) {
  if (listId < 0 || listId >= kListLayoutCount) return;
  const std::span<std::uint8_t> t = LayoutTable();
  const std::size_t at = 4 * static_cast<std::size_t>(listId) + 2 * static_cast<std::size_t>(field);
  services::WriteU16(&t[at], value);
}

}  // namespace

// One state, built at the first call and shared by all dialogs, so a dialog's context replaces
// that of the one before.
ElementListState& ElementLists() {
  static ElementListState state;
  return state;
}

int ListColumnWidth(int listId) { return Word(listId, 0); }
int ListRowWord(int listId) { return Word(listId, 1); }
int ListRowHeight(int listId) { return Word(listId, 1) & ~kNamesBit; }
bool ListShowsNames(int listId) { return (Word(listId, 1) & kNamesBit) != 0; }

// Stores the words as given. Keeping them within the bounds and marking the timetable modified is
// left to the callers, and an id outside the table is ignored.
void SetListLayout(int listId, int columnWidth, int rowWord) {
  SetWord(listId, 0, columnWidth);
  SetWord(listId, 1, rowWord);
}

// Multiplying before halving keeps the half character: a width of 7 gives 31, not 28.
int MinListColumnWidth() { return ElementLists().charWidth * 9 / 2; }
int MaxListColumnWidth() { return ElementLists().charWidth * 40; }
int MinListRowHeight() { return ElementLists().textHeight; }
int MaxListRowHeight() { return 2 * ElementLists().textHeight; }

// Width and height are judged separately, and only the one out of bounds gets its default: 11
// characters or one and a half text heights. With measures of 8 and 16, a zero entry becomes 88 by
// 24. The names bit survives either way.
void ValidateListLayouts() {
  const int cw = ElementLists().charWidth;
  const int th = ElementLists().textHeight;
  for (int id = 0; id < kListLayoutCount; ++id) {
    int w = ListColumnWidth(id);
    int row = ListRowWord(id);
    if (w < MinListColumnWidth() || w > MaxListColumnWidth()) w = cw * 11;
    const int h = row & ~kNamesBit;
    if (h < MinListRowHeight() || h > MaxListRowHeight()) row = (row & kNamesBit) | (th * 3 / 2);
    SetListLayout(id, w, row);
  }
  // The file manager's list, measured in the main screen font.
  const int fixedWidth = std::max(services::ShellState().fonts.fixedCharWidth, 1);
  const int line = std::max(services::ShellState().fonts.fixedLineHeight, 1);
  services::pref::SetInt16(kFileListColumnWidth, std::clamp(services::pref::Int16(kFileListColumnWidth), 15 * fixedWidth, 40 * fixedWidth));
  // The height is read once, so both tests judge the old value. With a line of 16, a height of 10
  // becomes 20 and one of 50 becomes 32.
  const int rowHeight = services::pref::Int16(kFileListRowHeight);
  if (rowHeight < line) services::pref::SetInt16(kFileListRowHeight, line * 5 / 4);
  if (rowHeight > 2 * line) services::pref::SetInt16(kFileListRowHeight, 2 * line);
}

void ApplyListFont() {
  auto& fonts = services::ShellState().fonts;
  fonts.listFont = platform::FontFromRecord(fonts.listFontRecord);
  // Before the main window exists, the font is measured on a query canvas instead.
  platform::Canvas canvas = services::ShellState().mainWindow != platform::kNoWindow
                                ? platform::WindowCanvas(services::ShellState().mainWindow)
                                : platform::QueryCanvas();
  canvas.SelectFont(fonts.listFont);
  const platform::TextMetrics m = canvas.Metrics();
  auto& lists = ElementLists();
  lists.textHeight = std::max(m.height, 1);
  // The widest character counts, but at most one and a half times the average, so that one very
  // wide glyph does not stretch the columns. An average of 6 with a maximum of 14 gives 9; a
  // maximum of 8 gives 8.
  lists.charWidth = std::max(m.maxWidth > m.averageWidth ? std::min(m.maxWidth, m.averageWidth + (m.averageWidth >> 1))
                                                          : m.averageWidth,
                             1);
  // The bounds are computed from the measures just stored, so the check has to come after them.
  ValidateListLayouts();
  ApplyNotesEditorFont();
}

void ChooseListFont() {
  services::ShellState().helpContextId = kFontHelpTopic;
  services::EnterModalState();
  const auto chosen = platform::ChooseFont(services::ShellState().mainWindow, services::ShellState().fonts.listFontRecord,
                                           kSmallestPoints, kLargestPoints);
  // Modal state is left before the result is examined, so cancelling the font dialog leaves it
  // too.
  services::LeaveModalState();
  if (!chosen) return;
  services::ShellState().fonts.listFontRecord = *chosen;
  auto& stored = files::TimetableFile().header.screenFont;
  // The record is also copied to the timetable's header, cut to the shorter of the two sizes, so
  // that the choice is saved with the file.
  std::copy_n(chosen->begin(), std::min(chosen->size(), stored.size()), stored.begin());
  ApplyListFont();
  MarkEnvironmentModified();
}

void TakeListFontFromHeader() {
  auto& stored = files::TimetableFile().header.screenFont;
  if (std::all_of(stored.begin(), stored.end(), [](std::uint8_t b) { return b == 0; })) {
    // The program's font stays; the timetable's layouts must still fit it.
    ValidateListLayouts();
    return;
  }
  // A damaged or hostile record could ask for any size: it gets the sizes
  // the font chooser offers, and is kept so when the file is saved.
  platform::FontRecord& font = services::ShellState().fonts.listFontRecord;
  std::copy(stored.begin(), stored.end(), font.begin());
  font = platform::FontWithSizeInRange(font, kSmallestPoints, kLargestPoints);
  std::copy_n(font.begin(), stored.size(), stored.begin());
  ApplyListFont();
}

// The flags are added to those already set, so other pending changes stay marked.
void MarkEnvironmentModified() { model::Model().modifiedFlags |= model::kEnvironmentEditFlags; }

}  // namespace ui
