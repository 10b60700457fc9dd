// The tutorship partners of a group or a teacher and the tables a command
// leaves built until it ends.
#include <gtest/gtest.h>

#include "model/model.h"
#include "print/command_tables.h"
#include "print/tutorship_partners.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"

namespace {

using namespace print;

// Checks two things that share the model's global state: which teachers and groups are linked by
// tutorship, and which tables are freed when a command ends. Links come from the tutor and
// co-tutor fields and from classes of a tutorship subject, and each partner is counted once.
// Releasing goes by the last command's kind, so the tests set or record that kind first and then
// look at what is left.
class TutorshipPartnersTest : public fixtures::KeptModelTest {};

TEST_F(TutorshipPartnersTest, EachPartnerKeepsItsFirstLink) {
  const auto [maths, a, b] = fixtures::NewMathSchool();
  const int tutorship = fixtures::AddElement(model::kSubjects, "TUT", "Tutoría");
  // This bit makes classes of the subject count as links; maths is not given it here.
  model::SubjectRecord(tutorship)[145] |= 0x10;
  fixtures::AddElement(model::kTeachers, "-", "Sin profesor");
  const int ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  const int luis = fixtures::AddElement(model::kTeachers, "LUI", "Luis");
  const int eva = fixtures::AddElement(model::kTeachers, "EVA", "Eva");
  const int fic = fixtures::AddElement(model::kTeachers, "FIC", "Ficticio");
  model::SetLevel(model::TeacherRecord(fic), model::kFictitiousLevel);
  model::SetTutorGroup(ana, a);
  // Co-tutor groups are stored one up, so group index 0 is not written as 0.
  model::SetTeacherCoTutorPlusOne(model::TeacherRecord(eva), 0, a + 1);
  model::SetTeacherCoTutorPlusOne(model::TeacherRecord(ana), 0, b + 1);
  // Each class tests one rule: ana is already the tutor, luis has no other link, fic is
  // fictitious, and eva's class with b is maths, which must add nothing.
  fixtures::SetUnits({fixtures::UnitSpec(model::MakePlacement(0, 0), {{0, tutorship, ana, {a}}}),
                      fixtures::UnitSpec(model::MakePlacement(0, 1), {{0, tutorship, luis, {a, b}}}),
                      fixtures::UnitSpec(model::MakePlacement(0, 2), {{0, tutorship, fic, {a}}}),
                      fixtures::UnitSpec(model::MakePlacement(0, 3), {{0, maths, eva, {b}}})});
  TutorshipPartners partners{};
  // Ana, luis and eva count; ana's class does not make a fourth.
  EXPECT_EQ(CollectTutorshipPartners(model::kGroups, a, partners), 3);
  EXPECT_EQ(partners[static_cast<std::size_t>(ana)], kPartnerTutor) << "the tutor's class does not mark it again";
  EXPECT_EQ(partners[static_cast<std::size_t>(luis)], kPartnerTutorshipClass);
  EXPECT_EQ(partners[static_cast<std::size_t>(eva)], kPartnerCoTutor);
  EXPECT_EQ(partners[static_cast<std::size_t>(fic)], kPartnerNone) << "a fictitious teacher is not output";

  // The same array is used again without clearing. Its entries stood for teachers when a group was
  // asked about and now stand for groups, so a and b are group indexes.
  EXPECT_EQ(CollectTutorshipPartners(model::kTeachers, ana, partners), 2);
  EXPECT_EQ(partners[static_cast<std::size_t>(a)], kPartnerTutor);
  EXPECT_EQ(partners[static_cast<std::size_t>(b)], kPartnerCoTutor);
  EXPECT_EQ(CollectTutorshipPartners(model::kTeachers, eva, partners), 1) << "a class of another subject is no link";
  // Rooms have no tutorship links, so the count is 0 rather than an error.
  EXPECT_EQ(CollectTutorshipPartners(model::kRooms, 0, partners), 0);
}

TEST_F(TutorshipPartnersTest, TheLastCommandsTablesAreReleasedByItsKind) {
  const auto [maths, a, b] = fixtures::NewMathSchool();
  (void)maths;
  (void)a;
  (void)b;
  // Fatal on failure, because an empty matrix would make the later checks on its release
  // meaningless.
  ASSERT_EQ(model::BuildBaseTables(true, 0), 0);
  // Both buffers get contents so that an empty one afterwards proves a release.
  CommandPrintBuffers().first.assign(10, 1);
  CommandPrintBuffers().second.assign(10, 2);
  LastCommandKind() = kTimetableViewCommand;
  ReleaseCommandTables();
  EXPECT_TRUE(CommandPrintBuffers().first.empty());
  EXPECT_FALSE(CommandPrintBuffers().second.empty()) << "the view holds only the first buffer";
  // The base tables outlive the view command; the listing command below is the one that frees
  // them.
  EXPECT_FALSE(model::Working().base.matrix[model::kGroups].empty());
  EXPECT_EQ(LastCommandKind(), kNoCommand);

  // The kind has to be set again, since the release above reset it. The second buffer and the base
  // tables are still held at this point.
  LastCommandKind() = kListingPrintCommand;
  ReleaseCommandTables();
  EXPECT_TRUE(model::Working().base.matrix[model::kGroups].empty());
  EXPECT_TRUE(CommandPrintBuffers().second.empty());
}

// A command of a window above the prints releases its own tables with its
// kind, once, and not after another command took its place.
TEST_F(TutorshipPartnersTest, ACommandsOwnTablesAreReleasedWithItsKind) {
  int released = 0;
  // The callback is stored with its kind and runs at the release, not here.
  RecordCommandWithTables(kTutorshipPrintCommand, [&released] { ++released; });
  ReleaseCommandTables();
  EXPECT_EQ(released, 1);
  ReleaseCommandTables();
  EXPECT_EQ(released, 1) << "released once";
  RecordCommandWithTables(kDistributionCommand, [&released] { ++released; });
  // Changes the kind without recording new tables. The stored callback belongs to the distribution
  // command, so this release passes it by and the count stays at 1.
  LastCommandKind() = kTimetableViewCommand;
  ReleaseCommandTables();
  EXPECT_EQ(released, 1);
}

}  // namespace
