// "Ver/Editar horario" through the real windows: the editor opens as the
// work window of the sample school, lays itself out, follows the lists, the
// mouse and its bars, and closes back to the state it found.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/main_window.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/menus.h"
#include "platform/testing/recording_canvas.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/window_images.h"
#include "platform/window.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/window_positions.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"
#include "ui/element_list.h"
#include "ui/hover_tips.h"
#include "views/editor_grid.h"
#include "views/editor_layout.h"
#include "views/editor_options.h"
#include "views/editor_shared.h"
#include "views/editor_state.h"
#include "views/editor_tips.h"
#include "views/editor_unit_pane.h"

namespace {

using platform::WindowHandle;

constexpr int kEditorCommand = 1143;
constexpr int kCloseEditor = 1604;
constexpr int kHideRooms = 1673;
constexpr int kPeriodTimes = 1674;

class TimetableEditorTest : public apptest::StartedShellTest {
 protected:
  void SetUp() override {
    apptest::StartedShellTest::SetUp();
    ASSERT_GT(fixtures::BuildSchool(fixtures::SmallSchool()), 0);
    app::UpdateMainMenuState();
    views::Editor() = views::EditorState{};
  }
  void TearDown() override {
    if (Editor() != platform::kNoWindow) platform::DestroyAppWindow(Editor());
    views::Editor() = views::EditorState{};
    apptest::StartedShellTest::TearDown();
  }

