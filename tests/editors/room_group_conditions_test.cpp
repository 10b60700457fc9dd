// The condition dialogs of rooms and groups: rings of equivalent rooms,
// separations, multiple and larger rooms, linked, disjoint and complementary
// groups, and the repair of the group partner bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "data/data.h"
#include "editors/choice_dialogs.h"
#include "editors/data_window_dialogs.h"
#include "editors/editors.h"
#include "editors/room_conditions.h"
#include "editors_fixture.h"
#include "model/fields/subgroups.h"
#include "model/model.h"
#include "model/records/group_value.h"
#include "model/relations/group_partners.h"
#include "platform/msgbox.h"
#include "platform/message.h"
#include "platform/testing/browser_requests.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "services/shell_state.h"

namespace editorstest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

using RoomGroupConditionsTest = EditorsTest;

// Runs the condition dialogs of rooms, groups and teachers under scripts and checks the bytes they
// leave in the records. Choose opens the dialog that belongs to a kind of element and a field code
// and hands back its result; scripts act while that call is running, so they must be registered
// first. Records are views of the model's own bytes, so one fetched before a dialog shows what the
// dialog wrote. Partner, disjoint and subgroup bytes hold a group's number plus one, with 0 for
// none, while room links hold plain numbers.
int Choose(int kind, int element, int code) {
  return editors::ChooseCodedField(platform::kNoWindow, kind, element, code).result;
}
// List rows follow the display order, so a room number is turned into its row before it is clicked
// or compared.
int RoomRow(int room) { return model::OrderPositionOf(model::kRooms, room); }
int GroupRow(int group) { return model::OrderPositionOf(model::kGroups, group); }
// 0 means that the room is in no ring.
int EquivalentNext(int room) { return model::RoomEquivalentNext(model::RoomRecord(room)); }
// 0 means no partner; a link to group 5 reads 6.
int LinkedPlusOne(int group) { return model::GroupPartnerPlusOne(model::GroupRecord(group)); }
// Closes the ring from the last room to the first: {1, 2} stores 1 to 2 and 2 to 1.
void LinkRooms(std::vector<int> ring) {
  for (std::size_t i = 0; i < ring.size(); ++i) {
    model::SetRoomEquivalentNext(model::RoomRecord(ring[i]), ring[(i + 1) % ring.size()]);
  }
}

// "Ay&uda" of each condition dialog opens the help page of its topic.
TEST_F(RoomGroupConditionsTest, HelpOpensTheTopicOfEachDialog) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / "condition-dialogs-help";
  fs::create_directories(folder);
  // The shell state outlives this test, so the path is put back at the end.
  const std::string savedHelp = services::ShellState().helpFilePath;
  services::ShellState().helpFilePath = (folder / "index.html").string();
  struct Case {
    const char* dialog;
    int topic;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"ElijaSeparacionAula", 31110, [] { Choose(model::kRooms, 2, 61); }},
      {"ElijaSeparacionGrupo", 31180, [] { Choose(model::kGroups, 1, 68); }},
      {"PideGrupoMultiple", 31138, [] { Choose(model::kGroups, 1, 43); }},
      {"ElijaDisGruSes", 31134, [] { Choose(model::kTeachers, 1, 112); }},
      {"AULASMENOSGRUPOS", 31172, [] { editors::RunAulasMenosGrupos(platform::kNoWindow, 2); }},
      {"ElijaHorasIncGP", 31087, [] { Choose(model::kGroups, 1, 41); }},
  };
  for (const Case& c : cases) {
    // The help page is named by topic beside index.html, as 31110.html for 31110, and is written
    // before the dialog asks for it.
    const fs::path page = folder / (std::to_string(c.topic) + ".html");
    std::ofstream(page) << "<html></html>";
    platform::driver::ClearBrowserRequests();
    OnDialog(c.dialog, [](DialogDriver& d) {
      d.Click(1161);
      d.Click(2);
    });
    c.open();
    EXPECT_EQ(platform::driver::BrowserRequests(), std::vector<std::string>{page.string()}) << c.dialog;
  }
  services::ShellState().helpFilePath = savedHelp;
  fs::remove_all(folder);
}

