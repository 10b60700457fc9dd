// The rooms of the teachers of the selection: the rooms and extra rooms
// counted over units and blocks, the dialog's row with its room columns cut
// by "»" and scrolled, and the printed listing that carries a teacher over
// to the next page.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/message.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/print_script.h"
#include "platform/testing/recording_canvas.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "print/print.h"
#include "services/print_service.h"
#include "review_school_fixture.h"
#include "units/dialogs/teacher_rooms.h"
#include "units/units.h"

namespace unitstest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;
using units::kTeacherRoomsOfBlocks;
using units::kTeacherRoomsOfUnits;

constexpr int kCmdTeacherRooms = 1826;

// Adds rooms beside the room_ of the base fixture, which is A1 and has to be used by name because
// it is not in rooms_.
class TeacherRoomsTest : public ReviewSchoolTest {
 protected:
  // Names start at A2, so rooms_[0] is A2 and AddRooms(2) adds A2 and A3.
  void AddRooms(int count) {
    for (int i = 2; i < count + 2; ++i) rooms_.push_back(fixtures::AddElement(model::kRooms, "A" + std::to_string(i), "Aula"));
  }
  // One byte per room, indexed by the room itself, with 1 for the rooms to count as extra.
  std::vector<std::uint8_t> Chosen(std::vector<int> rooms) const {
    std::vector<std::uint8_t> chosen(static_cast<std::size_t>(model::ElementCountOfKind(model::kRooms)), 0);
    for (int r : rooms) chosen[static_cast<std::size_t>(r)] = 1;
    return chosen;
  }
  // An unplaced unit with a single class; the relations are the numbers of its incompatible units.
  fixtures::UnitSpec In(int room, int subject, int teacher, int group, std::vector<int> relations = {}) const {
    return fixtures::UnitSpec(model::kNotPlaced, {fixtures::EntryWords{room, subject, teacher, {group}}}, 0, -1, std::move(relations));
  }
  std::vector<int> rooms_;  // A2, A3...
};

TEST_F(TeacherRoomsTest, ExtraRoomsCountChosenRoomsInsideOneGroupOfLinkedUnits) {
  AddRooms(2);
  const int a2 = rooms_[0], a3 = rooms_[1];
  // Units 1 and 2 incompatible (one cluster) in A1 and A2; unit 3 alone in A3.
  fixtures::SetUnits({In(room_, mat_, ana_, g1_, {2}), In(a2, mat_, ana_, g1_, {1}), In(a3, len_, ana_, g2_)});
  // Units are numbered from 1, so position 0 belongs to no unit and stays 0.
  const std::vector<std::uint8_t> all{0, 1, 1, 1};
  struct Case {
    std::vector<int> chosen;
    int extra;
  };
  // A1 and A2 lie in the same cluster, so the second of them is one extra room. A1 alone has no
  // second room, and A1 with A3 falls into two clusters with one chosen room in each, so both give
  // 0.
  for (const Case& c : {Case{{room_, a2}, 1}, Case{{room_}, 0}, Case{{room_, a3}, 0}, Case{{}, 0}}) {
    const units::TeacherRooms t = units::CountTeacherRoomsOver(kTeacherRoomsOfUnits, all, Chosen(c.chosen));
    // The choice of rooms affects only the extra rooms: ANA has her three rooms in each case, even
    // with none chosen.
    EXPECT_EQ(t.roomCount[static_cast<std::size_t>(ana_)], 3);
    EXPECT_EQ(t.extraRooms[static_cast<std::size_t>(ana_)], c.extra) << c.chosen.size();
    EXPECT_EQ(t.extraSum, c.extra);
    EXPECT_EQ(t.roomCount[static_cast<std::size_t>(lui_)], 0) << "a teacher without classes";
    EXPECT_EQ(t.pairs, 3);
    EXPECT_EQ(t.largest, 3);
  }
  // Without unit 2 the room A2 drops out, which leaves A1 and A3 as her rooms and no cluster with
  // two chosen ones.
  const units::TeacherRooms partial = units::CountTeacherRoomsOver(kTeacherRoomsOfUnits, {0, 1, 0, 1}, Chosen({room_, a2}));
  EXPECT_EQ(partial.roomCount[static_cast<std::size_t>(ana_)], 2) << "units out of the selection count nowhere";
  EXPECT_EQ(partial.extraSum, 0);
}

