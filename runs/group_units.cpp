/*
 * Builds, for each group, the list of its units and the list of its teachers in one pass over the
 * units' entries, and keeps the result between calls. The kept lists are reused as long as a copy
 * of the data they came from equals the current data, so code that edits entries does not have to
 * announce it. UnitsOfGroups makes that comparison on each call and hands out shared ownership of
 * the lists.
 */
#include "runs/group_units.h"

#include <algorithm>
#include <cstdint>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"

namespace runs {
namespace {

// What the lists are built from: the units' lists of entries with where
// each starts, and the numbers of units, groups and teachers.
struct Source {
  std::vector<std::uint8_t> entries;
  std::vector<std::int32_t> starts;
  int units = 0;
  int groups = 0;
  int teachers = 0;
};

bool StandsAsItWas(const Source& s) {
  // The cheap counts are compared first and the whole entry table last, so most size changes are
  // noticed without comparing its bytes.
  return s.units == model::Working().units && s.groups == model::ElementCountOfKind(model::kGroups) &&
         s.teachers == model::ElementCountOfKind(model::kTeachers) && s.starts == model::OffsetTables().unitEntries &&
         s.entries == model::Model().registry.tables[model::kUnitTable];
}

Source SourceNow() {
  // The values are given by position and must follow the order of the fields in Source.
  return {model::Model().registry.tables[model::kUnitTable], model::OffsetTables().unitEntries, model::Working().units,
          model::ElementCountOfKind(model::kGroups), model::ElementCountOfKind(model::kTeachers)};
}

std::shared_ptr<const GroupUnits> Build(int units, int groups, int teachers) {
  auto built = std::make_shared<GroupUnits>();
  built->units.resize(static_cast<std::size_t>(groups));
  std::vector<std::vector<std::uint8_t>> teaches(static_cast<std::size_t>(groups));
  for (int u = 1; u <= units; ++u) {
    if (model::IsUnitInvalid(u)) continue;
    // An entry without a group list teaches the groups of the next entry
    // that has one.
    model::ForEachEntryRun(model::EntriesOfUnitOrBlock(u, 6), [&](const std::vector<model::UnpackedUnitEntry>& run,
                                                                  const std::vector<int>& runGroups) {
      for (int g : runGroups) {
        // Group 0 is a valid index here, while teacher 0 below stands for no teacher and is
        // skipped.
        if (g < 0 || g >= groups) continue;
        std::vector<int>& of = built->units[static_cast<std::size_t>(g)];
        // Units are visited in increasing order, so a repeated unit can only be the last one in
        // the list, and looking at the back is enough to avoid duplicates.
        if (of.empty() || of.back() != u) of.push_back(u);
        for (const model::UnpackedUnitEntry& e : run) {
          if (e.teacher <= 0 || e.teacher >= teachers) continue;
          std::vector<std::uint8_t>& marks = teaches[static_cast<std::size_t>(g)];
          // A row of teacher marks is made only once a group has a teacher; the other groups keep
          // an empty row and end with an empty list.
          if (marks.empty()) marks.assign(static_cast<std::size_t>(teachers), 0);
          marks[static_cast<std::size_t>(e.teacher)] = 1;
        }
      }
    });
  }
  built->teachers.resize(static_cast<std::size_t>(groups));
  for (std::size_t g = 0; g < teaches.size(); ++g) {
    // Reading the marks by index gives each teacher once and in increasing order, however often
    // the entries name them.
    for (std::size_t t = 0; t < teaches[g].size(); ++t) {
      if (teaches[g][t]) built->teachers[g].push_back(static_cast<int>(t));
    }
  }
  return built;
}

}  // namespace

std::shared_ptr<const GroupUnits> UnitsOfGroups() {
  static Source source;
  static std::shared_ptr<const GroupUnits> lists;
  if (lists == nullptr || !StandsAsItWas(source)) {
    source = SourceNow();
    // A new object replaces the old one instead of being filled in place, so lists already handed
    // out do not change under their holders.
    lists = Build(source.units, source.groups, source.teachers);
  }
  return lists;
}

}  // namespace runs