// Opened while a command runs (as from the initial conditions), each dialog
// still shows its own topic: opening the modal level put the command's.
TEST_F(RoomGroupConditionsTest, EachDialogKeepsItsTopicWhileACommandRuns) {
  // The dialogs opened from here on find a command running, until the 0 at the end.
  services::ShellState().currentCommandId = 1046;
  struct Case {
    const char* dialog;
    int topic;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"ElijaSeparacionAula", 31110, [] { Choose(model::kRooms, 2, 61); }},
      {"PideGrupoMultiple", 31138, [] { Choose(model::kGroups, 1, 43); }},
      {"ElijaDisGruSes", 31134, [] { Choose(model::kTeachers, 1, 112); }},
      {"AULASMENOSGRUPOS", 31172, [] { editors::RunAulasMenosGrupos(platform::kNoWindow, 2); }},
      {"ElijaHorasIncGP", 31087, [] { Choose(model::kGroups, 1, 41); }},
      {"ElijaGrLigado", 31052, [] { Choose(model::kGroups, 1, 45); }},
      {"ElijaDisjuntoGr", 31053, [] { Choose(model::kGroups, 1, 46); }},
      {"ElijaGruposComp", 31173, [] { Choose(model::kGroups, 1, 63); }},
      {"PONVALORYSUBGRUPOS", 31174, [] { editors::RunGroupValues(platform::kNoWindow); }},
  };
  for (const Case& c : cases) {
    // Stays 0 if the dialog never opens, which then fails the comparison.
    int shown = 0;
    OnDialog(c.dialog, [&shown](DialogDriver& d) {
      // Read while the dialog is open, before the click that closes it.
      shown = services::ShellState().helpContextId;
      d.Click(2);
    });
    c.open();
    EXPECT_EQ(shown, c.topic) << c.dialog;
  }
  services::ShellState().currentCommandId = 0;
}

TEST_F(RoomGroupConditionsTest, OnlyTheEditedRoomChosenLeavesItsRing) {
  LinkRooms({1, 2});
  OnDialog("ElijaAulasEqu", [](DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(200), (std::vector<int>{RoomRow(1), RoomRow(2)}));
    EXPECT_NE(d.Text(105).find(":"), std::string::npos);
    ReleaseModifiers(d);
    // A plain click leaves room 1 selected alone, so accepting takes it out of the ring.
    d.ClickRow(200, RoomRow(1));
    d.Click(110);
  });
  EXPECT_EQ(Choose(model::kRooms, 1, 60), 1);
  EXPECT_EQ(EquivalentNext(1), 0);
  EXPECT_EQ(EquivalentNext(2), 0);  // a ring of two that loses one ends
}

TEST_F(RoomGroupConditionsTest, CancellingTheEquivalentRoomsStillWarnsOfASeparatedRoomInARing) {
  LinkRooms({1, 2});
  // Gives room 1 a separation, field 61, while it stays in the ring, the pair of conditions the
  // warning is about.
  model::GiveFieldToElement(model::kRooms, 1, 61, model::RoomRecord(1), model::RoomRecord(1), 4, 1);
  OnDialog("ElijaAulasEqu", [](DialogDriver& d) { d.Click(2); });
  platform::driver::ClearShownMessageBoxes();
  // A cancelled choice returns a negative result, and the ring stays as it was.
  EXPECT_LT(Choose(model::kRooms, 1, 60), 0);
  EXPECT_EQ(EquivalentNext(1), 2);
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "Si un aula es equivalente a otra no se tiene en cuenta si es separada");
}

