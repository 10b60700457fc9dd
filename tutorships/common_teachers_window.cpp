// The opening of the common teachers window: the data source, the class
// pairs of every group, the choice of groups and subgroups, the minimum
// common hours and the indifferent subjects and teachers, the matrix, and
// the window with its header of union sizes.
#include "tutorships/common_teachers_window.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/menu.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/number_dialogs.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "tutorships/common_teachers_table.h"
#include "tutorships/grid_window.h"
#include "ui/colour_schemes.h"
#include "ui/element_selection.h"
#include "ui/owner_draw.h"
#include "ui/subgroups_dialog.h"

namespace tutorships {
namespace {

// Opens the common teachers window as a chain of steps over the one shared CommonTeacherTable. The
// data source is asked and each group's pairs are collected, then the user's choices fill the
// table's order, minimum hours and ignore marks, and only then are the matrix and the frame made.
// A cancelled or failed step goes through one clean-up function and gives back no window. The
// dialogs of groups, subjects and teachers hand over their choice in the model's shared mark
// array, so each choice must be copied out before the next dialog fills it again.
constexpr int kStrUnionsAdded = 337;
constexpr int kStrChooseIgnoredSubjects = 764;  // "Elija asignaturas"
constexpr int kStrChooseIgnoredTeachers = 765;  // "Elija profesores"
constexpr int kStrNotCounted = 766;           // " a no tener en cuenta en Profesores Comunes"
constexpr int kStrUnions = 661;               // "Uniones: "
constexpr int kIgnoredPurpose = 109;
constexpr int kProposedHours = 2;

// The blocks or units label arrives in Windows-1252 and is converted before joining the resource
// text, because titles are passed on as UTF-8.
std::string CommonTeachersTitle() {
  char label[64] = {};
  model::AppendBlocksUnitsLabel(label);
  return services::LoadResString(kStrCommonTeachersTitle) + platform::Utf8From1252(label);
}

// Gives kNoWindow back so that a failing step can return this call directly. The tables freed
// depend on the window mode, so the mode must be set before the first step that may end here.
platform::WindowHandle FailCommonTeachersOpening() {
  ui::DeleteCurrentBrush();
  ReleaseGridWindowTables();
  return platform::kNoWindow;
}

// The work copy written back into the groups' subgroup bytes; an undo step
// first and the data marked changed when a byte differs.
void WriteSubgroupBytes(const ui::SubgroupTable& copy) {
  const int groups = model::ElementCountOfKind(model::kGroups);
  bool snapshot = false;
  for (int g = 0; g < groups; ++g) {
    std::uint8_t* bytes = model::SubgroupSlotBytes(g);
    const std::uint8_t* copied = copy.data() + static_cast<std::size_t>(g) * ui::kSubgroupSlots;
    if (std::equal(copied, copied + ui::kSubgroupSlots, bytes)) continue;
    // Taken just before the first byte is overwritten, so the undo step holds the old subgroups.
    // The flag keeps it to one step however many groups differ, and none when the copy equals the
    // data.
    if (!snapshot) model::TakeUndoSnapshot(kTutorshipsUndoAction, 0);
    snapshot = true;
    std::copy(copied, copied + ui::kSubgroupSlots, bytes);
  }
  if (snapshot) model::Model().modifiedFlags |= model::kDataEditFlags;
}

// Every chosen group of a union brings the rest of its ring; the number of
// groups so added.
int AddUnitedGroups(std::uint8_t* marks, int groups) {
  int added = 0;
  for (int g = 0; g < groups; ++g) {
    if ((marks[g] & ui::kMarkChosen) == 0) continue;
    int x = model::LinkedGroupOf(g);
    // A link outside 0 .. groups - 1 ends the walk, which covers a group without a union. The step
    // limit ends a chain that loops without coming back to g.
    for (int step = 0; step < kUnionRingSteps && x >= 0 && x < groups && x != g; ++step) {
      if ((marks[x] & ui::kMarkChosen) == 0) ++added;
      marks[x] |= ui::kMarkChosen;
      x = model::LinkedGroupOf(x);
    }
  }
  return added;
}

}  // namespace

int ChooseCommonTeacherGroups(platform::WindowHandle owner) {
  CommonTeacherTable& t = CommonTeachers();
  const int groups = model::ElementCountOfKind(model::kGroups);
  ui::SubgroupTable copy(static_cast<std::size_t>(groups) * ui::kSubgroupSlots);
  for (int g = 0; g < groups; ++g) {
    const std::uint8_t* bytes = model::SubgroupSlotBytes(g);
    std::copy(bytes, bytes + ui::kSubgroupSlots, copy.begin() + static_cast<std::ptrdiff_t>(g) * ui::kSubgroupSlots);
  }
  // The sort touches the copy alone, so leaving the dialog by cancel keeps the groups' own bytes
  // as they were.
  ui::SortAllSubgroupSlots(copy);
  // The groups listed so far are proposed again; at the opening the order is still empty.
  const std::vector<int> preselected(t.order.begin(), t.order.end());
  if (ui::DefineSubgroups(owner, copy, preselected) <= 0) return 0;
  WriteSubgroupBytes(copy);
  std::uint8_t* marks = model::ElementMarkArray();
  // The unions are completed before the order is refilled, so that the groups added here are
  // listed too.
  const int added = AddUnitedGroups(marks, groups);
  // The refilled list runs by ascending group number, whatever sort it had before. Matrix, totals
  // and grid keys made from the old order no longer fit it and must be made again by the caller.
  t.order.clear();
  for (int g = 0; g < groups; ++g) {
    if ((marks[g] & ui::kMarkChosen) != 0) t.order.push_back(static_cast<std::int16_t>(g));
  }
  if (added > 0) services::ShowNoticeById(kStrUnionsAdded);
  return 1;
}

int AskCommonHoursMinimum(platform::WindowHandle owner) {
  // The bounds are shared state read by the number dialog, so they are set right before asking.
  // The upper one is raised to 1 for a week without cells, which would otherwise give the empty
  // range 1 .. 0.
  services::NumberDialogBounds() = {1, std::max(model::CellsPerWeek(), 1)};
  const int hours = services::AskNumberBetween(owner, kProposedHours, kStrCommonHours);
  // A cancel leaves the stored minimum alone. Past this point the result is at least 1, which is
  // why the opening can treat everything below 1 as a cancel.
  if (hours < 0) return hours;
  CommonTeachers().minimumHours = std::max(hours, 1);
  return CommonTeachers().minimumHours;
}

int ChooseIgnoredElements(platform::WindowHandle owner, int kind) {
  CommonTeacherTable& t = CommonTeachers();
  // Subjects and teachers share one mark array by number, told apart by the bit: entry 5 holds
  // 0x01 for subject 5 and 0x08 for teacher 5.
  const std::uint8_t bit = kind == model::kSubjects ? kIgnoredSubject : kIgnoredTeacher;
  const int count = std::min(model::ElementCountOfKind(kind), static_cast<int>(t.ignoreMarks.size()));
  std::uint8_t* marks = model::ElementMarkArray();
  for (int e = 0; e < count; ++e) {
    // The whole byte is assigned, not combined, so marks left by an earlier dialog disappear.
    // Elements already ignored start as chosen.
    marks[e] = static_cast<std::uint8_t>(ui::kMarkOffered | ((t.ignoreMarks[static_cast<std::size_t>(e)] & bit) != 0 ? ui::kMarkChosen : 0));
  }
  // Teacher 0 gets the chosen and forced marks whatever its stored bit says.
  if (kind == model::kTeachers && count > 0) marks[0] = ui::kMarkOffered | ui::kMarkChosen | ui::kMarkForced;
  const std::string title =
      services::LoadResString(kind == model::kSubjects ? kStrChooseIgnoredSubjects : kStrChooseIgnoredTeachers) + services::LoadResString(kStrNotCounted);
  services::ShellState().dialogPurposeCode = kIgnoredPurpose;
  const int result = ui::RunHazSelImpresion(owner, title, ui::kKeepMarks, kind);
  if (result < 0) return result;
  for (int e = 0; e < count; ++e) {
    std::uint8_t& mark = t.ignoreMarks[static_cast<std::size_t>(e)];
    // Only the bit of this kind changes: for subjects, an entry 0x09 that is no longer chosen
    // becomes 0x08 and keeps its teacher mark.
    mark = (marks[e] & ui::kMarkChosen) != 0 ? static_cast<std::uint8_t>(mark | bit) : static_cast<std::uint8_t>(mark & ~bit);
  }
  return result;
}

void ShowUnionSizes() {
  const CommonTeacherTable& t = CommonTeachers();
  int sizes[3] = {0, 0, 0};
  // Indexed by group number and not by position in the list, hence sized for every group of the
  // table.
  std::vector<std::uint8_t> visited(static_cast<std::size_t>(t.groups), 0);
  for (const int a : t.order) {
    if (visited[static_cast<std::size_t>(a)] != 0) continue;
    int n = 0;
    for (const int b : t.order) {
      if (!IsUnitedCell(t.CellAt(a, b))) continue;
      // Counts group a itself when its first lettered cell is with another group. If the diagonal
      // cell is lettered and comes first, a is counted there as b instead. Either way a group 3
      // united with 4 and 5 gives n = 3.
      if (n == 0 && a != b) {
        visited[static_cast<std::size_t>(a)] = 1;
        ++n;
      }
      visited[static_cast<std::size_t>(b)] = 1;
      ++n;
    }
    // The size picks the counter: 1 goes to place 0, 2 to place 1, and 3 or more to place 2. A
    // group without a lettered cell has n = 0 and is left out. One pair and one union of four show
    // as "0-1-1".
    if (n > 0) ++sizes[std::min(n - 1, 2)];
  }
  const std::string text = services::LoadResString(kStrUnions) + std::to_string(sizes[0]) + "-" + std::to_string(sizes[1]) + "-" +
                           std::to_string(sizes[2]);
  const platform::WindowHandle field = platform::ChildById(services::ShellState().workWindow, kUnionSizesField);
  if (field != platform::kNoWindow) platform::SetWindowTitle(field, text);
}

platform::WindowHandle OpenCommonTeachersWindow() {
  if (!RegisterGridWindowClasses()) return platform::kNoWindow;
  GridWindow() = GridWindowState{};
  // Set before any step that can fail, since the set-up, the view flags and the clean-up all
  // choose their table by the mode.
  GridWindow().mode = kCommonTeachersMode;
  ReleaseCommonTeacherTables();
  const int source = PrepareGridWindow(true);
  if (source == 0) return FailCommonTeachersOpening();
  CommonTeacherTable& t = CommonTeachers();
  // Whatever view was saved, the window opens with its sort marked as pending.
  t.viewFlags = static_cast<std::uint8_t>(services::pref::Byte(kPrefCommonView) | kCommonSortPending);
  // One array serves both kinds, so the larger count decides: 80 teachers and 30 subjects give 80
  // entries. It must be sized before the ignore dialogs, which clip their element count to it.
  t.ignoreMarks.assign(static_cast<std::size_t>(
                           std::max(model::ElementCountOfKind(model::kTeachers), model::ElementCountOfKind(model::kSubjects))),
                       0);
  // The mask keeps the table number within 0 .. 3 whatever byte was saved.
  ui::SelectColourTable(services::pref::Byte(kPrefCommonColours) & 3);
  CollectClassPairs(source);
  const platform::WindowHandle main = services::ShellState().mainWindow;
  // The short circuit stops at the first cancel, so no later dialog appears. The tests differ
  // because the results do: 1 for chosen groups, at least 1 for hours, and not negative for the
  // ignore dialogs, where 0 is no cancel.
  if (ChooseCommonTeacherGroups(main) != 1 || AskCommonHoursMinimum(main) < 1 || ChooseIgnoredElements(main, model::kSubjects) < 0 ||
      ChooseIgnoredElements(main, model::kTeachers) < 0) {
    return FailCommonTeachersOpening();
  }
  // The matrix depends on the groups, the minimum hours and the ignore marks, so it comes after
  // all the choices. The grid takes its row and column keys next, before the frame is laid out
  // from them.
  BuildCommonTeacherMatrix();
  SyncGridOrders();
  const platform::WindowHandle w = CreateGridWindow(CommonTeachersTitle());
  if (w == platform::kNoWindow) return FailCommonTeachersOpening();
  // Comes after the frame is made, because the text goes into a header field that is looked up in
  // the work window.
  ShowUnionSizes();
  return w;
}

}  // namespace tutorships
