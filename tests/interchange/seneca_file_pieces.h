/*
 * Builds export XML from nested strings: fields go into records, records into groups, and groups
 * into the envelope. Values are inserted without escaping, and the announced count is free text,
 * so a test can announce a count that its records do not match.
 */
#pragma once
// The pieces of the XML files Séneca exchanges, as tests write them.
#include <string>

namespace interchangetest {

inline std::string Dato(const std::string& name, const std::string& value) {
  return "<dato nombre_dato=\"" + name + "\">" + value + "</dato>\n";
}
inline std::string Registro(const std::string& seq, const std::string& fields) {
  return "<grupo_datos seq=\"" + seq + "\">\n" + fields + "</grupo_datos>\n";
}
inline std::string Grupo(const std::string& seq, const std::string& count, const std::string& records) {
  return "<grupo_datos seq=\"" + seq + "\" registros=\"" + count + "\">\n" + records + "</grupo_datos>\n";
}
inline std::string Export(const std::string& groups, const std::string& system = "SENECA") {
  return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<SERVICIO modulo=\"" + system + "\">\n<BLOQUE_DATOS>\n" +
         groups + "</BLOQUE_DATOS>\n</SERVICIO>\n";
}

}  // namespace interchangetest
