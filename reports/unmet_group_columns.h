#pragma once
// The condition columns of one group's row of the grid of unmet
// preferences that are judged group by group: incompatible hours, linked
// groups and the cells of multiple groups.
namespace reports {

void AddGroupColumns(int group);

}  // namespace reports
