#pragma once
// The exports of the listed units from the units window's "Archivo" menu.

namespace units {

// "Formato DBF...", "Formato SDF...", "Formato DEL...": the field export.
void ExportListedUnitFields(int id);
// "Exportación general...": the general export of their classes.
void ExportListedUnitClasses(int id);
// "Exportar archivo xml para Séneca..." and its siblings.
void ExportListedUnitsToSystem(int id);

}  // namespace units