  WindowHandle Open() {
    EXPECT_TRUE(platform::driver::ChooseMenuItem(main_, kEditorCommand));
    platform::DispatchPending();
    return Editor();
  }
  static WindowHandle Editor() { return services::ShellState().workWindow; }
  static WindowHandle Child(int id) { return platform::ChildById(Editor(), id); }
  static int ListPosition(int kind) {
    return services::ReadI32(model::Model().header.data() + model::kCursorsOffset + 4 * kind);
  }
  // A row other than the one the list shows (the lists of the other kinds
  // follow the cursor unit); its position.
  static int OtherRow(int kind) {
    const WindowHandle list = Child(views::kFirstListControl + kind);
    return (platform::ListCurrent(list) + 1) % platform::ListCount(list);
  }
  static void ClickRow(int kind, int row) {
    const WindowHandle list = Child(views::kFirstListControl + kind);
    const platform::Rect r = platform::ListItemRect(list, row);
    platform::driver::Click(list, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    platform::DispatchPending();
  }
  // The centre of a visible cell of a grid.
  static platform::Point CellPoint(int column, int row) {
    const views::EditorGeometry& g = views::Editor().geometry;
    return {g.zoomedLabelWidth + g.zoomedCellWidth * column + g.zoomedCellWidth / 2,
            g.headerHeight + g.zoomedCellHeight * row + g.zoomedCellHeight / 2};
  }
};

TEST_F(TimetableEditorTest, OpensOnTheGroupOfTheFileAndReopensOnTheLastTeacher) {
  services::WriteI32(model::Model().header.data() + model::kCursorsOffset + 4 * model::kGroups, 1);
  services::pref::SetByte(views::kPrefGroupsAtEnd, 0x05);
  const WindowHandle editor = Open();
  ASSERT_NE(editor, platform::kNoWindow);
  EXPECT_EQ(platform::ClassNameOf(editor), "ProgHorEdiHor");
  EXPECT_EQ(platform::WindowTitle(editor), "Ver/Editar horario");
  EXPECT_EQ(platform::OwnerOf(editor), main_);
  EXPECT_EQ(services::pref::Byte(views::kPrefGroupsAtEnd), 0x04);

  // Subjects, teachers, groups and rooms from left to right, each under its caption.
  int left = -1;
  for (int kind : {model::kSubjects, model::kTeachers, model::kGroups, model::kRooms}) {
    const platform::Rect list = platform::WindowRect(Child(views::kFirstListControl + kind));
    EXPECT_GT(list.left, left) << kind;
    left = list.left;
    const platform::Rect caption = views::Editor().kindCaptions[static_cast<std::size_t>(kind)];
    const platform::Point captionAt = platform::ToScreen(editor, platform::Point{caption.left, caption.top});
    EXPECT_GE(captionAt.x, list.left) << kind;
    EXPECT_LT(captionAt.x, list.right) << kind;
    EXPECT_LT(captionAt.y, list.top) << kind;
  }
  EXPECT_EQ(views::Editor().currentKind, model::kGroups);
  EXPECT_EQ(platform::ListCurrent(Child(views::kFirstListControl + model::kGroups)), 1);
  EXPECT_EQ(views::Editor().currentElement, model::ElementAtOrderPosition(model::kGroups, 1));
  EXPECT_EQ(views::ActiveGrid(), views::kRightGrid);
  EXPECT_EQ(platform::WindowTitle(Child(views::kFirstCaptionLabel + model::kGroups)), "2");
  EXPECT_TRUE(platform::ControlUsesFont(Child(views::kRemainingButton), services::ShellState().fonts.boldFont));
  // The lists show; the units pane of a move does not.
  EXPECT_FALSE(platform::WindowVisible(Child(views::kMovePreviewPane)));
  EXPECT_TRUE(platform::WindowVisible(Child(views::kFirstListControl + model::kGroups)));

  const int row = OtherRow(model::kTeachers);
  ClickRow(model::kTeachers, row);
  const int teacher = model::ElementAtOrderPosition(model::kTeachers, row);
  EXPECT_EQ(views::Editor().currentKind, model::kTeachers);
  EXPECT_EQ(views::Editor().currentElement, teacher);
  EXPECT_EQ(views::ActiveGrid(), views::kLeftGrid);
  ASSERT_TRUE(platform::driver::ChooseMenuItem(editor, kCloseEditor));
  platform::DispatchPending();
  EXPECT_EQ(Editor(), platform::kNoWindow);
  EXPECT_EQ(services::pref::Byte(views::kPrefGroupsAtEnd), 0x05);

  ASSERT_NE(Open(), platform::kNoWindow);
  EXPECT_EQ(views::Editor().currentKind, model::kTeachers);
  EXPECT_EQ(views::Editor().currentElement, teacher);
  EXPECT_EQ(platform::ListCurrent(Child(views::kFirstListControl + model::kTeachers)), row);
}

// "Editar notas" > "Aulas...": the notes of every room, after an undo
// snapshot of the kind.
TEST_F(TimetableEditorTest, EditingTheNotesOfAKindOpensThemForEveryElement) {
  ASSERT_EQ(model::AllocateUndoBuffers(), 1);
  ASSERT_NE(Open(), platform::kNoWindow);
  constexpr int kRoomNotes = 1307 + 4096 * model::kRooms;
  std::string caption;
  platform::driver::OnDialog("NotasHorario", [&caption](platform::driver::DialogDriver& d) {
    caption = d.Caption();
    d.Click(2);
  });
  EXPECT_TRUE(platform::driver::ChooseMenuItem(Editor(), kRoomNotes));
  platform::DispatchPending();
  platform::driver::ClearDialogScripts();
  EXPECT_EQ(caption, "Notas al horario de " + services::LoadResString(529 + model::kRooms));
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 163);
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).value, model::kRooms);
}

TEST_F(TimetableEditorTest, MinimisingTheEditorMinimisesTheProgram) {
  const WindowHandle editor = Open();
  ASSERT_NE(editor, platform::kNoWindow);
  const int split = views::Editor().splitY;
  platform::driver::ChangeStateFromTitleBar(editor, platform::ShowMode::Minimised);
  platform::DispatchPending();
  EXPECT_TRUE(platform::IsMinimised(main_));
  EXPECT_EQ(views::Editor().splitY, split);
}

