// The small timetables of groups, rooms or teachers, many to a page: a sheet
// of C timetables across and R down in display order, printed a page-sized
// window at a time (left to right, then down); each timetable a small grid
// of the chosen days and periods whose cells hold only abbreviations and a
// digit for what does not fit.
#include <algorithm>
#include <string>

#include "files/print_settings.h"
#include "model/model.h"
#include "platform/text1252.h"
#include "print/command_tables.h"
#include "print/output_texts.h"
#include "print/print.h"
#include "print/print_state.h"
#include "print/printed_periods.h"
#include "print/small_timetable_settings.h"
#include "print/timetable_option_choices.h"
#include "print/title_step.h"
#include "print/tutorship_partners.h"
#include "services/message_boxes.h"
#include "services/print_fonts.h"
#include "services/print_primitives.h"
#include "services/print_service.h"
#include "services/shell_state.h"
#include "ui/element_selection.h"

namespace print {
namespace {

constexpr int kSmallCommand = 1030;
constexpr int kSmallReportKind = 20;
constexpr int kSmallReportBit = 1 << kSmallReportKind;
constexpr int kStrSmallNoUnits = 262;
constexpr int kStrSmallFontTooLarge = 221;
constexpr int kStrSmallPrintOf = 804;   // "Impresión de "
constexpr int kStrSmallTimetable = 820; // "Horario pequeño"
constexpr int kStrFirstSmallTitle = 822;  // + kind: "Horarios de grupos" ...
constexpr int kSmallCategoriesGroups = 0x17;
constexpr int kSmallCategoriesOthers = 0x1F;
constexpr int kCellChars = 8;
constexpr int kAbbreviationChars = 5;
constexpr int kSubjectChars = 2;
constexpr int kOtherChars = 4;
constexpr int kSecondColumnChars = 3;
constexpr int kDigitColumnChars = 6;
constexpr int kTutorBoxChars = 9;
constexpr int kFewestDaysForTutor = 4;

// A timetable's size: (days x 8 + 3) characters across; the lines it takes
// down (one more than it draws).
int SmallWidthChars() { return PrintState().dayPeriods.chosenDays * kCellChars + 3; }
int SmallHeightLines() { return (PrintState().dayPeriods.chosenPeriods + 1) * 5 / 2 + 2; }

struct SmallSheetWindow {
  int firstColumn = 0;
  int firstRow = 0;
};

// Where a page's timetables go and which part of the sheet it shows.
struct SmallPage {
  int kind = 0;
  int across = 0;  // c': timetables across a page
  int down = 0;    // r': down a page
  SmallSheetWindow window;
  std::vector<int> days;
  std::vector<int> periods;
};

bool IsSmallTimetableElement(int kind, int element) {
  return (PrintMark(element) & kMarkOutput) != 0 && model::IsElementPrintable(kind, element) != 0 &&
         (kind != model::kGroups || model::IsMultipleGroup(element) == 0);
}

// The display position of the first element to print from the position on;
// the element count when none is left.
int NextSmallPosition(int kind, int position) {
  const int count = model::ElementCountOfKind(kind);
  while (position < count && !IsSmallTimetableElement(kind, model::ElementAtOrderPosition(kind, position))) ++position;
  return position;
}

void DrawSmallText(const std::string& cp1252, int x, int y, int chars, int kind, unsigned align) {
  services::PrintJob& job = services::PrintEngine();
  if (kind >= 0) {
    job.colourKind = kind;
    job.fontCategory = kind + 1;
  }
  services::DrawPrintText(platform::Utf8From1252(cp1252), {x, y, x + chars * job.charWidth, y + job.lineHeight},
                          align | platform::kTextSingleLine | platform::kTextNoPrefix | platform::kTextNoClip);
}

std::string SmallAbbreviation(int kind, int element, int chars) {
  std::string text = GetElementAbbrevLevelCut(kind, element, chars);
  TrimTrailingBlanks(text);
  return text;
}

// "T:" and the first related element of the other kind: the tutor, else one
// met in a tutorship class, else a co-tutor.
void DrawSmallTutor(int kind, int element, int x, int y) {
  TutorshipPartners partners;
  if (CollectTutorshipPartners(kind, element, partners) == 0) return;
  const int other = kind == model::kGroups ? model::kTeachers : model::kGroups;
  for (std::uint8_t mark : {kPartnerTutor, kPartnerTutorshipClass, kPartnerCoTutor}) {
    for (int position = 0; position < model::ElementCountOfKind(other); ++position) {
      const int partner = model::ElementAtOrderPosition(other, position);
      if (partner < 0 || partner >= kPartnerSlots || partners[static_cast<std::size_t>(partner)] != mark) continue;
      const int cw = services::PrintEngine().charWidth;
      DrawSmallText("T:", x, y, 2, -1, platform::kTextLeft);
      DrawSmallText(SmallAbbreviation(other, partner, kAbbreviationChars), x + 2 * cw, y, kAbbreviationChars, other,
                    platform::kTextLeft);
      return;
    }
  }
}

// What a cell of the timetable shows, read from the unit's entries.
struct SmallCellLines {
  std::string subject1, other1, subject2, other2, group;
  int otherKind1 = model::kTeachers;
  int otherKind2 = model::kTeachers;
  int digit = 0;  // 0: none
};

bool EntryHoldsGroup(const PrintedEntry& entry, int group) {
  bool holds = false;
  ForEachPrintedGroup(entry, [&](int g) { holds = holds || g == group; });
  return holds;
}

SmallCellLines GroupCellLines(int group, int unit) {
  SmallCellLines lines;
  std::vector<PrintedEntry> shown;
  model::ConstWords cursor = model::EntriesOfUnitOrBlock(unit, 6);
  PrintedEntry e;
  for (int room = cursor == nullptr ? kNoMoreEntries : NextUnitEntry(cursor, e); room != kNoMoreEntries; room = NextUnitEntry(cursor, e)) {
    if (model::IsElementPrintable(model::kSubjects, e.subject) == 0 || model::IsElementPrintable(model::kTeachers, e.teacher) == 0) continue;
    if (EntryHoldsGroup(e, group)) shown.push_back(e);
  }
  if (shown.empty()) return lines;
  lines.subject1 = SmallAbbreviation(model::kSubjects, shown[0].subject, kSubjectChars);
  lines.other1 = SmallAbbreviation(model::kTeachers, shown[0].teacher, kOtherChars);
  if (shown.size() >= 2) {
    lines.subject2 = SmallAbbreviation(model::kSubjects, shown[1].subject, kSubjectChars);
    lines.other2 = SmallAbbreviation(model::kTeachers, shown[1].teacher, shown.size() == 2 ? kOtherChars : kOtherChars - 1);
  }
  if (shown.size() >= 3) lines.digit = std::min(static_cast<int>(shown.size()) - 2, 9);
  return lines;
}

SmallCellLines RoomOrTeacherCellLines(int kind, int element, int unit) {
  SmallCellLines lines;
  lines.otherKind1 = kind == model::kRooms ? model::kTeachers : model::kRooms;
  model::ConstWords cursor = model::EntriesOfUnitOrBlock(unit, 6);
  PrintedEntry e;
  bool first = true;
  int groups = 0;
  for (int room = cursor == nullptr ? kNoMoreEntries : NextUnitEntry(cursor, e); room != kNoMoreEntries; room = NextUnitEntry(cursor, e)) {
    if (model::IsElementPrintable(model::kSubjects, e.subject) == 0 || model::IsElementPrintable(model::kTeachers, e.teacher) == 0) continue;
    if (model::IsElementPrintable(model::kRooms, room) == 0) room = 0;
    if ((kind == model::kRooms ? room : e.teacher) != element) continue;
    if (first) {
      lines.subject1 = SmallAbbreviation(model::kSubjects, e.subject, kSubjectChars);
      lines.other1 = SmallAbbreviation(lines.otherKind1, kind == model::kRooms ? e.teacher : room, kOtherChars);
      first = false;
    }
    ForEachPrintedGroup(e, [&](int g) {
      if (model::IsElementPrintable(model::kGroups, g) == 0) return;
      if (groups++ == 0) lines.group = SmallAbbreviation(model::kGroups, g, kAbbreviationChars);
    });
  }
  if (groups >= 2) lines.digit = std::min(groups - 1, 9);
  return lines;
}

void DrawSmallCell(const SmallCellLines& lines, int left, int top) {
  const services::PrintJob& job = services::PrintEngine();
  const int cw = job.charWidth;
  const int x = left + 3 * cw / 4;
  const int y1 = top + job.lineHeight / 2;
  const int y2 = y1 + job.lineHeight;
  DrawSmallText(lines.subject1, x, y1, kSubjectChars, model::kSubjects, platform::kTextLeft);
  DrawSmallText(lines.other1, x + kSecondColumnChars * cw, y1, kOtherChars, lines.otherKind1, platform::kTextLeft);
  if (!lines.group.empty()) {
    DrawSmallText(lines.group, x, y2, kAbbreviationChars, model::kGroups, platform::kTextLeft);
  } else {
    DrawSmallText(lines.subject2, x, y2, kSubjectChars, model::kSubjects, platform::kTextLeft);
    DrawSmallText(lines.other2, x + kSecondColumnChars * cw, y2, kOtherChars, lines.otherKind2, platform::kTextLeft);
  }
  if (lines.digit > 0) DrawSmallText(std::to_string(lines.digit), x + kDigitColumnChars * cw, y2, 1, -1, platform::kTextLeft);
}

// One small timetable with its top left corner at (x, y).
void DrawSmallTimetable(const SmallPage& page, int element, int x, int y) {
  const services::PrintJob& job = services::PrintEngine();
  const int cw = job.charWidth;
  const int lh = job.lineHeight;
  const int cellWidth = kCellChars * cw;
  const int cellHeight = 5 * lh / 2;
  const int days = static_cast<int>(page.days.size());
  const int periods = static_cast<int>(page.periods.size());
  services::DrawPrintGrid(x + cw, y + lh, cellWidth, cellHeight, days, periods, model::ParameterWord(model::kPrintGridStyleOffset),
                          page.periods.front(), model::ParameterWord(model::kFirstAfternoonOffset));
  const int width = SmallWidthChars();
  DrawSmallText(SmallAbbreviation(page.kind, element, kAbbreviationChars), x, y, width, page.kind, platform::kTextCentre);
  if (page.kind != model::kRooms && days >= kFewestDaysForTutor) {
    DrawSmallTutor(page.kind, element, x + (width - 1 - kTutorBoxChars) * cw, y);
  }
  const int gridBottom = y + lh + periods * cellHeight;
  for (int d = 0; d < days; ++d) {
    DrawSmallText(std::string(1, static_cast<char>('1' + page.days[static_cast<std::size_t>(d)])), x + cw + d * cellWidth,
                  gridBottom + lh / 2, kCellChars, -1, platform::kTextCentre);
  }
  const model::WorkingTimetable& w = model::Working();
  for (int p = 0; p < periods; ++p) {
    const int period = page.periods[static_cast<std::size_t>(p)];
    const int rowTop = y + lh + p * cellHeight;
    DrawSmallText(std::string(1, static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + period])), x, rowTop + lh / 2, 1,
                  -1, platform::kTextLeft);
    for (int d = 0; d < days; ++d) {
      const int cell = page.days[static_cast<std::size_t>(d)] * model::PeriodsPerDay() + period;
      const int unit = model::TableValue(w.base.matrix[static_cast<std::size_t>(page.kind)], element * w.cellsPerWeek + cell);
      if (unit <= 0 || model::UnitHasElementForOutput(page.kind, element, unit) == 0) continue;
      const SmallCellLines lines =
          page.kind == model::kGroups ? GroupCellLines(element, unit) : RoomOrTeacherCellLines(page.kind, element, unit);
      DrawSmallCell(lines, x + cw + d * cellWidth, rowTop);
    }
  }
}

