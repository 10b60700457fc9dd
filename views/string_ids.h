#pragma once
// The ids of the resource strings that several files of the views load.

namespace views {

constexpr int kStrRemoveFixedRoom = 131;  // "¿Quitar aula fija? "
constexpr int kStrDataNotFound = 181;     // "No se ha encontrado el dato"
constexpr int kStrRoomsHidden = 182;      // "Pulse Ctr+F2 para ver aulas ..."
constexpr int kStrNoGroup = 200;          // "La unidad no tiene grupo"
constexpr int kStrChainDoesNotFit = 202;  // "No puede colocarse la unidad seguida"
constexpr int kStrNoClassCell = 203;      // "La casilla elegida es una casilla no válida"
constexpr int kStrFixedJ = 247;           // "Unidad fija (J):"
constexpr int kStrNotFound = 258;         // "No se encuentra"
constexpr int kStrNoFileName = 323;       // "No hay nombre de archivo"
constexpr int kStrGoTo = 504;             // "Ir a..."
constexpr int kStrKindName = 512;         // + kind: "Asignatura" ... "Profesor"
constexpr int kStrFirstDay = 521;         // + day: "Lunes" ...
constexpr int kStrKindPlural = 529;       // + kind: "Asignaturas" ... "Profesores"
constexpr int kStrRemaining = 606;        // "Quedan:"
constexpr int kStrFreeTitle = 822;        // + view kind: "Horarios de asignaturas", "Grupos libres" ...
constexpr int kStrNotAllPeriods = 4860;   // "No se están viendo todas las horas ..."
constexpr int kStrJumpedUnits = 64300;    // "Han saltado: "

}  // namespace views
