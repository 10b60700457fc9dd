#pragma once
// The settings of the gap removers kept in the run parameter block of the
// open timetable, read and written by name.
namespace runs {

// "Horario al cambiar:": 0 "Último", 1 to 3 minimum I to III.
constexpr int kSwitchOnLatest = 0;

struct GapRemovalSettings {
  bool enterMoving = false;     // "Entrar moviendo horario con ciclo 0"
  int loweringSeconds = 0;      // "Tiempo en segundos para bajar huecos si están limitados"
  int noImprovementSeconds = 0; // "Tiempo en segundos sin bajar, para cambiar a Quitar huecos con reponer"
  int switchTimetable = 0;      // "Horario al cambiar:"
};

GapRemovalSettings ReadGapRemovalSettings();
void StoreGapRemovalSettings(const GapRemovalSettings& s);
// "Grabar hor_min?.tod" of the run parameter set: the gap remover that
// follows writes the minima files.
bool WriteMinimaFilesSetting();
void SetWriteMinimaFilesSetting(bool on);

}  // namespace runs
