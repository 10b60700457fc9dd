// The window of "Totales preferencias" (ProgHorTotPre): per visible cell the
// groups, rooms and teachers with each mark, the teachers' blank count
// standing out where groups blank outnumber it; the lines of the summary
// under the grid; the choice of groups and teachers and of the source.
#include <algorithm>
#include <string>
#include <vector>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "reports/day_hour_scroll.h"
#include "reports/gap_totals.h"
#include "reports/preference_totals.h"
#include "reports/preference_totals_summary.h"
#include "reports/preference_totals_window.h"
#include "reports/report_frame_commands.h"
#include "reports/report_window_frame.h"
#include "services/command_table.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/element_selection.h"
#include "ui/owner_draw.h"

namespace reports {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

constexpr const char* kTotalsClass = "ProgHorTotPre";
constexpr int kStrTotalsCaption = 567;
constexpr int kStrChooseGroups = 4227;
constexpr int kStrTeachersOfGroups = 4533;
// "Datos clases profesores de bloques": bit 7 of this preference byte.
constexpr int kTotalsSourcePreference = 84;
constexpr std::uint8_t kTotalsFromBlocks = 0x80;
constexpr int kTotalsHighlightStyle = 1;
constexpr int kTotalsWindowStyle = 0;
constexpr int kAfternoonView = 0;
constexpr int kLastView = 2;

// Character width and line height in pixels. The defaults hold until the first Size message, when
// OnSizeTotals puts the measures of the fixed font in their place.
struct TotalsLayout {
  int cw = 8;
  int lh = 16;
};

// One state serves the single window. OpenPreferenceTotalsWindow replaces it with a fresh one
// before creating the window, so a scroll position does not survive closing and reopening.
struct TotalsWindowState {
  TotalsLayout layout;
  DayHourScroll scroll{.endsByPage = true};
};

TotalsWindowState& TotalsWindow() {
  static TotalsWindowState state;
  return state;
}

ReportWindowSpec TotalsSpec() {
  ReportWindowSpec spec;
  spec.className = kTotalsClass;
  spec.caption = services::LoadResString(kStrTotalsCaption);
  spec.style = platform::kStyleOverlappedWindow | platform::kStyleVScroll | platform::kStyleHScroll;
  spec.placementRecord = kPreferenceTotalsPlacementRecord;
  spec.command = kPreferenceTotalsCommand;
  spec.accelerators = kTotalsClass;
  return spec;
}

// The source from the preference: blocks when its bit is set, or when there
// are no units but some blocks (the bit is then set).
int ChooseTotalsSource() {
  // ToggleBits flips the bit, so it sets it here only because the first test has just found it
  // clear. With neither units nor blocks the bit stays as it was and the answer is units.
  if (!services::pref::AnyBit(kTotalsSourcePreference, kTotalsFromBlocks) && model::UnitCount() == 0 && model::BlockCount() > 0) {
    services::pref::ToggleBits(kTotalsSourcePreference, kTotalsFromBlocks);
  }
  return services::pref::AnyBit(kTotalsSourcePreference, kTotalsFromBlocks) ? kSourceBlocks : kSourceUnits;
}

// Works out how many whole days and periods fit, then hands them to the scroll bars. The measures
// are kept at 1 or more because they are divisors below.
void OnSizeTotals(WindowHandle w) {
  TotalsWindowState& s = TotalsWindow();
  TotalsLayout& l = s.layout;
  const services::ScreenFontSet& fonts = services::ShellState().fonts;
  l.cw = std::max(1, fonts.fixedCharWidth);
  l.lh = std::max(1, fonts.fixedLineHeight);
  const platform::Rect client = platform::ClientRect(w);
  const int width = std::max(client.right, 40 * l.cw);
  // The window is treated as at least 20 lines high, and 8 lines are held back for the summary
  // under the grid. With 16-pixel lines and a client height of 600, 472 pixels remain.
  const int height = std::max(client.bottom, 20 * l.lh) - 8 * l.lh;
  const int bar = platform::ScrollBarThickness();
  // The grid starts one and a half lines down, under the heads of the marks.
  // DrawPreferenceTotalsWindow and DrawSummary repeat this offset, so the three must change
  // together.
  const int top = 3 * l.lh / 2;
  DayHourScroll& sc = s.scroll;
  sc.visiblePeriods = model::PeriodsPerDay();
  // A period takes 4 lines. With 16-pixel lines, a bar of 17 and 6 periods the need is 24 + 384 +
  // 17 + 48 = 473, one more than a height of 472, so (472 - 24 - 17 - 48) / 64 gives 5 periods. At
  // least one stays visible however small the window is.
  if (height < top + 4 * l.lh * sc.visiblePeriods + bar + 3 * l.lh) {
    sc.visiblePeriods = std::max(1, (height - top - bar - 3 * l.lh) / (4 * l.lh));
  }
  sc.visibleDays = model::DayCount();
  // The row labels take 8 character widths and a day 16. With 8-pixel characters, a width of 640,
  // a bar of 17 and 5 days the need is 721, so 559 / 128 leaves 4 days.
  if (width < 8 * l.cw + 16 * l.cw * sc.visibleDays + bar) sc.visibleDays = std::max(1, (width - 8 * l.cw - bar) / (16 * l.cw));
  SetDayHourScrollBars(w, sc);
}

void DrawTotalsBoxText(platform::Canvas& canvas, const std::string& text, int x, int y, int width, int height, unsigned align) {
  platform::Rect r{x, y, x + width, y + height};
  canvas.DrawText(r, text, align | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix);
}

// Draws the heads of the marks once over each visible day, then one text row per kind inside each
// period. A mark takes 4 of the 16 character widths of its day, and the heads sit one character to
// the right of where the numbers start.
void DrawTotalsCells(platform::Canvas& canvas, const TotalsLayout& l, const DayHourScroll& sc) {
  const PreferenceTotals& t = PreferenceTotalsState();
  const int left = 8 * l.cw;
  for (int i = 0; i < sc.visibleDays; ++i) {
    for (int j = 0; j < kTotalsMarks; ++j) {
      DrawTotalsBoxText(canvas, std::string(1, kTotalsMarkHeads[j]), left + (i * 16 + 4 * j) * l.cw + 3 * l.cw / 2, l.lh / 2, l.cw, l.lh,
                  platform::kTextLeft);
    }
  }
  // The second test stops at the last period of the day when the visible page reaches past it.
  for (int r = 0; r < sc.visiblePeriods && sc.firstPeriod + r < model::PeriodsPerDay(); ++r) {
    const int period = sc.firstPeriod + r;
    for (int kind = 0; kind < kTotalsRowKinds; ++kind) {
      // Rows start half a line below the top of their grid cell, which begins at one and a half
      // lines. With 16-pixel lines the third row of the second visible period is at 64 + 32 + 32 =
      // 128.
      const int y = r * 4 * l.lh + 2 * l.lh + kind * l.lh;
      DrawTotalsBoxText(canvas, TotalsRowLabel(kind), l.cw, y, 4 * l.cw, l.lh, platform::kTextLeft);
      for (int i = 0; i < sc.visibleDays; ++i) {
        const int day = sc.firstDay + i;
        for (int j = 0; j < kTotalsMarks; ++j) {
          const int x = left + (i * 16 + 4 * j) * l.cw + l.cw / 2;
          // A cell without classes gets a dash for each mark, and the continue also keeps it out
          // of the comparison below, so it cannot stand out.
          if (model::IsNoClassCell(day, period)) {
            DrawTotalsBoxText(canvas, "-", x, y, 3 * l.cw, l.lh, platform::kTextCentre);
            continue;
          }
          // Row 2 holds the teachers, row 0 the groups, and mark 0 is blank. Three blank teachers
          // against four blank groups stand out; equal counts do not.
          const bool shortOfTeachers = kind == 2 && j == 0 && t.At(2, 0, day, period) < t.At(0, 0, day, period);
          if (shortOfTeachers) services::SetSystemColours(canvas, kTotalsHighlightStyle);
          ui::DrawNumberLeft(canvas, {x, y, x + 3 * l.cw, y + l.lh}, static_cast<std::uint32_t>(t.At(kind, j, day, period)));
          // The colours stay set on the canvas, so they are put back before the next number is
          // drawn.
          if (shortOfTeachers) services::SetSystemColours(canvas, kTotalsWindowStyle);
        }
      }
    }
  }
}

// Starts one line below the grid: with 16-pixel lines and 6 visible periods, 24 + 384 + 16 = 424.
// The position runs on from line to line through linesBefore, so a line with 0 there would fall on
// the row of the one before it.
void DrawSummary(platform::Canvas& canvas, const TotalsLayout& l, const DayHourScroll& sc, int width) {
  int y = 3 * l.lh / 2 + 4 * l.lh * sc.visiblePeriods + l.lh;
  for (const SummaryLine& line : PreferenceSummaryLines()) {
    y += line.linesBefore * l.lh;
    // The highlighted part begins where the plain text ends, so the width has to be measured with
    // the same font that draws it. The caller selects that font beforehand.
    const int textWidth = canvas.TextExtent(line.text).width;
    DrawTotalsBoxText(canvas, line.text, 0, y, width, l.lh, platform::kTextLeft);
    if (line.highlighted.empty()) continue;
    services::SetSystemColours(canvas, kTotalsHighlightStyle);
    DrawTotalsBoxText(canvas, line.highlighted, textWidth, y, width - textWidth, l.lh, platform::kTextLeft);
    services::SetSystemColours(canvas, kTotalsWindowStyle);
  }
}

// Brings the menu in line with the figures last computed. The share list of view 0 depends on one
// pair count; that of view 2, command 3624, needs an afternoon-only group as well as pairs in
// either of two counts. The item of view 1 is not touched.
void UpdateTotalsMenu(WindowHandle w) {
  const PreferenceSummary& s = PreferenceTotalsState().summary;
  const platform::MenuHandle menu = platform::WindowMenu(w);
  auto enable = [&](int id, bool on) {
    platform::EnableMenuItem(menu, platform::MenuItemRef::Id(id), on ? platform::ItemEnable::Enabled : platform::ItemEnable::Grey);
  };
  enable(kFirstShareListCommand, s.pairs[1] > 0);
  enable(kFirstShareListCommand + kLastView, HasAfternoonOnlyGroup() != 0 && s.pairs[4] + s.pairs[5] > 0);
  platform::CheckMenuItem(menu, platform::MenuItemRef::Id(kTotalsSourceCommand), PreferenceTotalsState().source == kSourceBlocks);
}

}  // namespace

