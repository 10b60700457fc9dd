#pragma once
// The ids of the strings that more than one file of the data window shows.

namespace data {

constexpr int kStrMoveSelection = 128;        // "¿Mover selección?"
constexpr int kStrNotFound = 181;             // "No se ha encontrado el dato"
constexpr int kStrNotEditable = 260;          // "El aula 1 y el profesor 1 no son editables"
constexpr int kStrNoUnits = 262;              // "No hay unidades"
constexpr int kStrChosenAlready = 286;        // "Este campo está ya seleccionado"
constexpr int kStrEntryOrder = 479;           // "Introd"
constexpr int kStrChooseTarget = 4764;        // "Elija destino: "
constexpr int kStrPeriodsWithoutType = 4883;  // "Hay horas sin tipo de hora, que se ignorarán"
constexpr int kStrNoHourTypes = 4886;         // "No hay tipos de hora"

}  // namespace data