TEST_F(RoomGroupConditionsTest, ChosenRoomsFormOneRingAndShiftSkipsRoomsThatMayNotJoin) {
  model::SetRoomMultiple(model::RoomRecord(3), 4);  // a multiple room never joins
  LinkRooms({1, 2});
  OnDialog("ElijaAulasEqu", [](DialogDriver& d) {
    ReleaseModifiers(d);
    d.ClickRow(200, RoomRow(4), false, true);  // from room 2 by Shift, 3 skipped
    EXPECT_EQ(d.SelectedRows(200), (std::vector<int>{RoomRow(1), RoomRow(2), RoomRow(4)}));
    // Ctrl takes room 2 out again, leaving 1 and 4 to form the ring.
    d.ClickRow(200, RoomRow(2), true);
    d.Click(110);
  });
  EXPECT_EQ(Choose(model::kRooms, 1, 60), 1);
  EXPECT_EQ(EquivalentNext(1), 4);
  EXPECT_EQ(EquivalentNext(4), 1);
  EXPECT_EQ(EquivalentNext(2), 0);
  EXPECT_EQ(EquivalentNext(3), 0);
  // A multiple room is refused.
  platform::driver::ClearShownMessageBoxes();
  // No script is registered, since the refusal comes as a message and not through the dialog.
  EXPECT_LT(Choose(model::kRooms, 3, 60), 0);
  EXPECT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
}

TEST_F(RoomGroupConditionsTest, SeparationWordsAreClampedAndCarryTheChoiceOnlyWhenSeparated) {
  struct Case {
    const char* cells;
    int radio;
    int expected;
  };
  // The low byte holds the cells, limited to 126, and the next the radio choice, with 401 as 1.
  // 200 with 401 gives 126 + 256 = 382, 3 with 403 gives 3 + 768 = 771, and 0 cells drops the
  // choice.
  const Case cases[] = {{"0", 402, 0}, {"200", 401, 126 | (1 << 8)}, {"3", 403, 3 | (3 << 8)}};
  for (const Case& c : cases) {
    OnDialog("ElijaSeparacionAula", [&c](DialogDriver& d) {
      d.SetText(200, c.cells);
      d.Click(c.radio);
      // The row goes to parameter word 42, read below at offset 84.
      d.ChooseComboRow(2042, 2);
      d.Click(110);
    });
    EXPECT_EQ(Choose(model::kRooms, 2, 61), c.expected) << c.cells;
    EXPECT_EQ(model::RoomField61(model::RoomRecord(2)), c.expected) << c.cells;
  }
  EXPECT_EQ(model::ParameterWord(2 * 42), 2);
  // A separated group becomes fictitious and loses its tutor flag.
  const model::Record g = model::GroupRecord(1);
  model::SetGroupHasTutor(g);
  OnDialog("ElijaSeparacionGrupo", [](DialogDriver& d) {
    d.SetText(200, "2");
    d.Click(110);
  });
  Choose(model::kGroups, 1, 68);
  // The low seven bits are the cells; bit 7 is left out of the comparison.
  EXPECT_EQ(model::GroupField68(g) & 0x7F, 2);
  EXPECT_EQ(g[144] & 0x3F, 62);
  EXPECT_FALSE(model::GroupHasTutor(g));
}

TEST_F(RoomGroupConditionsTest, MultipleRoomWithoutMaximumLosesEveryAssociation) {
  model::SetRoomMultiple(model::RoomRecord(4), 3);
  // Byte 147 names the multiple room a room is associated with.
  for (int r : {1, 2}) model::RoomRecord(r)[147] = 4;
  OnDialog("ElijaAulaMul", [](DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(200), (std::vector<int>{RoomRow(1), RoomRow(2)}));
    ReleaseModifiers(d);
    // The plain click reduces the selection to room 1, and Ctrl on the same row then empties it.
    d.ClickRow(200, RoomRow(1));
    d.ClickRow(200, RoomRow(1), true);  // nothing selected
    d.SetText(301, "0");
    d.Click(110);
  });
  EXPECT_EQ(Choose(model::kRooms, 4, 66), 1);
  // Without a maximum the room is no longer multiple, so rooms 1 and 2 may not go on naming it.
  EXPECT_EQ(model::GetRoomMaxClasses(4), 0);
  EXPECT_EQ(model::GetAssociatedMultipleRoom(1), 0);
  EXPECT_EQ(model::GetAssociatedMultipleRoom(2), 0);
}

