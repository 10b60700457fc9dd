/*
 * Copies run-wide state out of its accessors on construction and writes it back through the same
 * accessors in PutBack; state added to one side needs the other too, or a test's change outlives
 * the restore.
 */
#include "kept_run_state.h"

#include <algorithm>

#include "services/text_search.h"

namespace apptest {

// Whatever holds at this moment is what PutBack restores, so construct it before the test changes
// anything.
KeptRunState::KeptRunState()
    : fileHeader_(files::TimetableFile().header),
      searchText_(services::CurrentSearchText()),
      printLabels_(files::PrintLabels()),
      centreName_(services::CentreNameBytes()),
      elementLists_(ui::ElementLists()),
      reportGrid_(reports::CurrentReportGrid()),
      xmlOptions_(interchange::XmlOptions()),
      runOptions_(model::CurrentRunOptions()),
      hover_(ui::Hover()) {
  std::copy_n(model::ActiveSelectionState().begin(), model::kSelectionStateBytes, activeSelection_.begin());
  std::copy_n(model::SecondSelectionState().begin(), model::kSelectionStateBytes, secondSelection_.begin());
}

// Only reads the copies, so a second call restores the same state again.
void KeptRunState::PutBack() const {
  files::TimetableFile().header = fileHeader_;
  services::CurrentSearchText() = searchText_;
  files::PrintLabels() = printLabels_;
  services::CentreNameBytes() = centreName_;
  ui::ElementLists() = elementLists_;
  reports::CurrentReportGrid() = reportGrid_;
  // The kept array sets the length, so the live state must have room for all its bytes.
  std::copy(activeSelection_.begin(), activeSelection_.end(), model::ActiveSelectionState().begin());
  std::copy(secondSelection_.begin(), secondSelection_.end(), model::SecondSelectionState().begin());
  interchange::XmlOptions() = xmlOptions_;
  model::CurrentRunOptions() = runOptions_;
  ui::Hover() = hover_;
}

}  // namespace apptest
