// Opening, placing and closing the data window, its layout and fields.
#include <gtest/gtest.h>

#include <string>

#include "data/data.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "data/measures.h"
#include "data_fixture.h"
#include "editors/field_packers.h"
#include "model/model.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/testing/dialog_fit.h"
#include "platform/testing/input.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "services/window_positions.h"
#include "tests/fixtures/school_builder.h"

namespace datatest {
namespace {

using platform::WindowHandle;

TEST_F(DataWindowTest, EachKindOpensWithItsTitleMenuAndCounter) {
  struct Case {
    int kind;
    const char* title;
    std::vector<int> present;
    std::vector<int> absent;
  };
  const Case cases[] = {
      {model::kSubjects, "Asignaturas", {1186, 2549, 5974, 2638}, {1238, 1878}},
      {model::kGroups, "Grupos", {1238, 1842, 1843, 1844, 1878, 1199}, {1186, 5974, 2549}},
      {model::kRooms, "Aulas", {1238, 1889, 1281}, {1186, 10070, 2570}},
      {model::kTeachers, "Profesores", {2585, 1190, 1285, 1286}, {1186, 14166, 2500}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Open(c.kind)) << c.kind;
    EXPECT_EQ(platform::WindowTitle(window_), c.title);
    EXPECT_EQ(services::ShellState().workWindow, window_);
    for (int id : c.present) EXPECT_TRUE(HasItem(id)) << c.kind << " " << id;
    for (int id : c.absent) EXPECT_FALSE(HasItem(id)) << c.kind << " " << id;
    const int count = model::ElementCountOfKind(c.kind);
    EXPECT_EQ(ChildText(data::kCursorTextId), "1/" + std::to_string(count));
    Close();
    EXPECT_EQ(services::ShellState().workWindow, platform::kNoWindow);
  }
  ASSERT_TRUE(Open(model::kGroups));
  EXPECT_EQ(ChildText(data::kCursorTextId), "1/12");
}

TEST_F(DataWindowTest, AKindWithoutElementsHasNoCurrentElement) {
  fixtures::NewSchool(5, 6, 7);
  ASSERT_TRUE(Open(model::kSubjects));
  EXPECT_EQ(ChildText(data::kCursorTextId), "0/0");
  EXPECT_EQ(data::DataWindow().currentElement, -1);
  EXPECT_EQ(ChildText(2), "");
  Command(1194);  // Ctrl+PgDn
  EXPECT_EQ(Cursor(), -1);
  platform::driver::PressKey(data::ListPaneHandle(), platform::key::kDown);
  EXPECT_EQ(Cursor(), -1);
}

TEST_F(DataWindowTest, ReopensAtItsOwnPlacementMaximisedWhenItWas) {
  services::WriteWindowPlacement(3, {40, 30, 900, 650, 0});
  ASSERT_TRUE(Open(model::kRooms));
  const platform::Rect before = platform::WindowRect(window_);
  Close();
  ASSERT_TRUE(Open(model::kRooms));
  EXPECT_EQ(platform::WindowRect(window_), before);
  platform::ShowWindowAs(window_, platform::ShowMode::Maximised);
  platform::DispatchPending();
  Close();
  EXPECT_NE(services::ReadWindowPlacement(3).state, 0);
  EXPECT_EQ(services::ReadWindowPlacement(2).state, 0);  // groups keep their own
  ASSERT_TRUE(Open(model::kRooms));
  EXPECT_TRUE(platform::IsMaximised(window_));
}

// The window goes with the program and comes back with it: put back over
// the minimised main window, it would make the window system bring the
// program back at once.
TEST_F(DataWindowTest, MinimisingTheWindowMinimisesTheMainWindow) {
  ASSERT_TRUE(Open(model::kGroups));
  platform::driver::ChangeStateFromTitleBar(window_, platform::ShowMode::Minimised);
  EXPECT_TRUE(platform::IsMinimised(main_));
  EXPECT_TRUE(platform::IsMinimised(window_));
  platform::driver::ChangeStateFromTitleBar(main_, platform::ShowMode::Restore);
  EXPECT_FALSE(platform::IsMinimised(main_));
  EXPECT_FALSE(platform::IsMinimised(window_));
  EXPECT_TRUE(platform::WindowVisible(window_));
}

TEST_F(DataWindowTest, TheMainWindowGoingTakesTheDataWindowWithIt) {
  ASSERT_TRUE(Open(model::kTeachers));
  ASSERT_TRUE(model::HasTotalsBuffer(model::kTeachers));
  platform::DestroyAppWindow(main_);
  EXPECT_EQ(data::DataWindowHandle(), platform::kNoWindow);
  EXPECT_EQ(services::ShellState().workWindow, platform::kNoWindow);
  EXPECT_EQ(services::ShellState().workMenu, platform::kNoMenu);
  EXPECT_FALSE(model::HasTotalsBuffer(model::kTeachers));
}

TEST_F(DataWindowTest, TotalsTakenFromBlocksAreNoticedOnce) {
  ASSERT_GT(model::UnitCount(), 0);
  model::Fields().totalsSource = 1 << model::kGroups;
  ASSERT_TRUE(Open(model::kGroups));
  EXPECT_EQ(LastMessageText(), "Se están viendo TU tomadas de Bloques");
  Close();
  platform::driver::ClearShownMessageBoxes();
  ASSERT_TRUE(Open(model::kGroups));
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
}

TEST_F(DataWindowTest, AnotherWindowsRequestPutsTheCursorOnItsElementAndField) {
  const int code = 42;  // "Máx.clases difícile&s:"
  data::SetPendingFieldRequest(model::kGroups | (1 << 2) | (code << 8) | (5 << 16));
  ASSERT_TRUE(Open(model::kGroups));
  EXPECT_EQ(data::DataWindow().currentElement, 5);
  EXPECT_EQ(data::DataWindow().fieldCursor, model::FieldCodeIndex(code, model::kGroups));
  EXPECT_NE(data::DataWindow().pendingFieldRequest, -1);  // kept for its requester
  Close();
  // A request for another kind is dropped.
  data::SetPendingFieldRequest(model::kRooms | (code << 8));
  ASSERT_TRUE(Open(model::kGroups));
  EXPECT_EQ(data::DataWindow().pendingFieldRequest, -1);
  EXPECT_EQ(data::DataWindow().fieldCursor, 0);
}

TEST_F(DataWindowTest, FieldsWithoutControlTakeNoRoom) {
  struct Case {
    int kind;
    int code;  // a field with a caption and no control
  };
  for (const Case c : {Case{model::kSubjects, 59}, Case{model::kGroups, 44}, Case{model::kTeachers, 114}}) {
    ASSERT_TRUE(Open(c.kind));
    const auto& w = data::DataWindow();
    for (int j = 0; j < data::DataFieldCount(c.kind); ++j) {
      const int code = data::DataFieldCode(c.kind, j);
      EXPECT_EQ(platform::ChildById(window_, code) == platform::kNoWindow, code == c.code) << c.kind << " " << code;
    }
    const int j = model::FieldCodeIndex(c.code, c.kind);
    const platform::Rect none = w.captions[static_cast<std::size_t>(j)];
    const platform::Rect next = w.captions[static_cast<std::size_t>(j + 1)];
    EXPECT_EQ(none.Width(), 0);
    EXPECT_EQ(next.left, none.left) << c.kind;
    EXPECT_EQ(next.top, none.top);
    Close();
  }
}

TEST_F(DataWindowTest, FieldControlsShowTheCurrentElement) {
  ASSERT_TRUE(Open(model::kSubjects));
  const int subject = data::DataWindow().currentElement;
  const model::Record r = model::SubjectRecord(subject);
  std::string abbreviation(reinterpret_cast<const char*>(r), 5);
  abbreviation.erase(abbreviation.find_last_not_of(' ') + 1);
  EXPECT_EQ(ChildText(2), abbreviation);
  EXPECT_EQ(ChildText(data::kAbbreviationTextId), abbreviation);
  char format[20] = {};
  const int length = model::FormatSubjectFormatText(r, format);
  EXPECT_EQ(ChildText(20), std::string(format, static_cast<std::size_t>(length)));
  EXPECT_EQ(ChildText(26), std::to_string((r[156] >> 4) & 7));
  EXPECT_EQ(platform::ComboCurrent(platform::ChildById(window_, 21)), (r[145] >> 2) & 1);
  // The captions are the kind's, with the special ones of the condition families.
  EXPECT_EQ(services::LoadResString(data::FieldLabelStringId(model::kSubjects, 13)), "Difíci&l:");
  EXPECT_EQ(services::LoadResString(data::FieldLabelStringId(model::kTeachers, 8)), "Máx.hueco&s:");
}

// The field controls are as wide as the field table says in characters,
// or wider where that leaves a choice field's entries cut ("No" showing as
// "N("): each entry shows whole in its closed box, and nothing overlaps.
TEST_F(DataWindowTest, EveryFieldShowsItsTextWholeBesideItsNeighbours) {
  for (const int kind : {model::kSubjects, model::kGroups, model::kRooms, model::kTeachers}) {
    ASSERT_TRUE(Open(kind));
    for (const std::string& fault : platform::driver::DialogLayoutFaults(window_)) ADD_FAILURE() << kind << ": " << fault;
    Close();
  }
}

// The field controls show their text in the list font; the status texts
// in the bold font, but for the element's abbreviation beside the grid.
TEST_F(DataWindowTest, FieldControlsUseTheListFontAndTheStatusTextsTheBoldFont) {
  ASSERT_TRUE(Open(model::kSubjects));
  const services::ScreenFontSet& fonts = services::ShellState().fonts;
  // Text, format, value button, code, list and number fields.
  for (const int code : {2, 3, 20, 9, 4, 6, 21, 26}) {
    EXPECT_TRUE(platform::ControlUsesFont(platform::ChildById(window_, code), fonts.listFont)) << code;
  }
  for (const int id : {200, 201, 203, 204}) {
    EXPECT_TRUE(platform::ControlUsesFont(platform::ChildById(window_, id), fonts.boldFont)) << id;
  }
  EXPECT_TRUE(platform::ControlUsesFont(platform::ChildById(window_, data::kAbbreviationTextId), fonts.listFont));
}

// Over a number field with a spin bar the wheel steps the number, within
// the field's range.
TEST_F(DataWindowTest, TheWheelStepsTheNumberOfTheFocusedField) {
  ASSERT_TRUE(Open(model::kSubjects));
  const platform::WindowHandle box = platform::ChildById(window_, 26);
  platform::SetWindowTitle(box, "6");
  platform::GiveFocus(box);
  ASSERT_EQ(platform::FocusedWindow(), box);
  const struct {
    int delta;
    const char* shown;
  } steps[] = {{120, "7"}, {120, "7"}, {-120, "6"}, {0, "5"}};
  for (const auto& step : steps) {
    platform::Message wheel;
    wheel.id = platform::Msg::MouseWheel;
    wheel.window = window_;
    wheel.wheelDelta = step.delta;
    platform::SendMsg(window_, wheel);
    EXPECT_EQ(ChildText(26), step.shown) << step.delta;
  }
}

// A subject's three formats keep four bits a session or a day: each edit
// takes "0" and nothing above 15, also in a day of 20 periods (a "G" would
// be stored as 0).
TEST_F(DataWindowTest, TheSubjectsFormatEditsTakeZeroAndNothingAboveFifteen) {
  fixtures::NewSchool(5, 20, 7);
  fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  ASSERT_TRUE(Open(model::kSubjects));
  const struct {
    int code;
    const char* typed;
    const char* kept;
  } cases[] = {{20, "0GF", "0F"}, {9, "0G", "0"}, {19, "G0", "0"}};
  for (const auto& c : cases) {
    const platform::WindowHandle edit = platform::ChildById(window_, c.code);
    ASSERT_NE(edit, platform::kNoWindow) << c.code;
    platform::SetWindowTitle(edit, "");
    platform::GiveFocus(edit);
    platform::driver::TypeText(edit, c.typed);
    EXPECT_EQ(ChildText(c.code), c.kept) << c.code;
  }
}

TEST_F(DataWindowTest, GridCellsAreNarrowerInWeeksOfSixOrSevenDays) {
  for (const int days : {5, 6, 7}) {
    fixtures::NewSchool(days, 6, 7);
    ASSERT_TRUE(Open(model::kRooms));
    const data::Measures m = data::CurrentMeasures();
    EXPECT_EQ(data::DataWindow().unscaledCells.width, days < 6 ? 4 * m.lw + 6 : 3 * m.lw + 6) << days;
    Close();
  }
}

TEST_F(DataWindowTest, ALowWindowKeepsTheFieldAreaAndHidesTheStatusBar) {
  ASSERT_TRUE(Open(model::kTeachers));
  const data::Measures m = data::CurrentMeasures();
  const int fieldArea = m.ch * (3 + 1) * 2;
  const WindowHandle status = platform::ChildById(window_, data::kStatusBarId);
  const platform::Rect outer = platform::WindowRect(window_);
  platform::ResizeWindow(window_, {outer.Width(), outer.Height() - platform::ClientRect(window_).Height() + fieldArea});
  platform::DispatchPending();
  EXPECT_FALSE(platform::WindowVisible(status));
  // The field rows keep their place below a grid area as high as they are.
  const auto& w = data::DataWindow();
  EXPECT_GE(w.captions[0].top, fieldArea);
  platform::ResizeWindow(window_, {outer.Width(), outer.Height()});
  platform::DispatchPending();
  EXPECT_TRUE(platform::WindowVisible(status));
}

TEST(FieldPackers, HexDigitsGoTwoToAByteLowNibbleFirst) {
  struct Case {
    const char* text;
    std::array<std::uint8_t, 8> bytes;
  };
  const Case cases[] = {
      {"12", {0x21, 0, 0, 0, 0, 0, 0, 0}},
      {"ab", {0xBA, 0, 0, 0, 0, 0, 0, 0}},
      {"G Z", {0x00, 0x03, 0, 0, 0, 0, 0, 0}},  // outside 0-F: "G" is 0, "Z" 3, a blank 0
      {"0123456789ABCDEF", {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE}},
  };
  for (const Case& c : cases) {
    std::array<std::uint8_t, 200> record{};
    record.fill(0xEE);
    editors::PackHexMaskText(record.data(), c.text);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(record[148 + i], c.bytes[i]) << c.text << " " << i;
    EXPECT_EQ(record[147], 0xEE);
    EXPECT_EQ(record[156], 0xEE);
  }
}

TEST(FieldPackers, DayDigitsStopAtTheDaysOfTheWeek) {
  fixtures::NewSchool(5, 6, 7);
  std::array<std::uint8_t, 4> bytes{};
  editors::PackDayHexDigits(bytes.data(), "12345678");
  EXPECT_EQ(bytes, (std::array<std::uint8_t, 4>{0x21, 0x43, 0x05, 0x00}));
  std::uint8_t byte = 0x0F;
  editors::SetBitOfByte(&byte, 1, 2);  // only the low bit of the value counts
  EXPECT_EQ(byte, 0x0D);
  editors::SetBitOfByte(&byte, 7, 1);
  EXPECT_EQ(byte, 0x8D);
}

}  // namespace
}  // namespace datatest
