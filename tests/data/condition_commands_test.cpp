// The data window's commands on conditions: subjects selected by their
// departments, and timetable types given by the periods of the units.
#include <gtest/gtest.h>
#include "services/print_service.h"
#include "editors/data_window_dialogs.h"
#include <string>
#include <filesystem>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "data/data.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "data_fixture.h"
#include "editors/choice_dialogs.h"
#include "model/model.h"
#include "model/records/timetable_types.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/print_script.h"
#include "platform/window.h"

namespace datatest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

class ConditionCommandsTest : public DataWindowTest {
 protected:
  std::vector<int> Selected() const {
    std::vector<int> selected;
    for (int e = 0; e < data::ElementCount(); ++e) {
      if (data::IsElementSelected(e)) selected.push_back(e);
    }
    return selected;
  }
};

int Department(int subject) { return model::SubjectDepartment(model::SubjectRecord(subject)); }
void SetDepartment(int subject, int department) {
  model::Record r = model::SubjectRecord(subject);
  r[162] = static_cast<std::uint8_t>((r[162] & 0x80) | department);
}

TEST_F(ConditionCommandsTest, ADepartmentIsStoredBesideTheSubjectsOtherBit) {
  ASSERT_TRUE(Open(model::kSubjects));
  model::SubjectRecord(1)[162] = 0x80 | 4;
  OnDialog("ElijaDepar", [](DialogDriver& d) {
    EXPECT_EQ(d.Rows(200).size(), 65u);
    EXPECT_EQ(d.SelectedRows(200), std::vector<int>{4});
    d.DoubleClickRow(200, 64);  // "N", none
  });
  EXPECT_EQ(editors::ChooseCodedField(platform::kNoWindow, model::kSubjects, 1, 49).result, 64);
  EXPECT_EQ(model::SubjectRecord(1)[162], 0x80 | 64);
  // Cancel leaves the marks as they were.
  std::uint8_t* marks = model::ElementMarkArray();
  for (int i = 0; i < 65; ++i) marks[i] = static_cast<std::uint8_t>(i);
  OnDialog("ElijaDepas", [](DialogDriver& d) {
    d.ClickRow(200, 3);
    d.Click(2);
  });
  EXPECT_EQ(editors::ChooseDepartment(platform::kNoWindow, -2, true), -1);
  for (int i = 0; i < 65; ++i) EXPECT_EQ(marks[i], i);
}

// Departments 3 and 5 chosen: subject 3 teaches in department 5, subject 5
// in another one, which its mark entry must not be taken for.
TEST_F(ConditionCommandsTest, SubjectsAreSelectedByTheirDepartmentsOnly) {
  ASSERT_TRUE(Open(model::kSubjects));
  ASSERT_GT(data::ElementCount(), 5);
  for (int s = 0; s < data::ElementCount(); ++s) SetDepartment(s, 64);
  SetDepartment(3, 5);
  SetDepartment(5, 9);
  OnDialog("ElijaDepas", [](DialogDriver& d) {
    d.ClickRow(200, 3);
    d.ClickRow(200, 5, true);
    d.Click(110);
  });
  OnDialog("PideTipoSel", [](DialogDriver& d) { d.Click(100); });
  Command(2635);
  EXPECT_EQ(Selected(), std::vector<int>{3});
  EXPECT_EQ(Department(5), 9);
}

class TimetableTypesTest : public ConditionCommandsTest {
 protected:
  // Characters '1' and '2' for the types 0 and 1 of every kind; period
  // `first` of type 1 and every other period of type 2.
  void SetUpTypes(int first) {
    for (int kind = 0; kind < 4; ++kind) {
      std::uint8_t* characters = model::Model().header.data() + 804 + 16 * kind;
      characters[0] = '1';
      characters[1] = '2';
    }
    for (int p = 0; p < model::PeriodsPerDay(); ++p) {
      model::Parameters()[model::kPeriodOptionOffset + p] = static_cast<std::uint8_t>(p == first ? 1 : 2);
    }
  }
  // The periods of the placed valid units of each subject.
  std::map<int, std::set<int>> SubjectPeriods() const {
    std::map<int, std::set<int>> periods;
    for (int u = 1; u <= model::UnitCount(); ++u) {
      const int placement = model::GetUnitPlacementWord(u);
      if (model::IsUnitInvalid(u) != 0 || !model::IsPlacedHeader(placement)) continue;
      for (model::ConstWords e = model::EntriesOfUnitOrBlock(u, 6); model::WordAt(e, 0) != model::kEndWord;
           e = model::NextEntry(e)) {
        periods[model::EntrySubject(e)].insert(model::PeriodOfPlacement(placement) & 0x3F);
      }
    }
    return periods;
  }
};

