#pragma once
// The messages and limits that several data-file routines share.
#include <cstddef>

namespace files {

constexpr int kStrTooManyBlocks = 139;
constexpr int kStrCloseError = 162;  // "Error al cerrar el archivo"
constexpr int kStrTooManyUnits = 167;
constexpr int kStrMissingElements = 288;
constexpr int kStrKindPlural = 529;  // + kind: "Asignaturas", "Grupos", "Aulas", "Profesores"
constexpr int kStrDone = 621;
constexpr int kStrAddMissing = 4363;

constexpr int kMaxListRecords = 32000;
// The spare bytes kept at the end of the name list.
constexpr std::size_t kNameListSpare = 160;

}  // namespace files
