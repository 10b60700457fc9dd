// The lists of the cell occupation window: the units behind the selected
// line of the selected cell, their fields scrolled sideways by bar 224, and
// the teachers (or groups) involved, with the label under the grid.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "reports/cell_occupation.h"
#include "services/shell_state.h"
#include "ui/colour_schemes.h"
#include "ui/dialog_list_scroll.h"

namespace reports {
namespace {

using platform::WindowHandle;

// Creates, fills and draws the lists beside the occupation grid. Painting the selected grid cell
// calls ShowOccupationDetails, which stores the details in the shared window state and refills
// both lists; the owner-drawn rows are then built from the number kept with each item. That number
// is the unit itself in the unit list, but a display order position in the element list. The
// selected line decides whether elements are teachers or groups, the element chosen there is
// highlighted inside the unit rows, and the bar's position sets the first field those rows show.
constexpr int kOccupationViewType = 19;
constexpr int kOccupationFieldChars = 5;
constexpr int kElementListColumnChars = 11;
constexpr std::size_t kDescriptionSize = 256;
constexpr const char* kMoreUnitFields = "»";
constexpr unsigned kOccupationRowText = platform::kTextLeft | platform::kTextVCentre | platform::kTextSingleLine | platform::kTextNoPrefix;

WindowHandle OccupationChild(int id) { return platform::ChildById(CellOccupation().frame, id); }

// The positions kept in the element list make sense only within this kind, so the list has to be
// refilled when the selected line changes to or from the group line.
int ListedKind() { return CellOccupation().selectedLine == kGroupLine ? model::kGroups : model::kTeachers; }

// The element chosen in the element list, or -1.
int ChosenOccupationElement() {
  const WindowHandle list = OccupationChild(kOccupationElementList);
  const int item = platform::ListCurrent(list);
  if (item < 0) return -1;
  return model::ElementAtOrderPosition(ListedKind(), static_cast<int>(platform::ListItemData(list, item)));
}

// The control is made one pixel in size and has to be given its real place afterwards. No sorting
// style is set, so rows keep the order in which they are added. Rows share a fixed height of nine
// eighths of a line: 18 pixels for a line height of 16.
WindowHandle MakeOccupationList(WindowHandle frame, int id, std::uint32_t style) {
  platform::ControlTemplate list;
  list.kind = platform::ControlKind::ListBox;
  list.className = "LISTBOX";
  list.id = id;
  list.style = platform::kStyleChild | platform::kStyleVisible | platform::kStyleBorder | platform::kStyleVScroll | platform::kListNotify |
               platform::kListOwnerDrawFixed | platform::kListHasStrings | platform::kListNoIntegralHeight | style;
  const WindowHandle made = platform::CreateControl(frame, list, {0, 0, 1, 1});
  platform::SetControlFont(made, services::ShellState().fonts.listFont);
  platform::SetListItemHeight(made, OccupationLineHeight() * 9 / 8);
  return made;
}

// One field of a unit row: the placement's day and period, or an element
// of a kind.
struct OccupationField {
  // A kind of -1 marks the placement field, which uses day and period; with any other kind,
  // element is the one that counts.
  int kind = -1;
  int element = 0;
  int day = 0;
  int period = 0;
};

std::string ElementCode(int kind, int element) {
  if (element < 0 || element >= model::ElementCountOfKind(kind)) return std::string(kOccupationFieldChars, ' ');
  // Exactly five bytes are copied without looking for a terminator, so the abbreviation must have
  // that many readable. Null bytes become spaces, which turns a two-letter code into the letters
  // and three spaces. The conversion comes last because in UTF-8 a character may take more than
  // one byte.
  std::string code(reinterpret_cast<const char*>(model::Abbreviation(model::ElementRecordAt(kind, element))), kOccupationFieldChars);
  std::replace(code.begin(), code.end(), '\0', ' ');
  return platform::Utf8From1252(code);
}

// The placement (day and period from 1, 0 when not placed), then each
// entry's subject, teacher, room and groups.
std::vector<OccupationField> OccupationUnitFields(int unit) {
  const int header = model::GetUnitPlacementWord(unit);
  const bool placed = model::IsPlacedHeader(header);
  const int placement = model::PlacementOfHeader(header);
  const int day = placed ? model::DayOfPlacement(placement) + 1 : 0;
  const int period = placed ? model::PeriodOfPlacement(placement) + 1 : 0;
  std::vector<OccupationField> fields{{-1, 0, day, period}};
  model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
    // Subject, teacher and room are added even when the entry lacks one, so the fields keep their
    // order and ElementCode leaves a blank for a number out of range. A unit with one entry and
    // two groups gives 1 + 3 + 2 = 6 fields.
    fields.push_back({model::kSubjects, e.subject});
    fields.push_back({model::kTeachers, e.teacher});
    fields.push_back({model::kRooms, e.room});
    model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) { fields.push_back({model::kGroups, g}); });
  });
  return fields;
}

