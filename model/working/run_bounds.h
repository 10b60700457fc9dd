#pragma once
// Per-cell run bounds of the tight groups, rebuilt with the day tables.
namespace model {

// Builds RunBoundBefore and RunBoundAfter; 1, or 0 when memory runs out
// (the tables are then freed).
int CountGroupUnits();
void FreeRunBoundTables();
// Bounds of a cell; -1 and the periods per day when the tables lack it.
int RunBoundBefore(int cell);
int RunBoundAfter(int cell);

}  // namespace model
