#pragma once
// Whether the change search changed the timetable although it reported no
// success: the cells differ from snapshot 4, taken when the search started.
namespace runs {

int TimetableChangedBySearch();

}  // namespace runs