// The words of the unit's entry list (half its size in bytes): head,
// entries with their groups and end words, the end word.
int UnitListWords(int unit) {
  // Starts with the head and the final end word. An entry with two groups then adds
  // kEntryFixedWords + 1 + 2. The result serves as the scroll range, so that range counts words
  // and not fields.
  int words = 2;
  model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry&) {
    words += model::kEntryFixedWords + 1;
    model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int) { ++words; });
  });
  return words;
}

void DrawOccupationField(platform::Canvas& canvas, platform::Rect box, const OccupationField& f, int chosenKind, int chosen) {
  if (f.kind < 0) {
    // The period stands one and a half characters after the day.
    platform::Rect period{box.left + 3 * OccupationCharWidth() / 2, box.top, box.right, box.bottom};
    canvas.SetTextColour(platform::SystemColour(platform::SysColour::WindowText));
    canvas.DrawText(box, std::to_string(f.day), kOccupationRowText);
    canvas.DrawText(period, std::to_string(f.period), kOccupationRowText);
    return;
  }
  if (f.kind == chosenKind && f.element == chosen) {
    canvas.FillRect(box, platform::SolidBrush(platform::SystemColour(platform::SysColour::Highlight)));
    canvas.SetTextColour(platform::SystemColour(platform::SysColour::HighlightText));
  } else {
    // The order position is asked for only when the element is in range; otherwise position 0
    // stands in for the colour lookup.
    const int position = f.element >= 0 && f.element < model::ElementCountOfKind(f.kind) ? model::OrderPositionOf(f.kind, f.element) : 0;
    if (ui::SetElementColours(canvas, f.kind, position, kOccupationViewType) >= 0) {
      canvas.FillRect(box, platform::SolidBrush(canvas.BackColour()));
    } else {
      // The text colour must be set again here, since the previous field may have left its
      // highlight or scheme colour in the canvas.
      canvas.SetTextColour(platform::SystemColour(platform::SysColour::WindowText));
    }
  }
  canvas.DrawText(box, ElementCode(f.kind, f.element), kOccupationRowText);
}

