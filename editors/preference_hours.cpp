// "Preferencias por horas...": preference marks set by clock-time intervals
// instead of by periods. The intervals are the pieces between the distinct
// start and end times of the periods.
#include <algorithm>
#include <string>
#include <vector>

#include "editors/dialog_controls.h"
#include "editors/data_window_host.h"
#include "editors/editors.h"
#include "model/model.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"

namespace editors {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kIntervals = 200;
constexpr int kIntervalCaretNumber = 201;
constexpr int kBadTimes = 101;
constexpr int kFirstDay = 800;
constexpr int kFirstMark = 300;
constexpr int kCurrent = 109;
constexpr int kApply = 110;
constexpr int kAllHours = 150;
constexpr int kAllDays = 151;
constexpr int kPreferenceHoursHelpContext = 31080;
constexpr int kStrNoTimes = 390;
// An x that stands for a dialog not yet placed in this run, which OnCreatePreferenceHours answers
// by centring it.
constexpr int kNeverPlaced = 2147483647;

// What the dialog's handlers share between messages. bounds holds one entry more than the list has
// rows, as a row needs both its start and its end. grid is set only while RunPidePrefHoras has the
// dialog open.
struct PreferenceHours {
  std::vector<int> bounds;  // item n covers [bounds[n], bounds[n + 1])
  std::uint8_t* grid = nullptr;
  // -1 until a row has been visited; OnListChange extends a selection only from a real row.
  int lastCaret = -1;
  int lastSelected = 0;
  bool allHours = false;
  platform::Point place{kNeverPlaced, 0};  // kept for the run of the program
};

PreferenceHours& P() {
  static PreferenceHours state;
  return state;
}

// The times are words of two bytes, hence the doubled index.
int Start(int period) { return model::ParameterWord(model::kPeriodStartOffset + 2 * period); }
int PeriodEnd(int period) { return model::ParameterWord(model::kPeriodEndOffset + 2 * period); }
// A period whose end is not after its start counts as having no times and is passed over when
// intervals are built, applied or shown.
bool Timed(int period) { return Start(period) < PeriodEnd(period); }
WindowHandle IntervalList(WindowHandle dialog) { return platform::DialogItem(dialog, kIntervals); }

std::string TimeText(int minutes) {
  char text[8] = {};
  model::FormatMinutesBlank(minutes, text);
  return text;
}

// The boundaries of the periods with times, and the intervals that overlap
// one of them.
void BuildIntervals(WindowHandle list) {
  // Every start and end becomes a cut. Periods of 9:00-10:00 and 9:30-10:30 give the times 9:00,
  // 9:30, 10:00 and 10:30, and so the rows 9:00-9:30, 9:30-10:00 and 10:00-10:30.
  std::vector<int> times;
  for (int p = 0; p < model::PeriodsPerDay(); ++p) {
    if (!Timed(p)) continue;
    times.push_back(Start(p));
    times.push_back(PeriodEnd(p));
  }
  std::sort(times.begin(), times.end());
  // unique removes only neighbouring duplicates, so the sort must come first. Duplicates are
  // normal: one period often ends when the next starts.
  times.erase(std::unique(times.begin(), times.end()), times.end());
  std::vector<int>& bounds = P().bounds;
  bounds.clear();
  for (std::size_t k = 0; k + 1 < times.size(); ++k) {
    bool overlaps = false;
    // The comparisons are strict, so a period that merely touches the piece does not count. A
    // break between two periods therefore gets no row.
    for (int p = 0; p < model::PeriodsPerDay(); ++p) overlaps = overlaps || (Timed(p) && times[k] < PeriodEnd(p) && Start(p) < times[k + 1]);
    if (!overlaps) continue;
    if (!bounds.empty() && bounds.back() != times[k]) bounds.back() = times[k];
    if (bounds.empty()) bounds.push_back(times[k]);
    bounds.push_back(times[k + 1]);
    platform::ListAddItem(list, TimeText(times[k]) + "-" + TimeText(times[k + 1]));
  }
}

// onlyDay receives the last checked day, so it means something only when the count returned is 1;
// with none checked it is left as it was. It may be null.
int CheckedDays(WindowHandle dialog, int* onlyDay) {
  int count = 0;
  for (int d = 0; d < model::DayCount(); ++d) {
    if (platform::ItemCheck(dialog, kFirstDay + d) != platform::CheckState::Checked) continue;
    ++count;
    if (onlyDay != nullptr) *onlyDay = d;
  }
  return count;
}

// Returns the mark as 0 to 3, by the position of its radio button, or -1 when none is checked.
int CheckedMark(WindowHandle dialog) {
  for (int k = 0; k < 4; ++k) {
    if (platform::ItemCheck(dialog, kFirstMark + k) == platform::CheckState::Checked) return k;
  }
  return -1;
}

// Showing the current marks needs exactly one day, since several days could differ. Applying needs
// a day, a mark and a selected interval, so Apply can count on all three when its button is used.
void UpdatePrefHorasButtons(WindowHandle dialog) {
  const int days = CheckedDays(dialog, nullptr);
  platform::EnableItem(dialog, kCurrent, days == 1);
  platform::EnableItem(dialog, kApply, days >= 1 && CheckedMark(dialog) >= 0 && platform::ListSelectedCount(IntervalList(dialog)) > 0);
}

// Neighbouring selected rows are first joined into one stretch, and the periods are then tested
// against the whole stretch. This matters for mark 0, which needs the period entirely inside: a
// period of 9:00-10:00 cut at 9:30 is reached only when both of its rows are taken together.
void Apply(WindowHandle dialog) {
  const int mark = CheckedMark(dialog);
  const std::vector<int>& b = P().bounds;
  const int items = platform::ListCount(IntervalList(dialog));
  for (int first = 0; first < items;) {
    if (!platform::ListSelected(IntervalList(dialog), first)) {
      ++first;
      continue;
    }
    int last = first;
    while (last + 1 < items && platform::ListSelected(IntervalList(dialog), last + 1)) ++last;
    const int from = b[static_cast<std::size_t>(first)];
    const int to = b[static_cast<std::size_t>(last + 1)];
    for (int p = 0; p < model::PeriodsPerDay(); ++p) {
      if (!Timed(p)) continue;
      // A mark above 0 goes to every period the stretch overlaps, mark 0 only to periods it covers
      // completely. For the stretch 9:30-10:00 and a period of 9:00-10:00, mark 2 is set but mark
      // 0 changes nothing.
      const bool hit = mark > 0 ? Start(p) < to && from < PeriodEnd(p) : Start(p) >= from && PeriodEnd(p) <= to;
      if (!hit) continue;
      for (int d = 0; d < model::DayCount(); ++d) {
        if (platform::ItemCheck(dialog, kFirstDay + d) == platform::CheckState::Checked) model::SetGridMark(P().grid, d, p, mark);
      }
    }
    // Goes on after the run just handled, so no row is treated twice.
    first = last + 1;
  }
  DataWindow().RepaintDataWindow();
}

// The intervals inside the periods that carry a mark on the one checked day.
void ShowCurrent(WindowHandle dialog) {
  int day = 0;
  if (CheckedDays(dialog, &day) != 1) return;
  const WindowHandle list = IntervalList(dialog);
  const int items = platform::ListCount(list);
  // The old selection is cleared first, or rows from an earlier choice would mix with those of the
  // day.
  if (items > 0) platform::SelectListRange(list, 0, items - 1, false);
  const std::vector<int>& b = P().bounds;
  for (int p = 0; p < model::PeriodsPerDay(); ++p) {
    if (!Timed(p) || model::GetGridMark(P().grid, day, p) == model::kMarkBlank) continue;
    for (int i = 0; i < items; ++i) {
      // A row is selected when it lies wholly within a marked period, so one long period can
      // select several rows.
      if (b[static_cast<std::size_t>(i)] >= Start(p) && b[static_cast<std::size_t>(i) + 1] <= PeriodEnd(p)) {
        platform::SetListSelected(list, i, true);
      }
    }
  }
}

// Extends a selection with Shift held: the rows from the previous caret to the present one all
// take the state the present row has just got. A change in the number of selected rows shows that
// a row was switched and the caret did not merely move.
void OnListChange(WindowHandle dialog) {
  const WindowHandle list = IntervalList(dialog);
  const int caret = platform::ListCaret(list);
  platform::SetItemInt(dialog, kIntervalCaretNumber, caret + 1);
  const int selected = platform::ListSelectedCount(list);
  PreferenceHours& s = P();
  if (selected != s.lastSelected && s.lastCaret >= 0 && s.lastCaret != caret && platform::IsKeyHeld(platform::key::kShift)) {
    const bool on = platform::ListSelected(list, caret);
    platform::SelectListRange(list, std::min(s.lastCaret, caret), std::max(s.lastCaret, caret), on);
  }
  s.lastCaret = caret;
  // Counted again, because extending the range may have changed the number since it was first
  // read.
  s.lastSelected = platform::ListSelectedCount(list);
}

std::intptr_t OnCreatePreferenceHours(WindowHandle dialog) {
  PreferenceHours& s = P();
  if (s.place.x == kNeverPlaced) {
    services::CentreDialog(dialog);
  } else {
    platform::PlaceWindow(dialog, s.place);
  }
  BuildIntervals(IntervalList(dialog));
  // There are always seven boxes; those beyond the model's days stay disabled.
  for (int d = 0; d < 7; ++d) platform::EnableItem(dialog, kFirstDay + d, d < model::DayCount());
  platform::CheckRadioItem(dialog, kFirstMark, kFirstMark + 3, kFirstMark + 3);
  bool bad = false;
  // One period without times is enough to show the warning, although the dialog still works with
  // the others.
  for (int p = 0; p < model::PeriodsPerDay(); ++p) bad = bad || !Timed(p);
  platform::ShowItem(dialog, kBadTimes, bad);
  const FieldEditTarget t = DataWindow().CurrentFieldEditTarget();
  char description[100] = {};
  model::DescribeElement(std::max(t.element, 0), t.kind, description);
  platform::SetDialogCaption(dialog, platform::Utf8From1252(description));
  services::ShellState().helpContextId = kPreferenceHoursHelpContext;
  // Forgets the caret of an earlier opening, so that a first click with Shift does not extend from
  // a row of the old list.
  s.lastCaret = -1;
  s.lastSelected = 0;
  UpdatePrefHorasButtons(dialog);
  return 1;
}

// Every command except closing ends at UpdatePrefHorasButtons, because days, marks and intervals
// all decide which buttons are enabled. A new case should leave by break to keep this.
std::intptr_t PidePrefHorasDlgProc(const Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case platform::Msg::Create: return OnCreatePreferenceHours(dialog);
    case platform::Msg::Command:
      switch (m.commandId) {
        case kIntervals:
          if (m.notifyCode == platform::notify::kListSelChange) OnListChange(dialog);
          break;
        case kAllDays: {
          // The first day decides for all: if it is checked, every day is cleared, otherwise every
          // day is checked.
          const bool clear = platform::ItemCheck(dialog, kFirstDay) == platform::CheckState::Checked;
          for (int d = 0; d < model::DayCount(); ++d) {
            platform::CheckItem(dialog, kFirstDay + d, clear ? platform::CheckState::Unchecked : platform::CheckState::Checked);
          }
          break;
        }
        case kAllHours: {
          P().allHours = !P().allHours;
          const int items = platform::ListCount(IntervalList(dialog));
          if (items > 0) platform::SelectListRange(IntervalList(dialog), 0, items - 1, P().allHours);
          break;
        }
        case kApply: Apply(dialog); break;
        case kCurrent: ShowCurrent(dialog); break;
        case kHelpButton: services::ShowContextHelp(dialog); break;
        case 2: {
          // The position has to be read before the dialog ends; the next opening uses it instead
          // of centring.
          const platform::Rect r = platform::WindowRect(dialog);
          P().place = {r.left, r.top};
          platform::EndDialog(dialog, 0);
          return 1;
        }
        default: break;
      }
      UpdatePrefHorasButtons(dialog);
      return 1;
    default: return 0;
  }
}

}  // namespace

// Refuses to open when no period has times, as the list would be empty. Otherwise it lends the
// pane's grid to the dialog through the shared state, where Apply writes the marks directly.
void RunPidePrefHoras(WindowHandle owner) {
  const FieldEditTarget t = DataWindow().CurrentFieldEditTarget();
  bool timed = false;
  for (int p = 0; p < model::PeriodsPerDay(); ++p) timed = timed || Timed(p);
  if (!timed) {
    services::ShowErrorById(kStrNoTimes);
    return;
  }
  if (t.element < 0 || t.window == platform::kNoWindow) return;
  const PaneGridCopies pane = DataWindow().PreferencePaneCopies();
  P().grid = pane.grid;
  services::RunDialogInModalLevel("PidePrefHoras", owner, PidePrefHorasDlgProc);
  // The pointer is dropped as soon as the dialog is gone, since it is valid only for this call.
  P().grid = nullptr;
  // Done whatever the dialog's result: marks already applied are kept when it is closed, and there
  // is no way to cancel them here.
  StoreCurrentElementGrid(pane.grid, pane.counts, pane.countRecord);
}

}  // namespace editors