void DrawPreferenceTotalsWindow(platform::Canvas& canvas, int width) {
  const TotalsWindowState& s = TotalsWindow();
  // With no figures the function leaves before it changes the font or colours of the canvas.
  if (PreferenceTotalsState().grid.empty()) return;
  canvas.SelectFont(services::ShellState().fonts.fixedFont);
  services::SetSystemColours(canvas, kTotalsWindowStyle);
  const TotalsLayout& l = s.layout;
  // The origin and cell size must agree with the positions in DrawTotalsCells and with the fit
  // worked out in OnSizeTotals, or the numbers leave their boxes.
  ui::DrawDayHourGrid(canvas, 8 * l.cw, 3 * l.lh / 2, 16 * l.cw, 4 * l.lh, s.scroll.visibleDays, s.scroll.visiblePeriods,
                      s.scroll.firstDay, s.scroll.firstPeriod);
  DrawTotalsCells(canvas, l, s.scroll);
  DrawSummary(canvas, l, s.scroll, width);
}

namespace {

void OnPaintTotals(WindowHandle w) {
  platform::PaintInfo info;
  platform::Canvas canvas = platform::BeginPaint(w, info);
  DrawPreferenceTotalsWindow(canvas, platform::ClientRect(w).right);
  platform::EndPaint(w, info);
  // The menu is refreshed after painting, so any change that invalidates the window, such as
  // Recompute, also updates the menu without a call of its own.
  UpdateTotalsMenu(w);
}

void Recompute(WindowHandle w) {
  ComputePreferenceTotals();
  platform::InvalidateWindow(w);
}

// The chosen teachers of the classes of the chosen groups: an entry's
// groups are those of its own and of the entries after it, up to the first
// that names a real group.
std::vector<std::uint8_t> TeachersOfChosenGroups(const std::vector<std::uint8_t>& groupMarks) {
  const PreferenceTotals& t = PreferenceTotalsState();
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  // Every teacher begins as offered but not chosen, and number 0 is then withdrawn because it
  // stands for no teacher. The size test covers an empty list.
  std::vector<std::uint8_t> marks(static_cast<std::size_t>(teachers), ui::kMarkOffered);
  if (teachers > 0) marks[0] = 0;
  // A group number outside the marks counts as not chosen, so it cannot read past the vector.
  auto chosen = [&](int g) { return g >= 0 && static_cast<std::size_t>(g) < groupMarks.size() && (groupMarks[static_cast<std::size_t>(g)] & kTotalsChosen) != 0; };
  auto walk = [&](model::ConstWords entries) {
    std::vector<std::pair<model::ConstWords, int>> list;
    // The entries are gathered first because the groups of one entry may depend on entries that
    // come after it.
    model::ForEachEntry(entries, [&](model::ConstWords e, const model::UnpackedUnitEntry& u) {
      list.emplace_back(e, u.teacher);
      return true;
    });
    for (std::size_t i = 0; i < list.size(); ++i) {
      bool met = false;
      // With entries A (fictitious group), B (real group 7) and C (real group 8), A looks at
      // itself and B, then stops. Choosing only group 8 therefore marks the teacher of C but not
      // those of A or B.
      for (std::size_t k = i; k < list.size() && !met; ++k) {
        bool real = false;
        model::ForEachGroupOfEntry(list[k].first, [&](model::ConstWords, int g) {
          met = met || chosen(g);
          real = real || (g < static_cast<int>(groupMarks.size()) && model::IsFictitiousElement(model::kGroups, g) == 0);
        });
        if (real) break;
      }
      const int teacher = list[i].second;
      // Entries without a teacher are passed over. The bit is added with an or, so a teacher met
      // in several classes is marked just the same.
      if (met && teacher > 0 && teacher < teachers) marks[static_cast<std::size_t>(teacher)] |= kTotalsChosen;
    }
  };
  if (t.source == kSourceBlocks) {
    for (int b = 1; b <= model::BlockCount(); ++b) walk(model::EntriesOfUnitOrBlock(b, kSourceBlocks));
  } else {
    for (int u = 1; u <= model::UnitCount(); ++u) {
      // Units flagged invalid contribute no teachers.
      if (model::IsUnitInvalid(u) == 0) walk(model::EntriesOfUnitOrBlock(u, kSourceUnits));
    }
  }
  return marks;
}

// Copies marks into the shared element mark array and back.
void PutMarks(const std::vector<std::uint8_t>& marks) {
  // The copy is cut to the smaller of the two sizes, so neither array is overrun.
  std::copy_n(marks.begin(), std::min<std::size_t>(marks.size(), model::kElementMarkArraySize), model::ElementMarkArray());
}
// Reads back what the selection dialog left. It must be called before the next PutMarks, which
// overwrites the same array; the result is shorter than count if the array is.
std::vector<std::uint8_t> TakeMarks(std::size_t count) {
  const std::uint8_t* a = model::ElementMarkArray();
  return std::vector<std::uint8_t>(a, a + std::min<std::size_t>(count, model::kElementMarkArraySize));
}

// Runs two dialogs in turn over the one shared mark array. Cancelling the first changes nothing.
// Cancelling the second keeps the former teachers but still accepts the new groups and recomputes.
void ChooseTotalsGroups(WindowHandle w) {
  PreferenceTotals& t = PreferenceTotalsState();
  PutMarks(t.groupMarks);
  if (ui::RunHazSelImpresion(w, services::LoadResString(kStrChooseGroups), ui::kKeepMarks, model::kGroups) < 0) return;
  // The groups are copied out now because the next line fills the array with teacher marks.
  const std::vector<std::uint8_t> groups = TakeMarks(t.groupMarks.size());
  PutMarks(TeachersOfChosenGroups(groups));
  if (ui::RunHazSelImpresion(w, services::LoadResString(kStrTeachersOfGroups), ui::kKeepMarks, model::kTeachers) >= 0) {
    t.teacherMarks = TakeMarks(t.teacherMarks.size());
  }
  t.groupMarks = groups;
  Recompute(w);
}

void SwitchTotalsSource(WindowHandle w) {
  services::pref::ToggleBits(kTotalsSourcePreference, kTotalsFromBlocks);
  // The source is read back through ChooseTotalsSource and not taken from the toggle. With no
  // units but some blocks, switching blocks off sets the bit again at once and the source stays
  // blocks.
  PreferenceTotalsState().source = ChooseTotalsSource();
  Recompute(w);
}

using PreferenceTotalsHandler = void (*)(WindowHandle w, int id);
// The first entry covers commands 3622 to 3624 and passes the difference, 0 to 2, as the view.
// PreferenceTotalsCommandBuilt looks in this same table, so a handler added here is also reported
// as built.
constexpr services::CommandHandler<PreferenceTotalsHandler> kPreferenceTotalsCommands[] = {
    {kFirstShareListCommand, [](WindowHandle w, int id) { ShowTeacherShareList(w, id - kFirstShareListCommand); },
     kFirstShareListCommand + kLastView},
    {kChooseTotalsGroupsCommand, [](WindowHandle w, int) { ChooseTotalsGroups(w); }},
    {kTotalsSourceCommand, [](WindowHandle w, int) { SwitchTotalsSource(w); }},
    {kPrintPreferenceTotalsCommand, [](WindowHandle w, int) { PrintPreferenceTotals(w); }},
};

// The frame has first call on a command; the table sees only what the frame did not handle.
void OnTotalsCommand(WindowHandle w, int id) {
  if (!OnReportFrameCommand(w, id)) services::RunCommandHandler(kPreferenceTotalsCommands, id, w, id);
}

// The shared frame takes its messages first, then the scroller, and the switch receives the rest.
// A case added below has no effect for a message that either of them already answers.
std::intptr_t ProgHorTotPreWndProc(const Message& m) {
  std::intptr_t result = 0;
  if (HandleReportWindowMessage(m, TotalsSpec(), result)) return result;
  if (HandleDayHourScroll(m, TotalsWindow().scroll)) return 0;
  switch (m.id) {
    case Msg::Size: OnSizeTotals(m.window); return 0;
    case Msg::Paint: OnPaintTotals(m.window); return 0;
    case Msg::Command: OnTotalsCommand(m.window, m.commandId); return 0;
    case Msg::Close: CloseReportWindow(m.window, TotalsSpec()); return 0;
    case Msg::Destroy:
      ForgetReportWindow();
      FreeTotalsTables();
      return 0;
    default: return platform::DefaultProcedure(m);
  }
}

bool RegisterTotalsClass() {
  return RegisterReportFrameClass(kTotalsClass, ProgHorTotPreWndProc, "PROGHORTOTPRE");
}

}  // namespace

// Computes the figures in both modes, before any window exists. In check mode it answers with
// them; in window mode it returns 0 whether or not the window could be opened.
int OpenPreferenceTotalsWindow(int check) {
  PreferenceTotals& t = PreferenceTotalsState();
  t.source = ChooseTotalsSource();
  ChooseDefaultTotalsElements();
  ComputePreferenceTotals();
  if (check != 0) {
    // The answer has to be taken before the tables are freed on the next line.
    const int shortOfTeachers = CellsShortOfTeachers();
    FreeTotalsTables();
    return shortOfTeachers;
  }
  if (!RegisterTotalsClass()) {
    FreeTotalsTables();
    return 0;
  }
  // Reset before creation, so that the first Size message fills a fresh state. If creation fails
  // the tables are freed here; otherwise they live until the Destroy message.
  TotalsWindow() = TotalsWindowState{};
  if (CreateReportWindow(TotalsSpec()) == platform::kNoWindow) FreeTotalsTables();
  return 0;
}

bool PreferenceTotalsCommandBuilt(int id) {
  return ReportFrameCommandBuilt(id) || services::FindCommandHandler(kPreferenceTotalsCommands, id) != nullptr;
}

}  // namespace reports
