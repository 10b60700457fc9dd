/*
 * Gives help topics a page title through a fixed table that ties a topic number to a dialog
 * template or to a literal title. One function lists the table's numbers so that a caller can go
 * through them; the other finds a number's row and returns its literal title, or else the caption
 * of the dialog template looked up through the platform layer. An empty title is a normal result
 * that callers must handle. The table is constant and neither function keeps anything between
 * calls, so they can be called in any order.
 */
#include "app/help_dialog_topics.h"

#include "platform/resources.h"

namespace app {
namespace {

// One row of the table. A row fills dialog, title or neither; if both were set, title would win,
// because DialogHelpTopicTitle tests it first. Taking the title from the template keeps the help
// page in step with the dialog's own caption, so a literal is needed only where no template
// supplies one.
struct DialogHelpTopic {
  // The lookup key. It should stay unique: the search stops at the first match, so a second row
  // with the same number would never supply a title, yet DialogHelpTopicIds would list the number
  // twice.
  int topic;
  // Several topics may name the same template and then share its caption, as 31088 to 31091 do
  // with "CodigoDatSeneca". The name has to match what platform::FindDialogTemplate looks up; a
  // name it does not find gives an empty title, not an error.
  const char* dialog;  // the dialog template whose caption titles the page
  // Returned exactly as written, without the trimming that captions get.
  const char* title;   // the title when no dialog gives it
};

// Both null: the topic is also a main-menu command, whose menu path titles it.
constexpr DialogHelpTopic kDialogHelpTopics[] = {
    {100, nullptr, "Selección de elementos relacionados"},
    {139, nullptr, "Selección por niveles o tipos"},
    {149, "NotasHorario", nullptr},
    {151, nullptr, "Entradas de las unidades al final"},
    {1035, nullptr, "Impresión de tutorías"},
    {1123, nullptr, "Asignación de profesores a los grupos: asignar"},
    {1132, nullptr, nullptr},  // the teachers' values window takes it with the focus
    {1141, nullptr, "Asignación de profesores a los grupos"},
    {1151, nullptr, nullptr},
    {1155, "AsignaGenAulasGr", nullptr},
    {1157, nullptr, nullptr},
    {1158, nullptr, nullptr},
    {1159, nullptr, "Asignación visual de aulas"},
    {1188, "AsignaGenAulasPr", nullptr},
    {1338, "ResumenMixtas", nullptr},
    {2461, "EditaCampoDatos", nullptr},
    {2463, nullptr, "Equipos docentes por asignaturas"},
    {2464, nullptr, "Equipos docentes por profesores"},
    {2467, nullptr, "Segunda lista de bloques"},
    {2468, nullptr, "Segunda lista de unidades"},
    {2584, "ListaMenu1", nullptr},
    {2781, nullptr, nullptr},
    {2782, nullptr, nullptr},
    {3351, nullptr, "Totales de sustituciones"},
    {4123, nullptr, "Asignación visual de aulas"},
    {17514, "HazSelPoner1", nullptr},
    {20000, "ElijaPrMTDC", nullptr},
    {20001, "ElijaMnMTOc", nullptr},
    {20002, "LisGruDiv", nullptr},
    {21610, nullptr, "Días y horas"},
    {21611, nullptr, "Días y horas de las unidades duplicadas"},
    {21612, nullptr, "Días y horas de los elementos relacionados por clase"},
    {31003, nullptr, "Selección de elementos"},
    {31005, "ElijaProfBl", nullptr},
    {31006, "ElijaAulaUn", nullptr},
    {31008, "AnadeBloquePr", nullptr},
    {31009, "AnadeUnidad", nullptr},
    {31010, "AnadeUnidadSimple", nullptr},
    {31012, nullptr, "Clases de los profesores"},
    {31013, "PideArchivoIndef", nullptr},
    {31015, nullptr, "Informe de la prueba del horario"},
    {31016, "PideTipoHorario0", nullptr},
    {31017, "EligeImpresionDatos", nullptr},
    {31019, "ListadoImpreHor", nullptr},
    {31020, "EligeImprePeque", nullptr},
    {31021, "EligeImprePeque1", nullptr},
    {31022, "NivelesDatos", nullptr},
    {31023, "TiposDatos", nullptr},
    {31025, "OrdenarDatosAGA", nullptr},
    {31026, "TituloImpresion1", nullptr},
    {31027, nullptr, "Selección de elementos a imprimir"},
    {31028, nullptr, "Selección de elementos"},
    {31029, "PideTipoSel", nullptr},
    {31030, "ElijaTutorPr", nullptr},
    {31031, "ElijaTutorGr", nullptr},
    {31032, "ELIJAPROASI", nullptr},
    {31040, "OrdenarBloUni", nullptr},
    {31050, "PidePonerhorasPon", nullptr},
    {31051, "PideIndefPon", nullptr},
    {31054, "ElijaMxPref", nullptr},
    {31055, "ElijaPrIgHor", nullptr},
    {31056, "PideHorasIguales", nullptr},
    {31058, "PideDiasDesdoble", nullptr},
    {31059, nullptr, "Selección de elementos"},
    {31060, "PideDiasComunes", nullptr},
    {31061, "ExportaTodoDatos", nullptr},
    {31062, "Exporta", nullptr},
    {31063, "PideNumeroMxHu", nullptr},
    {31067, "TituloImpresion", nullptr},
    {31068, "AnadeReunion", nullptr},
    {31069, "ImprimirDatosAGA", nullptr},
    {31070, "DatosVistaHor", nullptr},
    {31071, "HazSelGruposSubPC", nullptr},
    {31073, nullptr, "Profesores en la prueba del horario"},
    {31074, "ElijaRespEscal", nullptr},
    {31076, "PideCosasCompararUni", nullptr},
    {31077, "PideCosasCompararBlo", nullptr},
    {31078, "ElijaSeleccionBloUni", nullptr},
    {31079, nullptr, "Búsquedas del editor"},
    {31080, nullptr, "Horas de las preferencias"},
    {31081, "PideCampoDatosAGA", nullptr},
    {31082, nullptr, "Selección de elementos"},
    {31083, "ElijaAsiPost", nullptr},
    {31084, "CursosDatos", nullptr},
    {31085, "EligeImportacion", nullptr},
    {31086, "EligeAbreviaturaProf", nullptr},
    {31087, "ElijaHorasIncGP", nullptr},
    {31088, "CodigoDatSeneca", nullptr},
    {31089, "CodigoDatSeneca", nullptr},
    {31090, "CodigoDatSeneca", nullptr},
    {31091, "CodigoDatSeneca", nullptr},
    {31092, "CodigoDatSaga", nullptr},
    {31094, "PideImpBloUni", nullptr},
    {31095, "ElijaFranjas", nullptr},
    {31096, "PideSesionesOcupadas", nullptr},
    {31097, "AsignaLimitadores", nullptr},
    {31098, "AsignaLimitadores", nullptr},
    {31099, "PonerLimitAulas", nullptr},
    {31101, "CodigoDatSice1", nullptr},
    {31102, "ElijaAsiSus", nullptr},
    {31103, "ElijaProfSus", nullptr},
    {31104, "PideNumeroMxClHu", nullptr},
    {31106, "LisProRepe", nullptr},
    {31107, "LisProNoRepe", nullptr},
    {31108, "ELIJAPROGRUASI0", nullptr},
    {31109, "ELIJAPROASIGRU0", nullptr},
    {31110, "ElijaSeparacionAula", nullptr},
    {31111, "CondicionesBusquedaAula", nullptr},
    {31112, "ElijaProfUn", nullptr},
    {31113, "AsignaturasProGru", nullptr},
    {31114, "OpcionesSustit", nullptr},
    {31115, "RecuadroImpreSusHo", nullptr},
    {31118, "PideBloquesCasillas", nullptr},
    {31121, "PideOrdenEleUni", nullptr},
    {31122, "RepartoAulas", nullptr},
    {31123, "PruebaFormato", nullptr},
    {31124, "PideNumeroSelec", nullptr},
    {31125, "PruebaFormato", nullptr},
    {31126, "ErroresTutorias", nullptr},
    {31127, "DatosImprePartEva", nullptr},
    {31128, "ElijaPrefRec", nullptr},
    {31129, "ElijaAulaMul", nullptr},
    {31133, "NotasHorario", nullptr},
    {31134, "ElijaDisGruSes", nullptr},
    {31135, "ProfGrupoMas1", nullptr},
    {31136, "ElijaCorrespondencia", nullptr},
    {31138, "PideGrupoMultiple", nullptr},
    {31140, nullptr, "Elija aula de la clase"},
    {31142, "ElijaQuitarRapidaPref", nullptr},
    {31143, "GeneraUnidades", nullptr},
    {31147, "CambiaFormatoArrastrando", nullptr},
    {31148, "ProfEtcp", nullptr},
    {31152, "SesionesHorarioItaca", nullptr},
    {31153, "PideIndefPonSimple", nullptr},
    {31154, "ElijaSesionHoraria", nullptr},
    {31155, "AbrevNombreDesdobles1", nullptr},
    {31156, "ElijaReuPref", nullptr},
    {31157, "ElijaSubgrupos", nullptr},
    {31158, "PideTipoHorario1", nullptr},
    {31159, "AulasNogrupoNiprofesor", nullptr},
    {31160, "NotasReparto", nullptr},
    {31161, "EditaCampoDatos", nullptr},
    {31162, "EditaCampoDatos", nullptr},
    {31163, "PidePrefGrabarPC", nullptr},
    {31165, "VerCambiarTipos16", nullptr},
    {31166, "ElijaProfRec", nullptr},
    {31167, "ElijaGruposUnir", nullptr},
    {31168, "EditaAnadeAsig", nullptr},
    {31169, "ElijaSeleccionBloUni", nullptr},
    {31170, "DICOMLIBTLIB", nullptr},
    {31171, "DistribucionAulas", nullptr},
    {31172, "AULASMENOSGRUPOS", nullptr},
    {31173, "ElijaGruposComp", nullptr},
    {31174, "PONVALORYSUBGRUPOS", nullptr},
    {31175, "SELECCIONACAMPOEDITAP", nullptr},
    {31176, nullptr, "Edición de campo en rejilla"},
    {31177, "AulasNogrupoNoprofe1", nullptr},
    {31178, "SelErrUniAltEsc1", nullptr},
    {31179, "ELIJASEPSELUNI", nullptr},
    {31180, "ElijaSeparacionGrupo", nullptr},
    {31181, "SELECCIONACAMPOEDITAP", nullptr},
    {31182, "VerSegIncDesd", nullptr},
    {31440, "PruebaHorario", nullptr},
    {31532, "HazSelHoras", nullptr},
    {31533, "HazSelHoras", nullptr},
    {31534, "HazSelHoras", nullptr},
    {32767, "CicloMoverDialogo", nullptr},
};

}  // namespace

// Returns the numbers in table order, including those of rows with neither dialog nor title, such
// as 1151. A listed number is therefore no promise that DialogHelpTopicTitle has a title for it.
std::vector<int> DialogHelpTopicIds() {
  std::vector<int> topics;
  for (const DialogHelpTopic& t : kDialogHelpTopics) topics.push_back(t.topic);
  return topics;
}

// Searches the table from the top and settles the answer at the first row with this number. Topic
// 100 returns its literal; topic 149 returns the caption of "NotasHorario"; topic 1151 has neither
// and returns an empty string. The result is a new string that the caller owns.
std::string DialogHelpTopicTitle(int topic) {
  for (const DialogHelpTopic& t : kDialogHelpTopics) {
    if (t.topic != topic) continue;
    // The null test has to come first, since a std::string must not be built from a null pointer.
    if (t.title != nullptr) return t.title;
    // The lookup runs only for a row that names a template; otherwise the pointer stays null and
    // takes the same exit as a name that was not found.
    const platform::DialogTemplate* dialog = t.dialog != nullptr ? platform::FindDialogTemplate(t.dialog) : nullptr;
    // Covers both a row with two nulls and a template that is not found, before the caption is
    // read through the pointer.
    if (dialog == nullptr) return {};
    // Some captions end in a blank, where the dialog adds the element's name.
    std::string caption = dialog->caption;
    // Cuts after the last character that is not a space: in "Aula " that is index 3, so erasing
    // starts at 4. With no trailing space the start equals the length and nothing is removed. For
    // an empty or all-space caption the search gives npos, and npos + 1 wraps to 0, which clears
    // the string.
    caption.erase(caption.find_last_not_of(' ') + 1);
    return caption;
  }
  // A number outside the table gives the same empty string as a row without a title, so a caller
  // that must tell them apart needs DialogHelpTopicIds.
  return {};
}

}  // namespace app