// The page's window of the sheet from the position on; the position where
// the next page goes on.
int PrintSmallTimetablePage(SmallPage& page, int position) {
  const services::PrintJob& job = services::PrintEngine();
  const SmallTimetableSheet& sheet = SmallSheet();
  const int count = model::ElementCountOfKind(page.kind);
  const int widthUnits = SmallWidthChars() * job.charWidth;
  const int rowStep = (PrintState().dayPeriods.chosenPeriods + 1) * 5 * job.lineHeight / 2 + job.lineHeight;
  int remembered = -1;
  for (int j = page.window.firstRow; j < page.window.firstRow + page.down && j < sheet.down; ++j) {
    for (int k = j == page.window.firstRow ? page.window.firstColumn : 0; k < sheet.across; ++k) {
      position = NextSmallPosition(page.kind, position);
      if (position >= count) break;
      if (k >= page.window.firstColumn + page.across) {
        if (remembered < 0) remembered = position;
      } else if (k >= page.window.firstColumn) {
        DrawSmallTimetable(page, model::ElementAtOrderPosition(page.kind, position),
                           job.leftMargin + (k - page.window.firstColumn) * widthUnits,
                           job.headerHeight + job.linePosition + (j - page.window.firstRow) * rowStep);
      }
      ++position;
    }
  }
  page.window.firstColumn += page.across;
  if (page.window.firstColumn >= sheet.across) {
    page.window.firstColumn = 0;
    page.window.firstRow += page.down;
    if (page.window.firstRow >= sheet.down) page.window.firstRow = 0;
  }
  return remembered >= 0 ? remembered : position;
}