TEST_F(TimetableTypesTest, SubjectsTakeTheTypesOfTheirPeriodsAndAreSplitWhenAsked) {
  ASSERT_TRUE(Open(model::kSubjects));
  const auto periods = SubjectPeriods();
  int both = -1;  // a subject placed in the first period of its units and elsewhere
  int first = -1;
  for (const auto& [subject, set] : periods) {
    if (set.size() >= 2 && both < 0) {
      both = subject;
      first = *set.begin();
    }
  }
  ASSERT_GE(both, 0);
  SetUpTypes(first);
  int single = -1;  // a subject never placed in that period
  for (const auto& [subject, set] : periods) {
    if (set.count(first) == 0 && single < 0) single = subject;
  }
  ASSERT_GE(single, 0);
  const int subjects = model::ElementCountOfKind(model::kSubjects);
  data::SelectAllElements();
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});  // split
  Command(2501);
  EXPECT_EQ(model::AssignedTimetableTypes(model::kSubjects, single), 2);
  EXPECT_EQ(model::AssignedTimetableTypes(model::kSubjects, both), 3);
  ASSERT_GT(model::ElementCountOfKind(model::kSubjects), subjects);
  // The copies of `both`, one per type, and its entries follow them.
  std::map<int, int> copyOfType;
  for (int c = subjects; c < model::ElementCountOfKind(model::kSubjects); ++c) {
    if (std::memcmp(model::SubjectRecord(c), model::SubjectRecord(both), 40) == 0) {
      copyOfType[model::AssignedTimetableTypes(model::kSubjects, c)] = c;
    }
  }
  ASSERT_EQ(copyOfType.size(), 2u);
  const auto after = SubjectPeriods();
  EXPECT_EQ(after.count(both), 0u);
  EXPECT_EQ(after.at(copyOfType[1]), std::set<int>{first});
  EXPECT_EQ(after.at(copyOfType[2]).count(first), 0u);
  EXPECT_TRUE(Selected().empty());
}

TEST_F(TimetableTypesTest, RefusalsAndTheMasksOfTypeEight) {
  ASSERT_TRUE(Open(model::kRooms));
  platform::driver::ClearShownMessageBoxes();
  Command(2501);  // no period has a type
  ASSERT_FALSE(platform::driver::ShownMessageBoxes().empty());
  EXPECT_EQ(LastMessageText(), "No hay tipos de hora");
  // A room of a type whose character is '8' is allowed every type but
  // counts type 8 as assigned.
  model::Model().header[804 + 16 * model::kRooms + 3] = '8';
  model::SetTypeBits(model::RoomRecord(2), 1 << 3);
  EXPECT_EQ(model::AllowedTimetableTypes(model::kRooms, 2), model::kAllTimetableTypes);
  EXPECT_EQ(model::AssignedTimetableTypes(model::kRooms, 2), 0x80);
}

void SetCode(int subject, const std::string& code) {
  std::string padded = code;
  padded.resize(16, ' ');
  std::memcpy(model::SubjectRecord(subject) + 40, padded.data(), 16);
}

TEST_F(ConditionCommandsTest, TeachingTypeOnlyForSubjectsWithAnAdministrationCode) {
  ASSERT_TRUE(Open(model::kSubjects));
  SetCode(1, "MAT");
  SetCode(2, "0123");
  SetCode(3, "0456");
  data::DataWindow().currentElement = 1;
  Command(2638);
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "La asignatura no es una materia con código");
  data::DataWindow().currentElement = 2;
  OnDialog("ElijaDocencia1", [](DialogDriver& d) {
    EXPECT_EQ(d.Rows(200).size(), 3u);
    EXPECT_TRUE(d.Enabled(110));  // the current type, general, is selected
    d.ClickRow(200, 1);
    d.Click(110);
  });
  Command(2638);
  EXPECT_EQ(model::SubjectRecord(2)[55], 't');
  OnDialog("ElijaDocencia1", [](DialogDriver& d) {
    EXPECT_FALSE(d.Enabled(110));  // nothing chosen yet
    d.DoubleClickRow(200, 1);
  });
  OnDialog("PideTipoSel", [](DialogDriver& d) { d.Click(100); });
  Command(2639);
  EXPECT_EQ(Selected(), std::vector<int>{2});
}

// The type chosen for the current subject is offered to the selection: the
// selected subjects with a code take its letter, one without a code keeps
// its last byte; answered again with the type it already has, the offer
// still comes.
TEST_F(ConditionCommandsTest, TheTeachingTypeIsOfferedToTheSelection) {
  ASSERT_EQ(model::AllocateUndoBuffers(), 1);
  ASSERT_TRUE(Open(model::kSubjects));
  SetCode(1, "MAT");
  SetCode(2, "0123");
  SetCode(3, "0456");
  data::SetCurrentElement(2);
  for (int s : {1, 2, 3}) data::SetElementSelected(s, true);
  for (const char letter : {'b', 'b'}) {
    data::DataWindow().selectionCount = 3;  // the offer hides the selection
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
    OnDialog("ElijaDocencia1", [](DialogDriver& d) { d.DoubleClickRow(200, 2); });
    Command(2638);
    ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "¿Poner a toda la selección el mismo valor?");
    EXPECT_EQ(model::SubjectRecord(2)[55], letter);
    EXPECT_EQ(model::SubjectRecord(3)[55], letter);
    EXPECT_EQ(model::SubjectRecord(1)[55], ' ');
  }
}

