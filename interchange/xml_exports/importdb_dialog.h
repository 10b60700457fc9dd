#pragma once
// "Elija horario a exportar" of the database document (PideTipoHorTotedu):
// the term of the timetable, the level-63 choice, the description of the
// school period and its first and last dates.
#include <string>

namespace interchange {

// What the dialog gives the document, kept until its next use: the dates
// as YYYY-MM-DD and the description (code page 1252).
struct ExportPeriodTexts {
  std::string fromDate;
  std::string toDate;
  std::string description;
};
ExportPeriodTexts& ExportPeriod();

// Runs the dialog over the main window: 10 when accepted (the term becomes
// the outputs' term and the texts are stored), -1 when cancelled.
int RunPideTipoHorTotedu();

// "Curso: 2024-25" for the school year running on the date (it begins in
// September), in UTF-8.
std::string SchoolYearText(int year, int month);

}  // namespace interchange
