#pragma once
// The grid of unmet preferences filled over the editor's working timetable.
#include "editor_fixture.h"
#include "reports/reports.h"

namespace apptest {

class UnmetGridTest : public EditorTest {
 protected:
  void TearDown() override {
    reports::FreeUnmetPreferenceGrid();
    EditorTest::TearDown();
  }
  // Ana teaches Mathematics to group A at the cells.
  void OpenAnaAt(const std::vector<int>& placements) {
    std::vector<UnitSpec> units;
    for (const int p : placements) units.push_back(UnitSpec(p, {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}}));
    Open(units, w_.groupA);
  }
  // The grid of the kind, refilled; the value of the element's column.
  static int Fill(int kind, int element, int code) {
    reports::BuildPreferencesNotRespectedReport(kind);
    return Value(element, code);
  }
  static int Value(int element, int code) {
    reports::ReportGrid& g = reports::CurrentReportGrid();
    return g.At(element, reports::IndexInKindByteList(g.kind, code));
  }
  static int TotalsRow() { return reports::CurrentReportGrid().TotalsRow(); }
};

}  // namespace apptest