// Selecting by type compares the code's last byte with the type's letter: a
// code that fills the whole field is of no type; a type no subject has
// leaves the selection alone without asking how to combine.
TEST_F(ConditionCommandsTest, SelectingByTeachingTypeReadsTheCodesLastByte) {
  ASSERT_TRUE(Open(model::kSubjects));
  for (int s = 0; s < data::ElementCount(); ++s) SetCode(s, "");
  SetCode(1, "0123456789012345");
  SetCode(2, "0123");
  SetCode(3, "0456");
  model::SubjectRecord(3)[55] = 't';
  OnDialog("ElijaDocencia1", [](DialogDriver& d) { d.DoubleClickRow(200, 0); });
  OnDialog("PideTipoSel", [](DialogDriver& d) { d.Click(100); });
  Command(2639);
  EXPECT_EQ(Selected(), std::vector<int>{2});
  OnDialog("ElijaDocencia1", [](DialogDriver& d) { d.DoubleClickRow(200, 2); });
  Command(2639);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
  EXPECT_EQ(Selected(), std::vector<int>{2});
}

// Rooms 2 < 3 < 4 form a chain; 5, 6 and 7 are associated with them.
TEST_F(ConditionCommandsTest, TheMarkedRoomListsItsWholeChainWithTheAssociatedRooms) {
  ASSERT_TRUE(Open(model::kRooms));
  ASSERT_GT(data::ElementCount(), 7);
  for (int r = 0; r < data::ElementCount(); ++r) {
    for (int offset : {147, 150, 151}) model::RoomRecord(r)[offset] = 0;
  }
  for (int r : {2, 3, 4}) model::SetRoomMultiple(model::RoomRecord(r), r);
  model::RoomRecord(2)[151] = 3;
  model::RoomRecord(3)[151] = 4;
  for (int r : {5, 6, 7}) model::RoomRecord(r)[147] = static_cast<std::uint8_t>(r - 3);
  data::SetElementSelected(3, true);
  data::DataWindow().selectionCount = 1;
  data::RecountSelection();
  const std::filesystem::path pdf = std::filesystem::temp_directory_path() / "vako_aulas_multiples.pdf";
  std::filesystem::remove(pdf);
  services::PrintEngine().pdfFile = pdf;
  services::PrintEngine().toPdf = false;
  std::vector<std::string> rows;
  OnDialog("AulasMultiplesAso", [&rows](DialogDriver& d) {
    rows = d.Rows(200);
      d.Click(999);
    d.Click(1);
  });
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrintFont()});
  OnDialog("TituloImpresion", [](DialogDriver& d) {
    if (!d.Checked(120)) d.Click(120);  // "Imprimir a archivo PDF"
    d.Click(1);
  });
  Command(2656);
  EXPECT_EQ(rows, (std::vector<std::string>{"2", "5", "3", "6", "4", "7"}));
  EXPECT_EQ(services::PrintEngine().title, "Listado de aulas");
  EXPECT_GT(std::filesystem::file_size(pdf), 0u);
  std::filesystem::remove(pdf);
  services::PrintEngine().toPdf = false;
}

TEST_F(ConditionCommandsTest, ARoomLimitNeedsOneOfEightLimitationNumbers) {
  ASSERT_TRUE(Open(model::kRooms));
  ASSERT_GT(data::ElementCount(), 10);
  for (int r = 0; r < data::ElementCount(); ++r) model::RoomRecord(r)[153] = 0;
  const model::Record room = model::RoomRecord(2);
  model::SetRoomMultiple(room, 3);
  room[153] = 0x30;
  data::DataWindow().currentElement = 2;
  OnDialog("AULASMENOSGRUPOS", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(2000), "255");
    d.Click(1);
  });
  Command(2657);
  EXPECT_EQ(room[153], 0x30);  // 255 on a room without a limitation
  OnDialog("AULASMENOSGRUPOS", [](DialogDriver& d) {
    d.SetText(2000, "2");
    d.Click(1);
  });
  Command(2657);
  EXPECT_EQ(room[153], 0x31);
  EXPECT_EQ(room[154], 2);
  room[153] = 0x30;
  for (int r = 3; r <= 10; ++r) {
    model::SetRoomMultiple(model::RoomRecord(r), 2);
    model::RoomRecord(r)[153] = static_cast<std::uint8_t>(r - 2);
  }
  OnDialog("AULASMENOSGRUPOS", [](DialogDriver& d) {
    d.SetText(2000, "4");
    d.Click(1);
  });
  Command(2657);
  EXPECT_EQ(room[153], 0x30);
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "Demasiadas (8) aulas múltiples con limitación");
}

}  // namespace
}  // namespace datatest
