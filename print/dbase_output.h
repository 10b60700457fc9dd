#pragma once
// The timetables and the listings written as dBASE III tables ("Salida
// DBF"): one record per text line of a grid row, one character field per
// column of the grid, every field as wide as the cell.
namespace print {

// The data kinds of the file layer the tables are written as.
constexpr int kDbfTimetablesKind = 72;
constexpr int kDbfListingsKind = 88;

// Registers the writers of the two kinds with the file layer.
void RegisterDbaseOutputs();

}  // namespace print