TEST_F(TimetableEditorTest, FirstLayoutShowsEveryPeriodAndATallerWindowMovesTheBarInProportion) {
  services::pref::SetInt16(views::kPrefEditorSplitY, 0);
  const WindowHandle editor = Open();
  ASSERT_NE(editor, platform::kNoWindow);
  const views::EditorState& e = views::Editor();
  const int n = views::ShownPeriodCount();
  const int lh = ui::ElementLists().textHeight;
  const int height = platform::ClientRect(editor).Height() - e.statusBarHeight;
  ASSERT_GE(height, 20 * lh + 10);
  EXPECT_EQ(e.visibleRows, n);
  // The grid fits every period: the last period's row ends inside the grid;
  // the splitter bar stands just above the grids and the unit strip just
  // below them (within 2 pixels each).
  const views::EditorGeometry& g = e.geometry;
  const WindowHandle grid = Child(views::kLeftGrid);
  EXPECT_LE(g.headerHeight + n * g.zoomedCellHeight, platform::ClientRect(grid).Height());
  const platform::Rect gridRect = platform::WindowRect(grid);
  const int barGap = gridRect.top - platform::WindowRect(Child(views::kHorizontalBar)).bottom;
  const int stripGap = platform::WindowRect(Child(views::kUnitPane)).top - gridRect.bottom;
  EXPECT_GE(barGap, 0);
  EXPECT_LE(barGap, 2);
  EXPECT_GE(stripGap, 0);
  EXPECT_LE(stripGap, 2);
  EXPECT_EQ(services::pref::Int16(views::kPrefEditorSplitY), e.splitY);

  // The bar keeps its proportion of the height the layout saved last.
  const int saved = services::ReadWindowPlacement(views::kEditorPlacementRecord).height;
  const platform::Rect before = platform::WindowRect(editor);
  const int split = e.splitY;
  platform::ResizeWindow(editor, {before.Width(), before.Height() + before.Height() / 2});
  platform::DispatchPending();
  const int expected = split * platform::WindowRect(editor).Height() / saved;
  EXPECT_NEAR(e.splitY, expected, 1);
  EXPECT_EQ(services::pref::Int16(views::kPrefEditorSplitY), e.splitY);
}

TEST_F(TimetableEditorTest, AVerticalBarReleasedBeyondItsNeighbourStopsShortOfIt) {
  const WindowHandle editor = Open();
  ASSERT_NE(editor, platform::kNoWindow);
  struct Case {
    int bar;
    int releaseX;  // relative to the bar's neighbour
    int expected;  // relative to the same
  };
  const auto bound = [](int i) { return views::ListPaneBound(i); };
  const int width = platform::ClientRect(editor).Width();
  for (const Case c : {Case{0, 60, -170}, Case{1, 40, -170}, Case{2, 90, -88}, Case{0, -5000, 84}}) {
    const int neighbour = c.releaseX < -1000 ? 0 : bound(c.bar + 1);
    const WindowHandle bar = Child(views::kFirstVerticalBar + c.bar);
    platform::driver::MouseDown(bar, {1, 1});
    EXPECT_EQ(services::ShellState().draggedBar, views::kFirstVerticalBar + c.bar);
    platform::driver::MouseUp(editor, {std::min(neighbour + c.releaseX, width + 200), 20});
    platform::DispatchPending();
    EXPECT_EQ(services::ShellState().draggedBar, 0);
    EXPECT_EQ(bound(c.bar), neighbour + c.expected) << c.bar;
  }
}

TEST_F(TimetableEditorTest, ClicksMoveTheCursorSwitchGridsAndShowTheCellText) {
  const WindowHandle editor = Open();
  ASSERT_NE(editor, platform::kNoWindow);
  views::EditorState& e = views::Editor();
  const WindowHandle right = Child(views::kRightGrid);
  const WindowHandle left = Child(views::kLeftGrid);
  platform::RepaintNow(right);
  platform::RepaintNow(left);

  platform::driver::Click(right, CellPoint(3, 2));
  EXPECT_EQ(e.cursorColumn, 3);
  EXPECT_EQ(e.cursorRow, 2);
  EXPECT_EQ(e.currentCell, 3 * model::PeriodsPerDay() + views::ShownPeriod(2));

  // The other grid shows the timetable the cursor unit leads to; a click
  // there makes it current with the cursor on the clicked cell.
  platform::RepaintNow(right);
  platform::RepaintNow(left);
  const int secondKind = e.secondKind;
  const int second = e.secondElement;
  ASSERT_GE(secondKind, 0);
  platform::driver::Click(left, CellPoint(1, 0));
  EXPECT_EQ(e.currentKind, secondKind & 3);
  EXPECT_EQ(e.currentElement, second);
  EXPECT_EQ(e.cursorColumn, 1);
  EXPECT_EQ(e.cursorRow, 0);

  // Ctrl and the right button show the cell's text.
  platform::driver::Click(right, CellPoint(2, 1), platform::driver::Button::Right, platform::mod::kControl);
  const std::string tip = ui::HoverTipShown();
  EXPECT_EQ(tip.rfind("Día: Miércoles\nHora: ", 0), 0u) << tip;

  // A selection in a list makes its element current.
  const int room = OtherRow(model::kRooms);
  ClickRow(model::kRooms, room);
  EXPECT_EQ(e.currentKind, model::kRooms);
  EXPECT_EQ(e.currentElement, model::ElementAtOrderPosition(model::kRooms, room));
}

