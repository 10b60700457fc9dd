#pragma once
// The report grid that the unmet preferences search fills and its dialog shows.
#include "reports/reports.h"

namespace views {

inline reports::ReportGrid& UnmetGrid() { return reports::CurrentReportGrid(); }

}  // namespace views
