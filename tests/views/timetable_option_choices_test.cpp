// The timetable option sheet's choices kept in the timetable's print
// options: stored for the four kinds, never for free timetables, and read
// back as they were stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "files/print_settings.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "print/timetable_option_choices.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"

namespace {

using namespace print;

// Checks what survives a trip of the option choices through the stored print options: values are
// limited on the way, free timetables leave the record alone, and subjects leave the level-63
// masks alone. The print options belong to the global timetable file, so the fixture saves them,
// zeroes the records and puts them back at the end. Each test therefore starts from zero bytes and
// can tell a stored value from a leftover.
class TimetableOptionChoicesTest : public fixtures::KeptModelTest {
 protected:
  void SetUp() override {
    KeptModelTest::SetUp();
    kept_ = files::TimetableFile().header.printOptions;
    fixtures::NewSchool(5, 6, 7);
    for (int record = 0; record < files::kPrintOptionsRecordCount; ++record) {
      auto bytes = files::PrintOptionsRecord(record);
      std::fill(bytes.begin(), bytes.end(), 0);
    }
    // Cleared last, after the school is built, so that a flag seen later comes from the test's own
    // calls.
    model::Model().modifiedFlags = 0;
  }
  void TearDown() override {
    files::TimetableFile().header.printOptions = kept_;
    KeptModelTest::TearDown();
  }
  // Returns a copy, since PrintOptionsRecord gives access to the live bytes and a comparison with
  // those would miss a change.
  static std::vector<std::uint8_t> Record(int kind) {
    const auto bytes = files::PrintOptionsRecord(kind);
    return {bytes.begin(), bytes.end()};
  }
  decltype(files::HeaderBlocks::printOptions) kept_{};
};

TEST_F(TimetableOptionChoicesTest, AcceptedChoicesAreStoredClampedAndReadBack) {
  TimetableOptionChoices choices;
  // Only 150 at index 3 and 15 at index 5 are out of range. The 12, 20 and 30 come back unchanged,
  // so the limit of 10 holds for index 5 and not for them.
  choices.widths = {5, 4, 3, 150, 12, 15, 2, 20, 30};
  choices.options = {1, 3, 1, 3, 0x05, 0x81, 1, 0, 1, 1, 3};
  choices.sameSubjectHidden = true;
  choices.optionalThreshold = 2;
  choices.optionalLabel = "OP";
  StoreTimetableOptionChoices(model::kGroups, false, choices);

  const TimetableOptionChoices back = LoadTimetableOptionChoices(model::kGroups, false, false);
  EXPECT_EQ(back.widths, (std::array<int, kWidthChoices>{5, 4, 3, 99, 12, 10, 2, 20, 30}))
      << "widths above 99 and extras above 10 are cut back";
  EXPECT_EQ(back.options, choices.options);
  EXPECT_TRUE(back.sameSubjectHidden);
  EXPECT_EQ(back.optionalThreshold, 2);
  EXPECT_EQ(back.optionalLabel, "OP");
  // The filler is not part of the label: loading has just given back "OP" without it.
  EXPECT_EQ(files::PrintOptionsRecord(model::kGroups)[15], ' ') << "the label is padded with blanks";
  EXPECT_EQ(model::Model().modifiedFlags & model::kEnvironmentEditFlags, model::kEnvironmentEditFlags);
  EXPECT_EQ(Record(model::kTeachers), std::vector<std::uint8_t>(files::kPrintOptionsRecordSize, 0))
      << "only the kind's own record changes";
}

TEST_F(TimetableOptionChoicesTest, FreeTimetablesStoreNothingAndStartFromTheirOwnChoices) {
  files::PrintOptionsRecord(model::kGroups)[model::kTeachers] = 4;
  // This stored 3 must not show in the free choices, which hold only zeros and ones.
  files::PrintOptionByte(model::kGroups, kOptPreferences) = 3;
  const std::vector<std::uint8_t> before = Record(model::kGroups);

  TimetableOptionChoices free = LoadTimetableOptionChoices(model::kGroups, true, true);
  EXPECT_EQ(free.options, (std::array<std::uint8_t, kOptionBytes>{1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(LoadTimetableOptionChoices(model::kTeachers, true, false).options[kOptBlankIncompatible], 0);
  EXPECT_EQ(LoadTimetableOptionChoices(model::kTeachers, true, false).options[kOptTeacherNumbers], 0)
      << "teachers are never printed as numbers in free teacher timetables";
  files::PrintOptionsRecord(model::kGroups)[model::kTeachers] = 3;
  EXPECT_EQ(LoadTimetableOptionChoices(model::kGroups, true, false).options[kOptTeacherNumbers], 0)
      << "\"(n)\" needs a teacher width of 4";
  // Puts back the width that was there when the record was copied, or the comparison below would
  // fail on the test's own write.
  files::PrintOptionsRecord(model::kGroups)[model::kTeachers] = 4;

  // Gives the store a changed width that it must not write.
  free.widths[4] = 30;
  StoreTimetableOptionChoices(model::kGroups, true, free);
  EXPECT_EQ(Record(model::kGroups), before);
  EXPECT_EQ(model::Model().modifiedFlags, 0);
}

TEST_F(TimetableOptionChoicesTest, SubjectsKeepTheirLevel63MasksAndAStoredControlLabelShowsOPT) {
  files::Level63OutputMask() = 0x1E;
  files::ViewLevel63OutputMask() = 0x06;
  TimetableOptionChoices choices = LoadTimetableOptionChoices(model::kSubjects, false, false);
  EXPECT_EQ(choices.widths[7], 0);
  EXPECT_EQ(choices.widths[8], 0);
  // The last two widths are 40 here, yet for subjects they must not reach either mask, just as the
  // masks did not show as widths when loaded.
  choices.widths = {6, 6, 6, 6, 6, 0, 0, 40, 40};
  StoreTimetableOptionChoices(model::kSubjects, false, choices);
  EXPECT_EQ(files::Level63OutputMask(), 0x1E);
  EXPECT_EQ(files::ViewLevel63OutputMask(), 0x06);

  // A control character cannot be printed as a label, so loading replaces it with the default. The
  // threshold byte is still 0 from SetUp.
  files::PrintOptionsRecord(model::kGroups)[files::kOptionalLabelByte] = 0x01;
  EXPECT_EQ(LoadTimetableOptionChoices(model::kGroups, false, false).optionalLabel, "OPT");
  EXPECT_EQ(LoadTimetableOptionChoices(model::kGroups, false, false).optionalThreshold, 255)
      << "a stored 0 shows as 255";
}

}  // namespace