// The cell text shown while Ctrl and the right button are held keeps that
// click's menu away, not the next one's: the shown tip takes its button's
// release (so no menu message follows it) and hides on it.
TEST_F(TimetableEditorTest, TheRightClickAfterAHeldCellTextOpensTheContextMenu) {
  ASSERT_NE(Open(), platform::kNoWindow);
  services::pref::SetInt16(views::kPrefContextMenus, views::kContextMenuEditorBit);
  const WindowHandle right = Child(views::kRightGrid);
  platform::driver::MouseDown(right, CellPoint(2, 1), platform::driver::Button::Right, platform::mod::kControl);
  ASSERT_NE(ui::HoverTipShown(), "");
  ui::HideHoverTip();

  platform::driver::ClearShownPopupMenus();
  platform::driver::Click(right, CellPoint(2, 1), platform::driver::Button::Right);
  platform::DispatchPending();
  EXPECT_EQ(platform::driver::ShownPopupMenus().size(), 1U);
}

TEST_F(TimetableEditorTest, ADragStartsOnlyFromTheCursorCellOfTheActiveGrid) {
  const WindowHandle editor = Open();
  ASSERT_NE(editor, platform::kNoWindow);
  views::EditorState& e = views::Editor();
  const WindowHandle right = Child(views::kRightGrid);
  const WindowHandle left = Child(views::kLeftGrid);
  // Put the cursor on a cell with a unit.
  const std::int16_t* row = model::GetElementTimetableRow(e.currentKind, e.currentElement);
  int column = -1;
  int shownRow = -1;
  for (int r = 0; r < e.visibleRows && column < 0; ++r) {
    for (int d = 0; d < e.visibleDays; ++d) {
      if (row[d * model::PeriodsPerDay() + views::ShownPeriod(r)] > 0) {
        column = d;
        shownRow = r;
        break;
      }
    }
  }
  ASSERT_GE(column, 0);
  platform::driver::Click(right, CellPoint(column, shownRow));
  platform::RepaintNow(right);
  ASSERT_GT(e.cursorUnit, 0);
  int r = 0;
  int c = 0;
  struct Case {
    WindowHandle grid;
    int column;
    int row;
    bool starts;
  };
  const int otherColumn = (column + 1) % e.visibleDays;
  for (const Case& k : {Case{right, column, shownRow, true}, Case{right, otherColumn, shownRow, false},
                        Case{left, column, shownRow, false}}) {
    EXPECT_EQ(views::DragMayStart(k.grid, CellPoint(k.column, k.row), r, c), k.starts) << k.column << " " << k.row;
  }

  // A unit fixed with J: a press moved by less than half a character asks
  // nothing; beyond it the editor refuses the drag.
  model::UpdateChainFlagBits(e.cursorUnit, 4, 0xC0);
  platform::driver::ClearShownMessageBoxes();
  const platform::Point start = CellPoint(column, shownRow);
  platform::driver::MouseDown(right, start);
  platform::driver::MoveMouse(right, start, platform::mod::kLeftButton);
  platform::driver::MoveMouse(right, {start.x + views::FixedCharWidth() / 2, start.y}, platform::mod::kLeftButton);
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
  platform::driver::MoveMouse(right, {start.x + views::FixedCharWidth() + 1, start.y}, platform::mod::kLeftButton);
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text.rfind("Unidad fija (J):", 0), 0u);
  platform::driver::MouseUp(right, start);
  EXPECT_EQ(e.floatingCell, platform::kNoWindow);
}

