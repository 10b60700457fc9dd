#pragma once
// Printed timetables and data lists.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace print {

// A report of plain lines: the title dialog with the title string, the
// printer set-up, then the lines the body prints (it returns false to stop).
void PrintLineReport(platform::WindowHandle owner, int titleId, const std::function<bool()>& body);

// An element's abbreviation and name as printed (trailing blanks removed).
std::string PrintedAbbreviation(int kind, int element);
std::string PrintedName(int kind, int element);

// Print kinds of the timetables: subjects (0), groups (1), rooms (2),
// teachers (3); free groups (9), rooms (10) and teachers (11).
constexpr int kFreeGroupsPrint = 9;
constexpr int kFreeTeachersPrint = 11;
// The command of the menus and of "Imprimir horario": builds the working
// timetable, runs the print with the element selection and releases what it
// built.
void PrintTimetablesCommand(platform::WindowHandle owner, int printKind);
// The print itself over a built working timetable. Mode -2 opens the
// element selection first; -1 prints the elements already chosen in the
// mark array; n >= 0 prints only element n (the views' current element).
constexpr int kChooseTimetables = -2;
constexpr int kChosenTimetables = -1;
void RunTimetablePrint(platform::WindowHandle owner, int printKind, int mode);

// The data list of a kind: abbreviation and name of every element in
// display order.
void PrintDataListCommand(platform::WindowHandle owner, int kind);

// The chosen fields of chosen elements of a kind, one line each after the
// heading and a line of the fields' 5-character names. Field selectors as
// the data window's print field list holds them: 0 the element's number, s
// the field at position s - 1 of the kind's field list, the position of the
// alphabetical level + 1 the running number.
struct ListedElement {
  int element = 0;
  int position = 0;  // in the display order
};
std::vector<std::string> DataListingLines(int kind, const std::vector<int>& fields,
                                          const std::vector<ListedElement>& elements);
// Prints the heading and those lines on the started job, each line that
// passes the page's width continued on the next line; false when stopped.
bool PrintDataListing(int kind, std::string_view heading, const std::vector<int>& fields,
                      const std::vector<ListedElement>& elements);

}  // namespace print
