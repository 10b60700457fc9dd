#pragma once
// The Séneca timetable import file: the classes of the exported units, by
// teacher, with the Séneca codes of their periods, rooms, groups, courses,
// subjects and activities, as ISO-8859-1 XML.
#include <string>
#include <vector>

#include "interchange/regional_exports.h"

namespace interchange {

// The data kind of the Séneca timetable file ("*.xml"): written for Séneca,
// and read, as Séneca exports it, by the timetable reader.
constexpr int kSenecaTimetableKind = 202;

// The document and what was left out of it.
struct SenecaDocument {
  std::string text;
  std::vector<std::string> teachersWithoutCode;  // names as stored (code page 1252), in display order
  int classesLeftOut = 0;                        // classes lacking a subject, group, room, period or day code
  int entriesExported = 0;                       // classes and non-regular activities the text holds
  bool complete = false;                         // false: a code table could not be read, or the user cancelled
};

// Builds the file for the request; `stamp` is the "fecha" of the root
// ("dd/mm/yyyy hh:mm:ss").
SenecaDocument BuildSenecaDocument(const RegionalExportRequest& request, const std::string& stamp);

}  // namespace interchange
