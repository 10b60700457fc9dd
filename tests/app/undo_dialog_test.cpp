// The undo command as the user meets it: the dialog lists the snapshots by
// age and the chosen one replaces the data.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/app_state.h"
#include "app/undo_dialog.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "services/byte_fields.h"
#include "services/fixed_texts.h"
#include "services/work_window.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/substitution_fixture.h"

namespace {

void NewModel() {
  fixtures::NewSchool(5, 6, 7);
  app::InstallUndoOuterSections();
  services::MakeWorkWindow(platform::kNoWindow, 1);  // the data window of subjects
  ASSERT_EQ(model::AllocateUndoBuffers(), 1);
  platform::driver::ClearDialogScripts();
}

// An edit of the data windows of subjects: snapshot, a new subject, flags.
void AddSubject(const std::string& abbreviation) {
  model::TakeUndoSnapshot(14, model::ElementCount(model::kSubjects));
  fixtures::AddElement(model::kSubjects, abbreviation, "Asignatura");
  model::Model().modifiedFlags |= model::kDataEditFlags;
}

struct Row {
  std::string label, time, action;
  bool enabled;
  std::string mark;
};

std::vector<Row> ReadRows(platform::driver::DialogDriver& d) {
  std::vector<Row> rows;
  for (int age = 0; age < 9; ++age) {
    rows.push_back({d.Text(500 + age), d.Text(100 + age), d.Text(200 + age), d.Enabled(100 + age), d.Text(400 + age)});
  }
  return rows;
}

}  // namespace

TEST(UndoDialog, TenEditsListEveryAgeAndTheChosenOneComesBack) {
  NewModel();
  for (int i = 0; i < 10; ++i) AddSubject(std::string("S") + std::to_string(i));
  std::vector<Row> rows;
  std::string detail;
  platform::driver::OnDialog("DeshacerCambios", [&](platform::driver::DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Elija horario a recuperar");
    rows = ReadRows(d);
    detail = app::UndoRowDetailText(2);
    d.Click(103);
  });
  EXPECT_EQ(app::UndoChangesCommand(platform::kNoWindow), 3);
  ASSERT_EQ(rows.size(), 9u);
  const char* labels[] = {"Actual:", "1)", "2)", "3)", "4)", "5)", "6)", "7)", "8)"};
  for (int age = 0; age < 9; ++age) {
    EXPECT_EQ(rows[age].label, labels[age]);
    EXPECT_EQ(rows[age].time.size(), 8u) << age;
    EXPECT_EQ(rows[age].enabled, age > 0) << age;
    EXPECT_EQ(rows[age].mark, age == 0 ? "(*)" : "") << age;
  }
  // Opened right after an edit: the current state was stored first, and it
  // is the one marked as current.
  EXPECT_EQ(rows[0].action, "Asignaturas - Deshacer");
  EXPECT_EQ(rows[1].action, "Asignaturas - Añadir");
  // "Añadir" shows the added item from the next newer state.
  EXPECT_EQ(detail, "S8 Asignatura");
  // Age 3 was taken before the seventh subject was added.
  EXPECT_EQ(model::ElementCount(0), 7);
  EXPECT_EQ(model::UndoPosition(), 3);
  EXPECT_NE(model::Model().modifiedFlags & model::kModifiedData, 0);
}

TEST(UndoDialog, RestoredStatesStayListedAfterAnEdit) {
  NewModel();
  for (int i = 0; i < 5; ++i) AddSubject(std::string("S") + std::to_string(i));
  platform::driver::OnDialog("DeshacerCambios", [](platform::driver::DialogDriver& d) { d.Click(103); });
  ASSERT_EQ(app::UndoChangesCommand(platform::kNoWindow), 3);
  ASSERT_EQ(model::ElementCount(0), 2);
  AddSubject("N");
  std::vector<Row> rows;
  platform::driver::OnDialog("DeshacerCambios", [&](platform::driver::DialogDriver& d) {
    rows = ReadRows(d);
    d.Click(2);
  });
  EXPECT_LT(app::UndoChangesCommand(platform::kNoWindow), 0);
  ASSERT_EQ(rows.size(), 9u);
  for (int age = 1; age <= 7; ++age) EXPECT_TRUE(rows[age].enabled) << age;
  EXPECT_FALSE(rows[8].enabled);  // never used
  // Age 1: the restored state the edit started from; age 2: the state the
  // first undo left; ages 3 to 7: the states before it.
  const int subjects[] = {3, 2, 5, 4, 3, 2, 1, 0};
  for (int age = 0; age < 8; ++age) {
    const auto header = model::UndoSnapshotSection(age, model::kUndoSectionModelHeader);
    ASSERT_FALSE(header.empty()) << age;
    EXPECT_EQ(services::ReadI32(header.data() + model::kElementCountsOffset), subjects[age]) << age;
  }
  EXPECT_EQ(model::ElementCount(0), 3);  // cancelled: nothing restored
}

