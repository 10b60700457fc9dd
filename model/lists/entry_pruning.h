#pragma once
// The entries of a block or unit cut down to the chosen elements. The marks
// hold, at index e, bit 1 for subject e chosen, 2 for group e, 4 for room e
// and 8 for teacher e; group words from 256 on are never chosen, since
// bytes 256 and above hold the chosen hours of the reduction.
//
// A run of entries is a sequence of entries with empty group lists followed
// by the entry that holds the group list they share; an entry with its own
// groups is a run of one.
#include <cstdint>
#include <span>
#include <vector>

#include "model/lists/unit_entry.h"

namespace model {

constexpr int kChosenSubject = 1;
constexpr int kChosenGroup = 2;
constexpr int kChosenRoom = 4;
constexpr int kChosenTeacher = 8;
constexpr int kFirstHourMark = 256;
constexpr int kChosenHour = 2;  // at kFirstHourMark + row

// Whether element e of the kind (0 to 3) is chosen.
bool ElementChosen(std::span<const std::uint8_t> marks, int kind, int element);

// The words of a block's or unit's entries, from the first entry up to the
// record's end word (not included); cut at the table's end.
std::vector<int> EntryWordsFrom(ConstWords firstEntry);

// Whether an entry has a chosen subject, room or teacher, or a group word of
// the entries is a chosen group.
bool EntriesRelated(std::span<const int> entries, std::span<const std::uint8_t> marks);

// The entries pruned run by run: an entry stays when its run's group list
// holds a chosen group or its own subject, room or teacher is chosen (it is
// then related directly, and so is the rest of its run). A run related
// directly keeps all its groups; otherwise the groups not chosen go. An
// entry that goes takes its group list with it when it is the first left of
// its run; a later one hands its group list to the entry kept before it.
std::vector<int> PruneEntryRuns(std::span<const int> entries, std::span<const std::uint8_t> marks);

}  // namespace model
