#pragma once
// An export of Itaca as the tests write it: two groups and the two sessions
// of a template on Monday.
#include <string>

namespace apptest {

inline std::string ItacaExport() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<exportacion>\n"
         "<centro codigo=\"46000001\" fechaExportacion=\"2024-09-01\">\n"
         "<grupo codigo=\"G1A\" nombre=\"Primero A\" ensenanza=\"PR\" linea=\"A\"/>\n"
         "<grupo codigo=\"G1B\" nombre=\"Primero B\" ensenanza=\"PR\" linea=\"B\"/>\n"
         "<sesion_horario plantilla=\"PL1\" dia_semana=\"L\" sesion_orden=\"1\" hora_desde=\"09:00\" hora_hasta=\"10:00\"/>\n"
         "<sesion_horario plantilla=\"PL1\" dia_semana=\"L\" sesion_orden=\"2\" hora_desde=\"10:00\" hora_hasta=\"11:00\"/>\n"
         "<plantilla_horario codigo=\"PL1\" descripcion_cas=\"Mañana\" descripcion_val=\"Matí\"/>\n"
         "</exportacion>\n";
}

}  // namespace apptest
