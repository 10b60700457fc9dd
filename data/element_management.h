#pragma once
// The data window's commands that merge, split and survey many elements at
// once: "Sustituir...", the letter case of names and abbreviations, the
// splits of subjects by the groups' levels or courses, the copy of courses
// to levels, the teacher posts and the summary of values.
namespace data {

// Whether the command is one of these and may run in this build.
bool ManagementCommandBuilt(int id);
// Whether it is greyed now; `moving` while an element is being moved.
bool ManagementCommandGreyed(int id, bool moving);
// Carries it out.
void RunManagementCommand(int id);

// "Sustituir..." (Ctrl+Shift+F5).
void SubstituteElementsCommand();
// "Cambiar a mayúsculas o minúsculas...".
void ChangeLetterCaseCommand();
// "Copiar niveles de grupos y separar por ellos" and "Separar por cursos de
// grupos" (subjects): 0 when stopped or nothing was done, else bit 0 (levels
// or courses were set) and bit 1 (subjects were made).
int SeparateSubjectsByGroupLevel();
int SeparateSubjectsByGroupCourse();
// "Copiar cursos a niveles..." (subjects, groups).
void CopyCoursesToLevels();

}  // namespace data