TEST_F(TimetableEditorTest, BothGridsScrollTogether) {
  services::pref::SetInt16(views::kPrefEditorSplitY, 30000);  // the bar as low as it goes
  const WindowHandle editor = Open();
  ASSERT_NE(editor, platform::kNoWindow);
  const views::EditorState& e = views::Editor();
  ASSERT_LT(e.visibleRows, views::ShownPeriodCount());
  platform::Message scroll;
  scroll.id = platform::Msg::VScroll;
  scroll.scrollCode = platform::ScrollCode::LineDown;
  platform::SendMsg(Child(views::kLeftGrid), scroll);
  EXPECT_EQ(e.firstRow, 1);
  EXPECT_EQ(platform::ScrollBarOf(Child(views::kRightGrid), platform::ScrollBarKind::Vertical).position, 1);
  EXPECT_EQ(e.currentCell, e.cursorDay * model::PeriodsPerDay() + views::ShownPeriod(1 + e.cursorRow));
}

// Box 14 of a group counts the days above its maximum of difficult classes
// and is highlighted when two of its classes stand closer than their
// subject's separation allows.
TEST_F(TimetableEditorTest, TheDifficultDaysBoxOfAGroupLightsUpForClassesTooClose) {
  fixtures::NewSchool(5, 6, 4);
  const int subject = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  const int group = fixtures::AddGroup("1A");
  const int ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  const int luis = fixtures::AddElement(model::kTeachers, "LUI", "Luis");
  model::SubjectRecord(subject)[156] = static_cast<std::uint8_t>(4 << 4);
  model::GroupRecord(group)[147] = 10;
  using fixtures::UnitSpec;
  fixtures::SetUnits({UnitSpec(model::MakePlacement(1, 0), {{0, subject, ana, {group}}}),
                      UnitSpec(model::MakePlacement(1, 2), {{0, subject, luis, {group}}})});
  services::WriteI32(model::Model().header.data() + model::kCursorsOffset + 4 * model::kGroups,
                     model::OrderPositionOf(model::kGroups, group));
  services::pref::SetByte(views::kPrefEditorView, 0);
  ASSERT_NE(Open(), platform::kNoWindow);
  ASSERT_EQ(views::Editor().currentElement, group);
  const WindowHandle grid = Child(views::kRightGrid);
  platform::RepaintNow(grid);
  const platform::Rect box = views::Editor().boxes[14];
  ASSERT_GT(box.Width(), 2);
  EXPECT_EQ(platform::driver::WindowPixel(grid, {box.left + 1, box.top + 1}),
            platform::SystemColour(platform::SysColour::Highlight));
}

// The header of a multiple group of two parts and at most two cells, with
// three classes in its first cell and one in each of two more, and two
// classes wanted per cell: one class short of its minimums and none left to
// place (34, highlighted), one cell too many (36, highlighted), and more
// classes in a cell than its two parts (40, highlighted).
TEST_F(TimetableEditorTest, AMultipleGroupsHeaderCountsItsMinimumsClassesToPlaceCellsAndMaximum) {
  fixtures::NewSchool(5, 6, 4);
  const int subject = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  const int group = fixtures::AddGroup("M");
  const int extra = fixtures::MakeMultipleGroup(group, 2);
  model::GroupRecord(group)[151] = 2;
  model::SetGridCount(model::GroupRecord(extra), 0, 0, 2);
  std::vector<int> teachers;
  for (const char* t : {"ANA", "LUI", "PEP"}) teachers.push_back(fixtures::AddElement(model::kTeachers, t, t));
  using fixtures::UnitSpec;
  std::vector<UnitSpec> units;
  for (int t : teachers) units.push_back(UnitSpec(model::MakePlacement(0, 0), {{0, subject, t, {group}}}));
  for (int period : {1, 2}) units.push_back(UnitSpec(model::MakePlacement(0, period), {{0, subject, teachers[0], {group}}}));
  fixtures::SetUnits(units);
  services::WriteI32(model::Model().header.data() + model::kCursorsOffset + 4 * model::kGroups,
                     model::OrderPositionOf(model::kGroups, group));
  services::pref::SetByte(views::kPrefEditorView, 0);
  ASSERT_NE(Open(), platform::kNoWindow);
  ASSERT_EQ(views::Editor().currentElement, group);
  platform::driver::RecordingCanvas recording(1600, 1200);
  views::DrawGridHeaderBoxes(recording.canvas(), model::kGroups, group, 0, false);
  const auto& boxes = views::Editor().boxes;
  const auto shown = [&](int box) {
    for (const platform::driver::DrawnText& t : recording.Texts()) {
      if (t.rect.left == boxes[static_cast<std::size_t>(box)].left + 1 && t.rect.top == boxes[static_cast<std::size_t>(box)].top + 1) {
        return t.text + (t.textColour == platform::SystemColour(platform::SysColour::HighlightText) ? "*" : "");
      }
    }
    return std::string("none");
  };
  EXPECT_EQ(shown(34), "1*");
  EXPECT_EQ(shown(35), "0");
  EXPECT_EQ(shown(36), "1*");
  EXPECT_EQ(shown(40), "2*");
}