void PrintSmallTimetableJob(platform::WindowHandle owner, SmallPage& page, int copies) {
  services::PrintJob& job = services::PrintEngine();
  if (!services::StartPrintJob(owner, job.documentName)) return;
  const int count = model::ElementCountOfKind(page.kind);
  bool going = true;
  for (int copy = 0; going && copy < copies; ++copy) {
    job.pageCounter = 0;
    page.window = {};
    for (int position = NextSmallPosition(page.kind, 0); going && position < count; position = NextSmallPosition(page.kind, position)) {
      going = job.page != nullptr || services::StartPrintPage(job.pageCounter == 0 ? 1 : 0);
      if (!going) break;
      position = PrintSmallTimetablePage(page, position);
      going = services::EndPrintPage(services::kFooterNumbered) == 0;
    }
    if (job.preview != 0) break;
  }
  services::EndPrintJob(owner);
}

std::vector<int> ChosenSlots(int first, int count) {
  std::vector<int> chosen;
  for (int i = 0; i < count; ++i) {
    if ((PrintState().dayPeriods.flags[static_cast<std::size_t>(first + i)] & kSlotChosen) != 0) chosen.push_back(i);
  }
  return chosen;
}

enum class SmallStep { kPrinted, kAgain, kEnd };

// The printer, the font and the page; kAgain when the font is too large.
SmallStep SetUpSmallPage(platform::WindowHandle owner, SmallPage& page) {
  services::PrintJob& job = services::PrintEngine();
  const int kind = page.kind;
  job.requiredCharsPerLine = SmallWidthChars() * SmallSheet().across;
  std::uint8_t& settings = services::ReportKindSettings(kSmallReportKind);
  if (job.severalFonts == 0 && SmallTimetableByte(kind, kSmallReportSettings) != 0) settings = SmallTimetableByte(kind, kSmallReportSettings);
  const int categories = kind == model::kGroups ? kSmallCategoriesGroups : kSmallCategoriesOthers;
  if (services::SetUpPrinter(owner, kSmallReportKind, categories) == 0) return SmallStep::kEnd;
  services::ApplyExtraWidthHeight(SmallTimetableByte(kind, kSmallExtraWidth), SmallTimetableByte(kind, kSmallExtraHeight));
  const int widthUnits = SmallWidthChars() * job.charWidth;
  page.across = widthUnits > 0 ? job.pageWidth / widthUnits : 0;
  job.leftMargin = std::clamp((job.pageWidth - page.across * widthUnits) / 2, 0, services::PixelsOf20Mm(job));
  // The body ends two lines above the page's foot, where the page number goes.
  page.down = (job.bodyHeight - job.linePosition) / std::max(SmallHeightLines() * job.lineHeight, 1);
  if (page.across < 1 || page.down < 1) {
    services::ShowErrorById(kStrSmallFontTooLarge);
    services::ReleasePrinter();
    return services::OfferPrinterSetUpAgain(owner) ? SmallStep::kAgain : SmallStep::kEnd;
  }
  if ((page.across != SmallSheet().across || page.down != SmallSheet().down) &&
      RunEligeImprePeque1(owner, page.across, page.down) == 0) {
    services::ReleasePrinter();
    return SmallStep::kEnd;
  }
  SmallTimetableByte(kind, kSmallAcross) = static_cast<std::uint8_t>(SmallSheet().across);
  SmallTimetableByte(kind, kSmallDown) = static_cast<std::uint8_t>(SmallSheet().down);
  if (job.severalFonts == 0) SmallTimetableByte(kind, kSmallReportSettings) = settings;
  page.across = std::min(page.across, SmallSheet().across);
  page.down = std::min(page.down, SmallSheet().down);
  return SmallStep::kPrinted;
}