TEST_F(RoomGroupConditionsTest, AMaximumPastTheRoomRecordsIsRefused) {
  // Four rooms of 255 already make 1020 classes; a fifth would bring them to 1275.
  for (int r = 1; r <= 4; ++r) model::SetRoomMultiple(model::RoomRecord(r), 255);
  platform::driver::ClearShownMessageBoxes();
  OnDialog("ElijaAulaMul", [](DialogDriver& d) {
    d.SetText(301, "255");
    d.Click(110);
    EXPECT_TRUE(d.IsOpen());  // 176
    d.Click(2);
  });
  EXPECT_EQ(Choose(model::kRooms, 5, 66), -2);
  EXPECT_EQ(model::GetRoomMaxClasses(5), 0);
  ASSERT_FALSE(platform::driver::ShownMessageBoxes().empty());
  EXPECT_NE(platform::driver::ShownMessageBoxes().front().text.find("Demasiadas aulas m"), std::string::npos);
}

TEST_F(RoomGroupConditionsTest, LargerRoomOnlyForMultipleRooms) {
  for (int r : {4, 6}) model::SetRoomMultiple(model::RoomRecord(r), 2);
  // The double click both chooses and closes, with no click on the accept button.
  OnDialog("ElijaAulaMayorQue", [](DialogDriver& d) { d.DoubleClickRow(200, RoomRow(6)); });
  EXPECT_EQ(Choose(model::kRooms, 4, 67), 6);
  EXPECT_EQ(model::GetLargerRoom(4), 6);
  OnDialog("ElijaAulaMayorQue", [](DialogDriver& d) {
    // Room 4 already names 6, so 6 naming 4 would lead 4 to 6 and back to 4.
    d.DoubleClickRow(200, RoomRow(4));  // would close a cycle: may not be chosen
    EXPECT_TRUE(d.IsOpen());
    d.Click(2);
  });
  EXPECT_EQ(Choose(model::kRooms, 6, 67), -1);
  EXPECT_LT(Choose(model::kRooms, 1, 67), 0);  // an ordinary room: 449
}

// The groups' field list shows no linked group: the data window reaches it
// through its field editor as editing by selection does.
TEST_F(RoomGroupConditionsTest, LinkingAGroupUnlinksItsFormerPartnerFromTheDataWindow) {
  ASSERT_TRUE(Open(model::kGroups));
  // CurrentFieldEditTarget follows the current element, so group 3 is the one edited below.
  data::SetCurrentElement(3);
  // Both sides of a link are stored: 3 holds 8 and 7 holds 4.
  model::SetGroupPartnerPlusOne(model::GroupRecord(3), 7 + 1);
  model::SetGroupPartnerPlusOne(model::GroupRecord(7), 3 + 1);
  OnDialog("ElijaGrLigado", [](DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(200), std::vector<int>{GroupRow(7)});
    d.ClickRow(200, GroupRow(5));
    d.Click(110);
  });
  editors::RunFieldDialog(data::CurrentFieldEditTarget(), 45);
  // Linking 3 to 5 touches three records: 7 loses its partner, 3 holds 6 and 5 holds 4.
  EXPECT_EQ(LinkedPlusOne(7), 0);
  EXPECT_EQ(LinkedPlusOne(3), 6);
  EXPECT_EQ(LinkedPlusOne(5), 4);
  const int groups = model::ElementCountOfKind(model::kGroups);
  OnDialog("ElijaGrLigado", [groups](DialogDriver& d) {
    EXPECT_EQ(d.Rows(200).back(), "No");
    // The groups take rows 0 to groups - 1, so this is the last row, "No", which removes the link
    // on both sides.
    d.ClickRow(200, groups);
    d.Click(110);
  });
  editors::RunFieldDialog(data::CurrentFieldEditTarget(), 45);
  EXPECT_EQ(LinkedPlusOne(3), 0);
  EXPECT_EQ(LinkedPlusOne(5), 0);
}