void DrawOccupationUnitRow(const platform::DrawItemInfo& item) {
  platform::Canvas& canvas = *item.canvas;
  const int cw = OccupationCharWidth();
  const int unit = static_cast<int>(item.itemData);
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  // The row is cleared to the window colour even when selected, which leaves the fields' own
  // colours readable; the focus rectangle marks the current row instead.
  canvas.FillRect(item.rect, platform::SolidBrush(platform::SystemColour(platform::SysColour::Window)));
  canvas.SetBackMode(platform::BackMode::Transparent);
  canvas.SetTextColour(platform::SystemColour(platform::SysColour::WindowText));
  // Drawing also updates the label, with the row's number counted from 1. Requiring the focus
  // keeps repaints of an unfocused list from overwriting the element description shown there.
  if (selected && platform::FocusedWindow() == item.control) {
    platform::SetWindowTitle(OccupationChild(kOccupationLabel), std::to_string(item.item + 1));
  }
  // One bar position applies to all unit rows. At 0 the row opens with the unit's letter and
  // number; at 1 both that code and the placement are gone and the first entry's subject leads. A
  // position beyond a short unit's last field leaves its row blank.
  const int first = std::max(platform::ScrollControlPosition(OccupationChild(kOccupationFieldBar)), 0);
  int left = item.rect.left;
  if (first == 0) {
    platform::Rect lead{left, item.rect.top, left + kOccupationFieldChars * cw, item.rect.bottom};
    canvas.DrawText(lead, std::string(1, model::GetUnitCodeLetter(unit)) + std::to_string(unit), kOccupationRowText);
    left = lead.right;
  }
  const std::vector<OccupationField> fields = OccupationUnitFields(unit);
  const int chosen = ChosenOccupationElement();
  for (int i = first; i < static_cast<int>(fields.size()); ++i) {
    // With a character width of 8, fields are 40 pixels wide and 44 apart. In a row 300 wide at
    // position 0, field 4 ends at 260 and is drawn, while field 5 would end at 304, so the
    // continuation mark takes its place.
    const platform::Rect box{left + cw / 2, item.rect.top, left + cw / 2 + kOccupationFieldChars * cw, item.rect.bottom};
    if (box.right > item.rect.right) {
      canvas.SetTextColour(platform::SystemColour(platform::SysColour::WindowText));
      platform::Rect more{box.left, box.top, item.rect.right, box.bottom};
      canvas.DrawText(more, kMoreUnitFields, kOccupationRowText);
      break;
    }
    DrawOccupationField(canvas, box, fields[static_cast<std::size_t>(i)], ListedKind(), chosen);
    left = box.right;
  }
  // The focus rectangle is drawn last because the field backgrounds would paint over it.
  if ((item.state & platform::itemstate::kFocus) != 0) canvas.DrawFocusRect(item.rect);
}

void DrawOccupationElementRow(const platform::DrawItemInfo& item) {
  platform::Canvas& canvas = *item.canvas;
  const int kind = ListedKind();
  const int position = static_cast<int>(item.itemData);
  const int element = model::ElementAtOrderPosition(kind, position);
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  canvas.SetBackMode(platform::BackMode::Transparent);
  if (selected) {
    canvas.FillRect(item.rect, platform::SolidBrush(platform::SystemColour(platform::SysColour::Highlight)));
    canvas.SetTextColour(platform::SystemColour(platform::SysColour::HighlightText));
  } else if (ui::SetElementColours(canvas, kind, position, kOccupationViewType) >= 0) {
    canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  } else {
    canvas.FillRect(item.rect, platform::SolidBrush(platform::SystemColour(platform::SysColour::Window)));
    canvas.SetTextColour(platform::SystemColour(platform::SysColour::WindowText));
  }
  char text[16] = {};
  model::FormatCodeLevel(kind, element, text);
  // The length is bounded by the buffer, so a text that fills all 16 bytes without a terminator is
  // not read past its end.
  const std::string codeLevel = platform::Utf8From1252(std::string(text, strnlen(text, sizeof text)));
  const int cw = OccupationCharWidth();
  platform::Rect code{item.rect.left, item.rect.top, item.rect.left + 11 * cw / 2, item.rect.bottom};
  canvas.DrawText(code, codeLevel.substr(0, kOccupationFieldChars), kOccupationRowText);
  platform::Rect level{code.right, item.rect.top, item.rect.right, item.rect.bottom};
  canvas.DrawText(level, codeLevel.size() > kOccupationFieldChars ? codeLevel.substr(kOccupationFieldChars) : std::string{}, kOccupationRowText);
}

}  // namespace

