#pragma once
// "Grabar bloques selección..." and "Grabar unidades selección...": the
// listed blocks or units written as comma-separated text, together with
// every block incompatible with one of them, or every unit consecutive,
// incompatible or split with one of them, each added after the user agreed
// (GrabaBloques, GrabaUnidades). A file that left one out would split what
// the data keep together, so declining saves nothing.
#include <functional>
#include <optional>
#include <vector>

#include "platform/types.h"

namespace units {

// The records and then, in the order met, each record related to one
// already there (related(n): the numbers related to n) that `ask` lets in:
// ask(n) gives 0 to add n, 1 to add it and all further ones unasked, -1 to
// give up (nothing returned). Numbers outside 1..count are left out.
using RelatedRecords = std::function<std::vector<int>(int number)>;
using AddRecordQuestion = std::function<int(int number)>;
std::optional<std::vector<int>> WithRelatedRecords(std::vector<int> numbers, int count, const RelatedRecords& related,
                                                   const AddRecordQuestion& ask);

// The blocks incompatible with a block; the units of a unit's chain and
// those incompatible or split with it.
std::vector<int> BlocksRelatedTo(int block);
std::vector<int> UnitsRelatedTo(int unit);

// GrabaBloques (list kind 4) or GrabaUnidades (6), the record grid of
// PideConfUnidad over a block or unit related to those being saved: 0 to
// add it, 1 to add it and every further one, -1 to save nothing.
int AskAddRelatedRecord(platform::WindowHandle owner, int listKind, int number);

// The records of list kind 4 (blocks) or 6 (units) with their related ones
// saved as text (kind 110 or 126) after the save dialog: 1 when written.
int SaveRecordsWithRelated(platform::WindowHandle owner, int listKind, std::vector<int> numbers);

}  // namespace units