// The header boxes share their sides: the gaps box has no right side and
// the first flag box no left side.
TEST_F(TimetableEditorTest, TheHeaderBoxesAreFramedOnTheirOwnSidesOnly) {
  services::pref::SetByte(views::kPrefEditorView, 0);
  ASSERT_NE(Open(), platform::kNoWindow);
  const WindowHandle grid = Child(views::kRightGrid);
  platform::RepaintNow(grid);
  const auto& boxes = views::Editor().boxes;
  const platform::Rect gaps = boxes[6];
  const platform::Rect flag = boxes[7];
  ASSERT_GT(gaps.Width(), 2);
  ASSERT_GT(flag.Width(), 2);
  const platform::ColourRef line{0};
  const int gapsMiddle = (gaps.top + gaps.bottom) / 2;
  const int flagMiddle = (flag.top + flag.bottom) / 2;
  EXPECT_EQ(platform::driver::WindowPixel(grid, {gaps.left, gapsMiddle}), line);
  EXPECT_NE(platform::driver::WindowPixel(grid, {gaps.right - 1, gapsMiddle}), line);
  EXPECT_NE(platform::driver::WindowPixel(grid, {flag.left, flagMiddle}), line);
  EXPECT_EQ(platform::driver::WindowPixel(grid, {flag.right - 1, flagMiddle}), line);
}

// A school of its own: five days of six periods, the afternoon from the
// fourth; unit 1 has three classes of one group each, two relation words
// and a chain with unit 2.
class EditorUnitPaneTest : public TimetableEditorTest {
 protected:
  void SetUp() override {
    TimetableEditorTest::SetUp();
    fixtures::NewSchool(5, 6, 4);
    const int math = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
    language_ = fixtures::AddElement(model::kSubjects, "LEN", "Lengua");
    const int music = fixtures::AddElement(model::kSubjects, "MUS", "Música");
    groupA_ = fixtures::AddGroup("1A");
    const int groupB = fixtures::AddGroup("1B");
    const int groupC = fixtures::AddGroup("1C");
    const int room = fixtures::AddElement(model::kRooms, "A1", "Aula 1");
    const int ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
    luis_ = fixtures::AddElement(model::kTeachers, "LUI", "Luis");
    const int pepa = fixtures::AddElement(model::kTeachers, "PEP", "Pepa");
    using fixtures::UnitSpec;
    fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0),
                                 {{room, math, ana, {groupA_}}, {0, language_, luis_, {groupB}}, {0, music, pepa, {groupC}}},
                                 0, 2, {3, 4}),
                        UnitSpec(model::MakePlacement(0, 1), {{room, math, ana, {groupA_}}}, 0, 1),
                        UnitSpec(model::MakePlacement(2, 0), {{0, language_, luis_, {groupB}}}, 0, -1, {1}),
                        UnitSpec(model::MakePlacement(3, 0), {{0, music, pepa, {groupC}}}, 0, -1, {1})});
    services::WriteI32(model::Model().header.data() + model::kCursorsOffset + 4 * model::kGroups,
                       model::OrderPositionOf(model::kGroups, groupA_));
    services::pref::SetByte(views::kPrefHideRooms, 0);
    services::pref::SetByte(views::kPrefHideRelations, 0);
  }
  int groupA_ = 0;
  int language_ = 0;
  int luis_ = 0;
};