void MakeOccupationLists(WindowHandle frame) {
  MakeOccupationList(frame, kOccupationUnitList, 0);
  // The elements run in several columns with a sideways scroll bar, unlike the units, which take
  // one full row each. The column width is set from the character width: 88 pixels for a width of
  // 8.
  const WindowHandle elements = MakeOccupationList(frame, kOccupationElementList, platform::kListMultiColumn | platform::kStyleHScroll);
  platform::SetListColumnWidth(elements, kElementListColumnChars * OccupationCharWidth());
  platform::ControlTemplate label;
  label.kind = platform::ControlKind::Static;
  label.className = "STATIC";
  label.id = kOccupationLabel;
  label.style = platform::kStyleChild | platform::kStyleVisible;
  platform::CreateControl(frame, label, {0, 0, 1, 1});
  platform::ControlTemplate bar;
  bar.kind = platform::ControlKind::ScrollBar;
  bar.className = "SCROLLBAR";
  bar.id = kOccupationFieldBar;
  bar.style = platform::kStyleChild | platform::kStyleVisible;
  platform::CreateControl(frame, bar, {0, 0, 1, 1});
}

void ShowOccupationDetails(int day, int period) {
  CellOccupationState& s = CellOccupation();
  const WindowHandle units = OccupationChild(kOccupationUnitList);
  const WindowHandle elements = OccupationChild(kOccupationElementList);
  // Painting can ask for details while the lists do not exist, and then nothing is computed or
  // stored.
  if (units == platform::kNoWindow || elements == platform::kNoWindow) return;
  s.details = CellOccupationDetails(OccupationAveragesMode(), day, period, s.selectedLine);
  platform::ListReset(units);
  platform::ListReset(elements);
  int largest = 0;
  for (int unit : s.details.units) {
    platform::ListAddItem(units, std::to_string(unit), unit);
    // The longest unit sets the range, so the bar can reach the end of any listed unit; with no
    // units the range is 0.
    largest = std::max(largest, UnitListWords(unit));
  }
  const int kind = ListedKind();
  // The order position is stored, not the element number, so readers of the item data must convert
  // it back with ElementAtOrderPosition.
  for (int element : s.details.elements) platform::ListAddItem(elements, std::to_string(element), model::OrderPositionOf(kind, element));
  const WindowHandle bar = OccupationChild(kOccupationFieldBar);
  const int range = largest;
  // The sideways position survives a change of cell but is held within the new range: position 12
  // with a new range of 9 becomes 9.
  platform::SetScrollControl(bar, 0, range, 0, std::min(std::max(platform::ScrollControlPosition(bar), 0), range));
  platform::RedrawList(units);
  platform::RedrawList(elements);
}

void DrawOccupationListItem(const platform::DrawItemInfo& item) {
  // Windows sends item -1 to draw the focus of an empty list, where there is no item data to use.
  if (item.canvas == nullptr || item.item < 0) return;
  if (item.controlId == kOccupationUnitList) DrawOccupationUnitRow(item);
  if (item.controlId == kOccupationElementList) DrawOccupationElementRow(item);
}

void OnOccupationFieldScroll(const platform::Message& m) {
  const WindowHandle bar = OccupationChild(kOccupationFieldBar);
  if (bar == platform::kNoWindow || m.control != bar) return;
  // The scroll handler works from an offset and a maximum kept in ui, so both are loaded from this
  // bar before the call; otherwise it would start from values left there earlier.
  ui::DialogListOffset().offset = std::max(platform::ScrollControlPosition(bar), 0);
  int minimum = 0;
  ui::DialogListOffset().maximum = 0;
  platform::ScrollControlRange(bar, minimum, ui::DialogListOffset().maximum);
  ui::HandleDialogScroll(CellOccupation().frame, m.scrollCode, m.scrollPosition);
}

void ShowSelectedOccupationElement() {
  const int element = ChosenOccupationElement();
  const WindowHandle label = OccupationChild(kOccupationLabel);
  if (element >= 0) {
    char text[kDescriptionSize] = {};
    model::DescribeElement(element, ListedKind(), text);
    const int position = model::OrderPositionOf(ListedKind(), element);
    // The label shows the display position from 1 before the description, so position 2 reads as
    // 3.
    platform::SetWindowTitle(label, std::to_string(position + 1) + " " + platform::Utf8From1252(std::string(text, strnlen(text, sizeof text))));
  }
  // The unit rows are redrawn even when nothing is chosen, because they highlight the chosen
  // element and must drop the old highlight as well as show a new one.
  platform::RedrawList(OccupationChild(kOccupationUnitList));
}

}  // namespace reports
