#pragma once
// The check of the preference totals that comes before a trial: whether
// some cell of the week has fewer teachers available than groups that need
// a class there.
namespace runs {

// True when, at some cell, the groups with no mark there outnumber the
// teachers with no mark there (fictitious groups and teachers left out).
bool CellsShortOfTeachers();

}  // namespace runs