// One round of the command: the dialogs and the pages; kAgain when the font
// was too large and the whole command starts again.
SmallStep RunSmallTimetableRound(platform::WindowHandle owner, int kind, int mode) {
  TimetablePrintState& state = PrintState();
  state.commandId = kSmallCommand;
  state.elementKind = kind;
  state.freeTimetable = false;
  if (mode >= 0) {
    if (kind == model::kRooms) model::MarkOrdinaryRooms();
    const int offer = kind == model::kRooms ? ui::kKeepMarks : ui::kOfferAllButNone;
    services::ShellState().dialogPurposeCode = 0;
    if (ui::RunHazSelImpresion1(owner, offer, kind, kStrSmallPrintOf | (kStrSmallTimetable << 16)) < 0) return SmallStep::kEnd;
  }
  const int chosen = RunEligeImprePeque(owner, kind);
  state.dialogReentry = false;
  BuildPrintedDaysPeriods();
  if (chosen <= 0 || state.dayPeriods.chosenDays == 0 || state.dayPeriods.chosenPeriods == 0) return SmallStep::kEnd;
  state.optionBytes = {};
  state.optionBytes[kOptOnlyWithClasses] = SmallOnlyWithClassesByte(kind);
  model::Output().level63Kinds = CurrentLevel63Kinds();
  model::Output().termFilter = files::PrintTerm();
  if (DropElementsWithNothingToPrint(kind) <= 0) return SmallStep::kEnd;
  if (RunTitleStep(owner, kStrFirstSmallTitle + kind, kSmallReportBit) == 0) return SmallStep::kEnd;
  SmallPage page;
  page.kind = kind;
  page.days = ChosenSlots(0, std::min(model::DayCount(), kDayPeriodSlots));
  page.periods = ChosenSlots(kDayPeriodSlots, std::min(model::PeriodsPerDay(), kDayPeriodSlots));
  const SmallStep step = SetUpSmallPage(owner, page);
  if (step != SmallStep::kPrinted) return step;
  services::PrintJob& job = services::PrintEngine();
  job.documentName = services::LoadResString(kStrSmallTimetable);
  const bool defaults = (job.requestFlags & services::kRequestDefaults) != 0;
  const int copies = defaults ? job.copies : mode >= 0 ? ui::ElementSelection().copies : 1;
  PrintSmallTimetableJob(owner, page, std::max(copies, 1));
  services::ReleasePrinter();
  return SmallStep::kPrinted;
}

}  // namespace

void RunSmallTimetablePrint(platform::WindowHandle owner, int kind, int mode) {
  if (model::UnitCount() <= 0) {
    services::ShowErrorById(kStrSmallNoUnits);
    return;
  }
  while (RunSmallTimetableRound(owner, kind, mode) == SmallStep::kAgain) {
  }
  PrintState().commandId = 0;
}

void PrintSmallTimetablesCommand(platform::WindowHandle owner, int kind) {
  LastCommandKind() = kSmallTimetablesCommand;
  if (model::BuildPlacementTables(2, 0) != 0) return;
  RunSmallTimetablePrint(owner, kind, 0);
  ReleaseCommandTables();
}

}  // namespace print