TEST_F(RoomGroupConditionsTest, DisjointGroupsNameEachOtherAndAreAtMostFour) {
  const model::Record full = model::GroupRecord(2);
  // Fills bytes 152 to 155 with 8, 9, 10 and 11, that is groups 7 to 10, which leaves no slot to
  // name group 1.
  for (int slot = 0; slot < 4; ++slot) full[152 + slot] = static_cast<std::uint8_t>(7 + slot + 1);
  OnDialog("ElijaDisjuntoGr", [](DialogDriver& d) {
    ReleaseModifiers(d);
    d.ClickRow(200, GroupRow(2), true);  // its four slots are used
    EXPECT_TRUE(d.SelectedRows(200).empty());
    for (int g : {3, 4, 5, 6}) d.ClickRow(200, GroupRow(g), true);
    EXPECT_TRUE(d.Enabled(110));
    // A fifth partner would not fit the four slots, so accepting is barred until one is dropped.
    d.ClickRow(200, GroupRow(8), true);
    EXPECT_FALSE(d.Enabled(110));
    d.ClickRow(200, GroupRow(6), true);
    EXPECT_TRUE(d.Enabled(110));
    d.Click(110);
  });
  EXPECT_EQ(Choose(model::kGroups, 1, 46), 1);
  const model::Record r = model::GroupRecord(1);
  EXPECT_EQ((std::vector<int>{r[152], r[153], r[154], r[155]}), (std::vector<int>{4, 5, 6, 9}));
  // The other side: each names group 1, as 2, in its first slot.
  for (int g : {3, 4, 5, 8}) EXPECT_EQ(model::GroupRecord(g)[152], 2) << g;
  // Dropping one partner takes the group out of that partner's slots.
  OnDialog("ElijaDisjuntoGr", [](DialogDriver& d) {
    ReleaseModifiers(d);
    d.ClickRow(200, GroupRow(8), true);
    d.Click(110);
  });
  Choose(model::kGroups, 1, 46);
  EXPECT_EQ(model::GroupRecord(8)[152], 0);
  EXPECT_EQ(r[155], 0);
}

TEST_F(RoomGroupConditionsTest, ComplementaryRingAndEqualValues) {
  const int groups = model::ElementCountOfKind(model::kGroups);
  // Clears the rings: a group by itself names itself, unlike a room, whose link is then 0.
  for (int g = 0; g < groups; ++g) model::SetGroupComplementaryNext(model::GroupRecord(g), g);
  for (auto [g, next] : {std::pair{1, 2}, {2, 3}, {3, 1}}) model::SetGroupComplementaryNext(model::GroupRecord(g), next);
  OnDialog("ElijaGruposComp", [](DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(200).size(), 3u);
    // Pressed while all three are selected, so each gets 1 / 3. The values are expected to last
    // although the ring is dissolved afterwards.
    d.Click(900);  // "Poner igual valor seleccionados"
    ReleaseModifiers(d);
    d.ClickRow(200, GroupRow(2));  // the edited group stays chosen alone
    EXPECT_EQ(d.SelectedRows(200), std::vector<int>{GroupRow(2)});
    d.Click(110);
  });
  EXPECT_EQ(Choose(model::kGroups, 2, 63), 2);
  for (int g : {1, 2, 3}) EXPECT_EQ(editors::FormatGroupValue(model::GroupValue(g)), ".333") << g;
  for (int g : {1, 2, 3}) EXPECT_EQ(model::NextComplementaryGroup(g), g) << g;  // every member left the ring
  // The leading zero is dropped below 1, as in .333, but the 1 is kept.
  EXPECT_EQ(editors::FormatGroupValue(1.0f), "1.000");
}

