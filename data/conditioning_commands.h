#pragma once
// The teachers' data window's commands that give teachers conditioning
// groups: "Añadir grupo condicionante..." for the selected teachers, and the
// days and hours of the current teacher's subject with preferences or of a
// multiple conditioning group.
namespace data {

bool ConditioningCommandBuilt(int id);
bool ConditioningCommandGreyed(int id, bool moving);
void RunConditioningCommand(int id);

}  // namespace data
