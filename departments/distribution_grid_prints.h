#pragma once
// The layouts of the prints of the distribution grids: each walks the rows
// of its pane on the print job set up; true when the print was stopped.

namespace departments {

// The department grid (kGrid26) or the teacher grid (kGrid32).
bool LayoutGridPrint(int grid);
bool LayoutForeignSubjects();
bool LayoutNoDepartmentGrid();

}  // namespace departments