TEST_F(RoomGroupConditionsTest, PartnerRepairClearsOnlyBrokenBytesAndReportsEachFaultOnce) {
  const int groups = model::ElementCountOfKind(model::kGroups);
  model::SetGroupPartnerPlusOne(model::GroupRecord(1), 2 + 1);
  model::SetGroupPartnerPlusOne(model::GroupRecord(2), 1 + 1);  // a sound pair
  model::SetGroupPartnerPlusOne(model::GroupRecord(3), 3 + 1);  // itself
  // Group numbers end at groups - 1, so this points one past the last.
  model::SetGroupPartnerPlusOne(model::GroupRecord(4), groups + 1);
  model::GroupRecord(5)[152] = 6 + 1;  // 6 does not name 5 back
  model::GroupRecord(5)[153] = 7 + 1;
  // The answering byte need not be in the same slot: 5 names 7 in the second and 7 names 5 in the
  // third.
  model::GroupRecord(7)[154] = 5 + 1;  // a sound pair
  model::GroupRecord(8)[152] = 8 + 1;  // itself
  platform::driver::ClearShownMessageBoxes();
  model::CheckGroupPartnerBytes(false);
  EXPECT_EQ(LinkedPlusOne(1), 3);
  EXPECT_EQ(LinkedPlusOne(2), 2);
  EXPECT_EQ(LinkedPlusOne(3), 0);
  EXPECT_EQ(LinkedPlusOne(4), 0);
  EXPECT_EQ(model::GroupRecord(5)[152], 0);
  // The sound byte keeps its slot; the cleared one before it is not closed up.
  EXPECT_EQ(model::GroupRecord(5)[153], 8);
  EXPECT_EQ(model::GroupRecord(7)[154], 6);
  EXPECT_EQ(model::GroupRecord(8)[152], 0);
  const auto& shown = platform::driver::ShownMessageBoxes();
  // Four bytes were broken, two of each kind, yet each kind is reported once.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(shown[0].text.find("grupos ligados"), std::string::npos);
  EXPECT_NE(shown[1].text.find("grupos disjuntos"), std::string::npos);
}

TEST_F(RoomGroupConditionsTest, SubgroupsAreAtMostEightAndASubgroupHasNone) {
  const model::Record owner = model::GroupRecord(0);
  owner[156] = 5 + 1;  // group 5 is a subgroup of group 0
  model::GroupRecord(11)[156] = 10 + 1;  // group 11 has subgroups: it may not become one
  OnDialog("ElijaSubgrupos", [](DialogDriver& d) {
    EXPECT_EQ(d.Rows(300).size(), 1u);  // group 5 "es subgrupo de" group 0
    ReleaseModifiers(d);
    // Group 5 already belongs to group 0, so it may not have subgroups of its own.
    d.ClickRow(200, GroupRow(1), true);
    EXPECT_TRUE(d.SelectedRows(200).empty());  // nothing may be chosen
    d.Click(110);
  });
  EXPECT_EQ(Choose(model::kGroups, 5, 36), 0);
  OnDialog("ElijaSubgrupos", [](DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(200), std::vector<int>{GroupRow(5)});
    ReleaseModifiers(d);
    for (int g = 1; g <= 4; ++g) d.ClickRow(200, GroupRow(g), true);
    // Refused, so the selection stays at five: group 5 and 1 to 4.
    d.ClickRow(200, GroupRow(11), true);
    EXPECT_EQ(d.SelectedRows(200).size(), 5u);
    for (int g = 6; g <= 9; ++g) d.ClickRow(200, GroupRow(g), true);
    EXPECT_FALSE(d.Enabled(110));  // nine chosen
    // Enter must not get past the disabled button.
    d.PressKey(platform::key::kEnter);
    EXPECT_TRUE(d.IsOpen());
    // Dropping 5 brings nine down to eight, which can be accepted.
    d.ClickRow(200, GroupRow(5), true);
    d.Click(110);
  });
  EXPECT_EQ(Choose(model::kGroups, 0, 36), 1);
  // Groups 1 to 4 and 6 to 9, each plus one, fill bytes 156 to 163.
  EXPECT_EQ((std::vector<int>(owner + 156, owner + 164)), (std::vector<int>{2, 3, 4, 5, 7, 8, 9, 10}));
}

// The groups' window offers the subgroups of its current group in its
// menu (no field control shows them): the dialog describes the caret group
// with its accents, and the choice is stored in the group.
TEST_F(RoomGroupConditionsTest, SubgroupsOfTheCurrentGroupFromTheGroupsMenu) {
  constexpr int kSubgroupsCommand = 2659;
  ASSERT_TRUE(Open(model::kGroups));
  const int current = data::CurrentFieldEditTarget().element;
  const int other = current == 5 ? 4 : 5;
  OnDialog("ElijaSubgrupos", [&](DialogDriver& d) {
    EXPECT_NE(platform::WindowTitle(d.Handle()).find("Elija un máximo de 8 subgrupos de: "), std::string::npos);
    EXPECT_NE(d.Text(103).find("º A Primaria"), std::string::npos) << d.Text(103);  // the caret group, readable
    ReleaseModifiers(d);
    d.ClickRow(200, GroupRow(other), true);
    d.Click(110);
  });
  ASSERT_TRUE(platform::driver::ChooseMenuItem(window_, kSubgroupsCommand));
  EXPECT_EQ(model::GroupRecord(current)[156], other + 1);
  EXPECT_EQ(model::FindGroupOfSubgroup(other), current);
}

