#pragma once
// A small week for the tests of the placing searches: five days of six
// periods, one subject, groups 1A and 1B, a plain room and four teachers.
// Units are written with their cells, fix letters and chain links; the
// working timetable is built as a placing run builds it and freed with the
// scope. Cells a teacher may not teach are marked "N".
#include <cstdint>
#include <vector>

#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"

namespace search_test {

constexpr int kDays = 5;
constexpr int kPeriods = 6;
constexpr int kCells = kDays * kPeriods;

inline int Cell(int day, int period) { return day * kPeriods + period; }

// Words of the parameter block the searches read (SearchWeek::SetWord).
constexpr int kOrderWord = 47;
constexpr int kDepthWord = 49;
constexpr int kAttemptsWord = 50;
constexpr int kRespectMaxGapsWord = 60;

// The buttons of the commands' dialogs: OK, and Continue and Cancel of the
// question a stopped run asks.
constexpr int kOk = 1;
constexpr int kContinue = 6;
constexpr int kCancel = 2;

// A search that cannot finish runs until stopped: a minute at most.
constexpr std::uint32_t kSafetyLimit = 60000;

struct Plan {
  std::vector<fixtures::EntryWords> entries;
  int cell = -1;    // -1: not placed
  char fix = ' ';   // ' ', 'f', 'F' or 'J'
  int link = -1;    // the next unit of its chain (bit 15 on the closing link), -1 none
  std::vector<int> relations = {};  // the related units (relation words)
};

class SearchWeek {
 public:
  // firstAfternoon: 1-based period the afternoon starts at (7: one shift).
  explicit SearchWeek(int firstAfternoon = 7);
  int subject, groupA, groupB, room;
  int teacher1, teacher2, teacher3, teacher4;

  int Add(Plan plan);
  // The number the next unit added gets.
  int NextUnit() const { return static_cast<int>(units_.size()) + 1; }
  static fixtures::EntryWords Class(int teacher, std::vector<int> groups, int room = 0);
  // Marks every cell of the teacher "N" but the ones given.
  static void OnlyCells(int teacher, const std::vector<int>& cells);
  // Makes the group multiple with the rows given; it may take any cell of
  // the week and needs one class at each.
  static void MultipleAtEveryCell(int group, int rows);
  // The depth limit and the other search words of the parameter block.
  static void SetWord(int word, int value);
  // Writes the units into the model; Build also builds the working
  // timetable as a placing run builds it.
  void Write();
  int Build();

 private:
  std::vector<fixtures::UnitSpec> units_;
};

// The working timetable of the week, freed at the end of the scope.
struct BuiltWeek {
  explicit BuiltWeek(SearchWeek& week) : result(week.Build()) {}
  ~BuiltWeek();
  BuiltWeek(const BuiltWeek&) = delete;
  BuiltWeek& operator=(const BuiltWeek&) = delete;
  int result;
};

// The cell of a unit in the working timetable (254 not placed), and the cell
// its placement word holds once a command wrote it back.
int CellOf(int unit);
int PlacedCell(int unit);
// The cell of every unit in the working timetable.
std::vector<std::uint8_t> Cells();
// The teacher's weekly maximum of gaps in the working timetable.
std::uint8_t& MaximumGaps(int teacher);
// Adds a class of the teacher with the group on the cell (-1: not placed).
int AddClass(SearchWeek& week, int teacher, int group, int cell, char fix = ' ');

// A chain ("Seguidas") of two classes of the teacher with the group, at the
// cells given (-1: not placed). A chain in free order has no marked start:
// either class may come first.
struct TwoUnitChain {
  int first = 0;
  int second = 0;
  bool freeOrder = false;
};
TwoUnitChain AddChain(SearchWeek& week, int teacher, int group, int firstCell = -1, int secondCell = -1,
                      bool freeOrder = false);
// The placement tables build from the units as a command wrote them back,
// and each chain holds consecutive periods of one day (in its order, when it
// has one) or stands unplaced.
void ExpectChainsWhole(const std::vector<TwoUnitChain>& chains);

// Tests of commands that open dialogs: scripts and shown boxes forgotten
// after each test, the model's settings put back.
class CommandTest : public fixtures::KeptModelTest {
 protected:
  void TearDown() override;
};

}  // namespace search_test