TEST_F(TeacherRoomsTest, BlocksCountTheWeeklySessionsOfTheirSubjectsOnlyInTheSelection) {
  AddRooms(1);
  const int three = fixtures::AddSubject("TRI", {1, 1, 1});
  const int two = fixtures::AddSubject("DOS", {2, 1});
  const fixtures::EntryWords a{room_, three, ana_, {g1_}}, b{room_, two, ana_, {g2_}}, c{rooms_[0], three, ana_, {g1_}};
  // Blocks 1 and 2 use the same room for different subjects; block 3 uses A2 but is left out of
  // the selection.
  fixtures::SetBlocks({{1, {a}}, {1, {b}}, {1, {c}}});
  const units::TeacherRooms t = units::CountTeacherRoomsOver(kTeacherRoomsOfBlocks, {0, 1, 1, 0}, {});
  EXPECT_EQ(t.roomCount[static_cast<std::size_t>(ana_)], 1);
  const std::vector<units::RoomUse> uses = units::TeacherRoomUsesInOrder(t, ana_);
  ASSERT_EQ(uses.size(), 1u);
  EXPECT_EQ(uses[0].room, room_);
  // The two blocks add up in one entry for the room: 1+1+1 for TRI and 2+1 for DOS make 6.
  EXPECT_EQ(uses[0].count, model::SumSubjectFormat(three) + model::SumSubjectFormat(two));
}

// Draws the row on a recording canvas and returns its texts in drawing order, which the caller
// relies on when it expects the cut mark to be the last one.
std::vector<std::string> RowTexts(DialogDriver& d, int row) {
  platform::driver::RecordingCanvas canvas(4000, 40);
  d.DrawRow(200, row, {0, 0, 4000, 20}, canvas.canvas());
  std::vector<std::string> texts;
  for (const auto& t : canvas.Texts()) texts.push_back(t.text);
  return texts;
}

TEST_F(TeacherRoomsTest, TheDialogListsEveryTeacherAndCutsALongRowWithAMarkThatScrolls) {
  AddRooms(30);
  std::vector<fixtures::UnitSpec> units;
  // One unit of ANA in each of the 30 new rooms and none in A1, so A1 can be chosen for counting
  // without giving an extra room.
  for (int room : rooms_) units.push_back(In(room, mat_, ana_, g1_));
  OpenListingAll(units);
  // Lists show the elements in their display order, so the index is turned into a row before it is
  // clicked.
  const int roomRow = model::OrderPositionOf(model::kRooms, room_);
  // The command first asks for the rooms to count and then opens the listing, so both scripts must
  // be ready beforehand.
  OnDialog("HazSelImpresion", [roomRow](DialogDriver& d) {
    EXPECT_FALSE(d.Enabled(1)) << "a room to count is needed";
    d.ClickRow(200, roomRow);
    d.Click(1);
  });
  std::vector<std::string> teachers, first, scrolled, empty;
  std::string totals;
  OnDialog("AulasProfesores", [&](DialogDriver& d) {
    teachers = d.Rows(200);
    totals = d.Text(202);
    const int anaRow = model::OrderPositionOf(model::kTeachers, ana_);
    first = RowTexts(d, anaRow);
    empty = RowTexts(d, model::OrderPositionOf(model::kTeachers, lui_));
    // The scroll is sent as a message from scroll bar 224, since the change is wanted in the drawn
    // columns. One line down moves on by one room: A2 disappears and A3 is still there.
    platform::Message scroll;
    scroll.id = platform::Msg::HScroll;
    scroll.window = d.Handle();
    scroll.control = platform::DialogItem(d.Handle(), 224);
    scroll.scrollCode = platform::ScrollCode::LineDown;
    platform::SendMsg(d.Handle(), scroll);
    scrolled = RowTexts(d, anaRow);
    d.Click(110);
  });
  Command(kCmdTeacherRooms);
  EXPECT_EQ(static_cast<int>(teachers.size()), model::ElementCountOfKind(model::kTeachers));
  EXPECT_EQ(teachers[static_cast<std::size_t>(model::OrderPositionOf(model::kTeachers, ana_))], "ANA");
  // The first number is the rooms of the teachers, the second the extra rooms.
  EXPECT_EQ(totals, "Total: 30-0");
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.back(), "»");
  EXPECT_NE(std::find(first.begin(), first.end(), "30"), first.end()) << "the number of rooms";
  // The space after the name matters: without it A20 to A29 would also match A2.
  EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](const std::string& s) { return s.rfind("A2 ", 0) == 0; }));
  EXPECT_FALSE(std::any_of(scrolled.begin(), scrolled.end(), [](const std::string& s) { return s.rfind("A2 ", 0) == 0; }));
  EXPECT_TRUE(std::any_of(scrolled.begin(), scrolled.end(), [](const std::string& s) { return s.rfind("A3 ", 0) == 0; }));
  EXPECT_EQ(std::count(empty.begin(), empty.end(), "0"), 1) << "0 rooms and no room columns";
  EXPECT_EQ(std::count(empty.begin(), empty.end(), "»"), 0);
}