TEST_F(RoomGroupConditionsTest, MultipleGroupGetsItsExtraRecordAndLosesItWhenOrdinary) {
  const int extras = model::ElementCount(model::kCountExtraGroups);
  model::GroupRecord(2)[178] = 3;  // separated: may not be multiple
  EXPECT_EQ(Choose(model::kGroups, 2, 43), -1);
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "Un grupo no puede ser a la vez separado y múltiple.");
  const model::Record g = model::GroupRecord(1);
  g[151] = 252;  // no limit of cells
  OnDialog("PideGrupoMultiple", [](DialogDriver& d) {
    // The number of classes can be typed after radio 601 is chosen.
    EXPECT_FALSE(d.Enabled(31));
    d.Click(601);
    EXPECT_TRUE(d.Enabled(31));
    EXPECT_EQ(d.Text(32), "252");
    d.SetText(31, "3");
    d.SetText(32, "400");  // clamped to 252
    d.Click(110);
  });
  EXPECT_EQ(Choose(model::kGroups, 1, 43), 1);
  EXPECT_EQ(model::GroupMultiple(g), 3);
  EXPECT_EQ(g[151], 252);
  EXPECT_EQ(model::ElementCount(model::kCountExtraGroups), extras + 1);
  // Extra records are numbered from 1, so the new one has the number of the new count.
  EXPECT_EQ(model::GroupExtraRecordNumber(g), extras + 1);
  OnDialog("PideGrupoMultiple", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(31), "3");
    d.SetText(32, "20");
    d.Click(110);
  });
  Choose(model::kGroups, 1, 43);  // same classes: only the maximum of cells changes
  EXPECT_EQ(g[151], 20);
  EXPECT_EQ(model::ElementCount(model::kCountExtraGroups), extras + 1);
  OnDialog("PideGrupoMultiple", [](DialogDriver& d) {
    d.Click(600);
    d.Click(110);
  });
  Choose(model::kGroups, 1, 43);
  EXPECT_EQ(model::GroupMultiple(g), 0);
  EXPECT_EQ(model::GroupExtraRecordNumber(g), 0);
  // Being ordinary again also puts the 20 cells back to 252.
  EXPECT_EQ(g[151], 252);
  EXPECT_EQ(model::ElementCount(model::kCountExtraGroups), extras);
}

TEST_F(RoomGroupConditionsTest, GroupDistanceIsTwoClampedNibblesAndMultipleGroupsAreNeverIgnored) {
  const int teacher = 1;
  // The low nibble, 1, shows in edit 301 and the high one, 2, in 311.
  model::TeacherRecord(teacher)[196] = 0x21;
  // Bit 0x80 of byte 145 marks a group as ignored; 4 then becomes multiple with the mark still on.
  model::GroupRecord(3)[145] |= 0x80;
  model::GroupRecord(4)[145] |= 0x80;
  model::SetGroupMultiple(model::GroupRecord(4), 2);
  OnDialog("ElijaDisGruSes", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(301), "1");
    EXPECT_EQ(d.Text(311), "2");
    EXPECT_EQ(d.Rows(400).size(), 1u);  // group 4 is multiple: no longer ignored
    EXPECT_EQ(d.Text(401), "1");
    d.SetText(301, "20");
    d.Click(110);
  });
  // 20 is cut to 15, the most a nibble holds, so the byte is 15 + 32 = 47.
  EXPECT_EQ(Choose(model::kTeachers, teacher, 112), 15 + 16 * 2);
  EXPECT_EQ(model::TeacherRecord(teacher)[196], 15 + 16 * 2);
  // Dropped from the record too, not just from the list.
  EXPECT_EQ(model::GroupRecord(4)[145] & 0x80, 0);
}

}  // namespace
}  // namespace editorstest
