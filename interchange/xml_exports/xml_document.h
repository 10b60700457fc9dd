#pragma once
// What the XML documents of the timetable share: their data kinds, the group
// set of a unit entry, the opening line with the centre, date and time, and
// the save dialog with the write of the document.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/lists/entry_lists.h"
#include "model/lists/entry_walk.h"
#include "model/lists/unit_entry.h"

namespace interchange {

// The data kinds of the documents, all of the "*.xml" mask.
constexpr int kGeneralXmlKind = 138;
constexpr int kTimetableXmlKind = 170;
constexpr int kImportdbXmlKind = 186;
// "No están puestas todas las horas de comienzo y final de clases".
constexpr int kStrIncompleteTimes = 5388;
// The list kind of the units in the model's entry walks.
constexpr int kUnitEntriesKind = 6;

// The groups of the first entry of the unit, from this entry on, that holds
// a group passing `eligible`; all the groups of that entry, in list order
// (the caller keeps those it wants). Empty when no entry holds one.
std::vector<int> FirstEligibleEntryGroups(model::ConstWords entry, const std::function<bool(int)>& eligible);

// A unit that the documents show: valid and placed in the working
// timetable.
bool IsPlacedExportUnit(int unit);

// Calls f(entry) for every entry of the unit, in order.
template <typename F>
void ForEachUnitEntry(int unit, F f) {
  if (model::IsValidUnit(unit) == 0) return;
  const model::ConstWords entries = model::EntriesOfUnitOrBlock(unit, kUnitEntriesKind);
  const std::uint8_t* end = model::ListTableEnd(entries);
  for (model::ConstWords e = entries; model::BoundedWord(e, end) != model::kEndWord && model::CanRead(e, end, model::kEntryFixedWords + 1);
       e = model::SkipEntry(e, end)) {
    f(e);
  }
}

// The groups sorted by their display position.
std::vector<int> InDisplayOrder(std::vector<int> groups);

// `<document schoolname="...` with the centre name escaped for an attribute,
// `" author="VAKO" date="`, the local date (YYYYMMDD, or YYYY-MM-DD when
// separated), `" time="`, the local time (HHMMSS, or HH:MM:SS) and `">`.
void WriteDocumentOpening(std::string& out, bool separated);

// The save dialog for "*.xml" proposing "horario" in the folder of the open
// timetable, then the document of the kind (its registered writer) written
// by the backup mode; "Terminado correctamente" after a complete write.
// True when the document was written.
bool ChooseAndWriteXml(int kind);

// Registers the writer of a kind: it appends the document to `out`, false
// after its own message.
void RegisterXmlWriter(int kind, std::function<bool(std::string& out)> writer);
// The registrations of the documents.
void RegisterTimetableXml();
void RegisterImportdbXml();
void RegisterGeneralXml();

}  // namespace interchange