TEST_F(EditorUnitPaneTest, ShowsTheUnitItemByItemAndTheListsFollowTheClickedClass) {
  ASSERT_NE(Open(), platform::kNoWindow);
  const views::EditorState& e = views::Editor();
  ASSERT_EQ(e.currentElement, groupA_);
  platform::RepaintNow(Child(views::kRightGrid));
  ASSERT_EQ(e.cursorUnit, 1);
  // Number, chain link, two relations, then subject, teacher, room and
  // group of each class.
  EXPECT_EQ(views::UnitPaneItemCount(), 16);
  ASSERT_TRUE(platform::driver::ChooseMenuItem(Editor(), kHideRooms));
  EXPECT_EQ(views::UnitPaneItemCount(), 13);
  ASSERT_TRUE(platform::driver::ChooseMenuItem(Editor(), kHideRooms));

  // The teacher of the second class: item 9.
  const WindowHandle pane = Child(views::kUnitPane);
  platform::RepaintNow(pane);
  ASSERT_GE(e.paneVisibleItems / 2, 10);
  const int cw = views::FontCharWidth();
  platform::driver::Click(pane, {cw + 9 * 6 * cw + 3, 3});
  platform::RepaintNow(pane);
  EXPECT_EQ(e.paneItemKind, model::kTeachers);
  EXPECT_EQ(e.paneItemValue, luis_);
  EXPECT_EQ(platform::ListCurrent(Child(views::kFirstListControl + model::kTeachers)),
            model::OrderPositionOf(model::kTeachers, luis_));
}

TEST_F(EditorUnitPaneTest, TheHandShowsOverItemsWithATipOfTheirOwnWhileTheTipsAreOn) {
  services::pref::SetByte(views::kPrefTooltips, views::kEditorTipsBit);
  ASSERT_NE(Open(), platform::kNoWindow);
  platform::RepaintNow(Child(views::kRightGrid));
  const WindowHandle pane = Child(views::kUnitPane);
  platform::RepaintNow(pane);
  const int cw = views::FontCharWidth();
  const auto shapeOver = [&](int item) {
    platform::SetCursorShape(platform::CursorShape::Arrow);
    platform::driver::MoveMouse(pane, {cw + item * 6 * cw + 3, 3});
    return platform::CurrentCursorShape();
  };
  // The unit number shows no element; the chain link shows unit 2 and the
  // teacher of the second class shows the teacher.
  EXPECT_EQ(shapeOver(0), platform::CursorShape::Arrow);
  EXPECT_EQ(shapeOver(1), platform::CursorShape::Hand);
  EXPECT_EQ(shapeOver(9), platform::CursorShape::Hand);
  views::EditorHover().on = false;
  EXPECT_EQ(shapeOver(9), platform::CursorShape::Arrow);
}

TEST_F(EditorUnitPaneTest, AMultipleRoomShowsTheUnitsOfItsLinkedAndAssociatedRoomsButNotOfOneLeftOut) {
  const int hall = fixtures::AddElement(model::kRooms, "SAL", "Salón");
  const int gym = fixtures::AddElement(model::kRooms, "GIM", "Gimnasio");
  const int yard = fixtures::AddElement(model::kRooms, "PAT", "Patio");
  const int stage = fixtures::AddElement(model::kRooms, "ESC", "Escenario");
  for (int room : {hall, gym, yard}) model::SetRoomMultiple(model::RoomRecord(room), 3);
  model::RoomRecord(stage)[147] = static_cast<std::uint8_t>(hall);  // associated with the hall
  model::SetRoomNextLarger(model::RoomRecord(hall), gym);
  model::SetRoomNextLarger(model::RoomRecord(gym), yard);
  model::SetRoomSharing(model::RoomRecord(yard), 0x08);
  const int subject = fixtures::AddElement(model::kSubjects, "EF", "Educación física");
  using fixtures::UnitSpec;
  fixtures::SetUnits({UnitSpec(model::MakePlacement(4, 5), {{gym, subject, luis_, {groupA_}}}),
                      UnitSpec(model::MakePlacement(4, 5), {{yard, subject, 0, {groupA_ + 1}}}),
                      UnitSpec(model::MakePlacement(4, 5), {{stage, subject, 0, {groupA_ + 2}}})});
  services::WriteI32(model::Model().header.data() + model::kCursorsOffset + 4 * model::kRooms,
                     model::OrderPositionOf(model::kRooms, hall));
  ASSERT_NE(Open(), platform::kNoWindow);
  ClickRow(model::kRooms, model::OrderPositionOf(model::kRooms, hall));
  views::EditorState& e = views::Editor();
  ASSERT_EQ(e.currentElement, hall);
  e.cursorDay = 4;
  e.cursorPeriod = 5;
  e.cursorUnit = 0;
  const std::vector<views::UnitPaneItem> items = views::UnitPaneItems();
  std::vector<int> units;
  for (const views::UnitPaneItem& item : items) {
    if (units.empty() || units.back() != item.unit) units.push_back(item.unit);
  }
  EXPECT_EQ(units, (std::vector<int>{1, 3}));
}