TEST_F(TeacherRoomsTest, APrintedTeacherGoesOnAtTheNextRoomOnTheNextPage) {
  AddRooms(200);
  // The line is filled in by hand, so the printing is tested without the counting. Each of the 200
  // rooms has one use, far more than fit on one page.
  print::TeacherRoomsLine line;
  line.teacher = ana_;
  line.rooms = 200;
  for (int room : rooms_) line.uses.emplace_back(room, 1);
  const std::filesystem::path pdf = folder_ / "aulas.pdf";
  platform::driver::InstallTestPrinter(pdf);
  // With the PDF option off the listing goes through the printer chooser, where the test printer
  // is answered first and the font after it.
  services::PrintEngine().toPdf = false;
  platform::driver::ScriptChooserAnswers(
      {platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false), platform::driver::AnswerPrintFont(14)});
  OnDialog("TituloImpresion", [](DialogDriver& d) { d.Click(1); });
  print::PrintTeacherRooms(main_, {line});
  const auto& pages = platform::driver::PrintedPages();
  // A fatal check, because the second page is read below.
  ASSERT_GE(pages.size(), 2u);
  // Compares whole texts, so A2 does not match A20.
  const auto hasText = [](const platform::driver::DrawingRecord& page, const std::string& text) {
    return std::any_of(page.texts.begin(), page.texts.end(), [&](const auto& t) { return t.text == text; });
  };
  EXPECT_TRUE(hasText(pages[0], "ANA"));
  EXPECT_TRUE(hasText(pages[0], "A2"));
  EXPECT_FALSE(hasText(pages[1], "ANA")) << "the teacher's text is not repeated";
  EXPECT_FALSE(hasText(pages[1], "A2"));
  int lastOnFirst = 0;
  for (int room : rooms_) {
    // The rooms were added in a row, so the distance to rooms_[0] plus 2 gives the number in the
    // name. A later match overwrites an earlier one, which leaves the last room of the first page.
    if (hasText(pages[0], "A" + std::to_string(room - rooms_[0] + 2))) lastOnFirst = room - rooms_[0] + 2;
  }
  EXPECT_TRUE(hasText(pages[1], "A" + std::to_string(lastOnFirst + 1))) << "the next room";
  platform::driver::RemoveTestPrinter();
}

}  // namespace
}  // namespace unitstest
