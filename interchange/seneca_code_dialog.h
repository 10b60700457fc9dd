#pragma once
// The Séneca and Rayuela code dialogs (CodigoDatSeneca and CodigoAulSeneca,
// one procedure): the list read from the code set's tables for what is being
// coded, and the dialog run on it.
#include <string>
#include <vector>

#include "interchange/code_lookup_list.h"
#include "interchange/interchange.h"
#include "platform/types.h"

namespace interchange {

// CodeDialogMode: what a code dialog codes.
enum CodeDialogMode : int {
  kCodeSubjects = 0,
  kCodeGroups = 1,
  kCodeRooms = 2,
  kCodeTeachers = 3,
  kCodeCourses = 4,
  kCodePeriods = 5,
};

// The start and end minutes of a period's entry, as 16-bit values.
constexpr int kSenecaPeriodStart = 146;
constexpr int kSenecaPeriodEnd = 148;

struct SenecaCodeList {
  int mode = kCodeSubjects;
  CodeLookupList list;
  std::vector<std::string> posts;  // teachers: the distinct posts, in order
  // The Delphos tables in the same dialogs: 16 code characters compared,
  // only subjects beside the courses, no guess by name, the periods' times
  // as text.
  bool delphos = false;
};

// Reads the tables of the mode into the list; false after the message of a
// missing table, a wrong length or a failed read.
bool ReadSenecaCodeList(int mode, SenecaCodeList& codes, platform::WindowHandle owner);
// The same from the Delphos tables (no courses' mode): entries of 70 bytes
// (the code, the course of subjects, the name), periods of 33 (the code, the
// start and end times as "inicio-fin").
bool ReadDelphosCodeList(int mode, SenecaCodeList& codes, platform::WindowHandle owner);
constexpr int kDelphosTimeWidth = 6;  // each time in a period entry's text

// The "Orden alfabético" box of the element code dialogs, kept in the
// program's preferences.
bool CodeListAlphabetical();
void SetCodeListAlphabetical(bool alphabetical);

// Orders the view as the "Orden alfabético" box asks (rooms always by name;
// with Delphos only the subjects follow the box, the others by name).
void SortSenecaCodeList(SenecaCodeList& codes);

// Runs the dialog of the mode on the list for the element, course or period
// `target`: 1 stored or skipped, -1 cancelled, kCodeDialogEdit or
// kCodeDialogAssignedAll.
int RunSenecaCodeDialogOn(SenecaCodeList& codes, platform::WindowHandle owner, int target);

}  // namespace interchange
