#pragma once
// What the program keeps for its whole run beside the school and a test may
// change through a command or a window: taken before each shell test and put
// back after it, so that no test sees an earlier one's.
#include <array>
#include <cstdint>
#include <string>

#include "files/files.h"
#include "interchange/xml_exports/general_xml_options.h"
#include "model/model.h"
#include "reports/reports.h"
#include "services/centre_name.h"
#include "ui/element_list.h"
#include "ui/hover_mode.h"

namespace apptest {

class KeptRunState {
 public:
  KeptRunState();
  void PutBack() const;

 private:
  files::HeaderBlocks fileHeader_;  // the list layouts, screen font and print choices the file keeps
  std::string searchText_;
  std::array<std::uint8_t, files::kPrintLabelCount * files::kPrintLabelSize> printLabels_{};
  std::array<std::uint8_t, services::kCentreNameSize> centreName_{};
  ui::ElementListState elementLists_;     // the list font's measures, the Shift-click anchors
  reports::ReportGrid reportGrid_;        // the grid of the report windows, its cursor and scrolling
  model::SelectionStateBytes activeSelection_{};
  model::SelectionStateBytes secondSelection_{};
  interchange::XmlExportOptions xmlOptions_{};  // the fields of the last general XML export
  model::RunOptions runOptions_;                // the editor flag a timetable window set
  ui::HoverState hover_;  // the hover information of a work window a test destroyed without closing it
};

}  // namespace apptest