// The other grid of a subject follows the teacher who gives that subject in
// the cursor cell's unit, not the first teacher of the unit, and never a
// teacher ignored in searches.
TEST_F(EditorUnitPaneTest, TheTeacherAtTheCursorCellIsTheOneWhoseClassHoldsTheElement) {
  ASSERT_NE(Open(), platform::kNoWindow);
  views::EditorState& e = views::Editor();
  e.cursorDay = 0;
  e.cursorPeriod = 0;
  int unit = 0;
  EXPECT_EQ(views::FindTeacherAtCursorCell(model::kSubjects, language_, &unit), luis_);
  EXPECT_EQ(unit, 1);
  model::ElementRecordAt(model::kTeachers, luis_)[168] |= 0x80;
  EXPECT_EQ(views::FindTeacherAtCursorCell(model::kSubjects, language_, &unit), -1);
}

// At the cursor cell of a subject the other grid shows the teacher of the
// subject's class there, and the groups list follows that class's first
// group (the unit pane leaves groups alone); an element picked in the unit
// pane comes before that teacher.
TEST_F(EditorUnitPaneTest, TheCursorCellOfASubjectShowsItsTeacherUnlessThePanePicksAnElement) {
  ASSERT_NE(Open(), platform::kNoWindow);
  ClickRow(model::kSubjects, model::OrderPositionOf(model::kSubjects, language_));
  views::EditorState& e = views::Editor();
  ASSERT_EQ(e.currentElement, language_);
  const WindowHandle grid = Child(views::ActiveGrid());
  platform::driver::Click(grid, CellPoint(0, 0));
  platform::RepaintNow(Child(views::kUnitPane));
  platform::RepaintNow(grid);
  ASSERT_EQ(e.cursorDay * 6 + e.cursorPeriod, 0);
  EXPECT_EQ(e.secondKind, model::kTeachers);
  EXPECT_EQ(e.secondElement, luis_);
  const int groupB = groupA_ + 1;
  EXPECT_EQ(ListPosition(model::kGroups), model::OrderPositionOf(model::kGroups, groupB));
  EXPECT_EQ(platform::ListCurrent(Child(views::kFirstListControl + model::kGroups)), model::OrderPositionOf(model::kGroups, groupB));

  // The first class's teacher, item 5 of the pane.
  const int cw = views::FontCharWidth();
  platform::driver::Click(Child(views::kUnitPane), {cw + 5 * 6 * cw + 3, 3});
  platform::RepaintNow(Child(views::kUnitPane));
  ASSERT_EQ(e.paneItemKind, model::kTeachers);
  const int picked = e.paneItemValue;
  ASSERT_NE(picked, luis_);
  platform::RepaintNow(grid);
  EXPECT_EQ(e.secondKind, model::kTeachers);
  EXPECT_EQ(e.secondElement, picked);
}

TEST_F(EditorUnitPaneTest, ThePeriodTimesPaneDrawsADoubleLineBeforeTheAfternoon) {
  ASSERT_NE(Open(), platform::kNoWindow);
  const WindowHandle pane = Child(views::kPeriodTimesPane);
  if (!views::EditorOption(views::kPrefPeriodTimes)) {
    ASSERT_TRUE(platform::driver::ChooseMenuItem(Editor(), kPeriodTimes));
  }
  ASSERT_TRUE(platform::WindowVisible(pane));
  platform::RepaintNow(pane);
  const int h = views::Editor().geometry.zoomedCellHeight;
  // Rows 0-2 are the morning; the afternoon begins at row 3.
  EXPECT_EQ(platform::driver::WindowPixel(pane, {2, 3 * h}), platform::ColourRef{0});
  EXPECT_EQ(platform::driver::WindowPixel(pane, {2, 3 * h + 1}), platform::ColourRef{0});
  EXPECT_NE(platform::driver::WindowPixel(pane, {2, 2 * h + 1}), platform::ColourRef{0});
}

}  // namespace
