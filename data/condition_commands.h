#pragma once
// The data window's commands on conditions of many elements:
// "Seleccionar por niveles de profesores..." (2635) of the subjects and
// "Poner tipo de horario..." (2501) of every kind.
namespace data {

bool ConditionCommandBuilt(int id);
bool ConditionCommandGreyed(int id, bool moving);
void RunConditionCommand(int id);

}  // namespace data