// A snapshot of the substitutions window with value 0 is named by the
// criteria parked in its substitution header.
TEST(UndoDialog, ASubstitutionsSnapshotIsNamedByItsCriteria) {
  NewModel();
  services::MakeWorkWindow(platform::kNoWindow, 30);
  fixtures::ClearSubstitutions();
  std::uint8_t* parked = model::SubstitutionHeaderBytes() + model::kSubstitutionActiveStateOffset;
  parked[model::kCriterionCodesOffset] = 7;  // a date
  model::SetCriterionValue(parked, 0, static_cast<std::int32_t>(model::DateWithoutWeekday(fixtures::PackedDate(2024, 11, 11))));
  parked[model::kCriterionJoinersOffset] = model::kJoinAnd;
  model::TakeUndoSnapshot(147, 0);  // "Borrar todas"
  model::Model().modifiedFlags |= model::kDataEditFlags;
  std::string detail;
  platform::driver::OnDialog("DeshacerCambios", [&](platform::driver::DialogDriver& d) {
    detail = app::UndoRowDetailText(1);
    d.Click(2);
  });
  app::UndoChangesCommand(platform::kNoWindow);
  EXPECT_EQ(detail, " - Fecha: 11-11-2024 (Lunes)");
}

// A snapshot of the blocks or units window with value 0 is named by the
// criteria of that list as the snapshot's header keeps them.
TEST(UndoDialog, AListSnapshotIsNamedByItsListCriteria) {
  NewModel();
  for (const auto& [windowKind, offset] : {std::pair{6, model::kBlockSelectionOffset}, std::pair{9, model::kUnitSelectionOffset}}) {
    services::MakeWorkWindow(platform::kNoWindow, windowKind);
    std::uint8_t* state = model::Model().header.data() + offset;
    model::ResetSelectionState(state);
    state[model::kCriterionCodesOffset] = 6;  // blocks: weekly hours; units: a criterion of their own
    model::SetCriterionValue(state, 0, 3);
    state[model::kCriterionJoinersOffset] = model::kJoinAnd;
    const std::string expected =
        windowKind == 6 ? model::DescribeBlockSelection(state) : model::DescribeUnitSelection(state);
    ASSERT_FALSE(expected.empty()) << windowKind;
    model::TakeUndoSnapshot(101, 0);  // "Borrar todos"
    model::Model().modifiedFlags |= model::kDataEditFlags;
    model::ResetSelectionState(state);  // the list changed its criteria afterwards
    std::string detail;
    platform::driver::OnDialog("DeshacerCambios", [&](platform::driver::DialogDriver& d) {
      detail = app::UndoRowDetailText(1);
      d.Click(2);
    });
    app::UndoChangesCommand(platform::kNoWindow);
    EXPECT_EQ(detail, services::FirstCodePoints(expected, 37)) << windowKind;
  }
}

// A snapshot of the substitutions window with a record number is named by
// that record as the snapshot holds it: the kind letter, the periods it
// fills, the absent teacher or the group, and the type or "Excursión".
TEST(UndoDialog, ASubstitutionsSnapshotNamesItsRecord) {
  NewModel();
  services::MakeWorkWindow(platform::kNoWindow, 30);
  fixtures::ClearSubstitutions();
  const int teacher = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  const int group = fixtures::AddGroup("1A");
  const std::uint32_t date = fixtures::PackedDate(2024, 11, 11);
  const int absence = fixtures::AddAbsence(date, teacher, {0, teacher, 0, teacher}, 2);
  const int excursion = fixtures::AddExcursion(date, group, {2, 3, 4});
  std::vector<std::string> details;
  for (const int record : {absence, excursion}) {
    model::TakeUndoSnapshot(240, record);  // "Borrar sustitución"
    model::Model().modifiedFlags |= model::kDataEditFlags;
    platform::driver::OnDialog("DeshacerCambios", [&](platform::driver::DialogDriver& d) {
      details.push_back(app::UndoRowDetailText(1));
      d.Click(2);
    });
    app::UndoChangesCommand(platform::kNoWindow);
  }
  EXPECT_EQ(details, (std::vector<std::string>{"P 2-4 ANA 3", "G 3-5 1A Excursión"}));
}
