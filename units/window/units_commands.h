#pragma once
// The actions of the units window's commands that this window carries out
// itself, each taking the command id (the families read their parameter
// from it). The command table names them.
namespace units {

// ---- File and program (units_file_commands.cpp).
void OpenTimetableFile(int id);
void SaveTimetableFile(int id);
void SaveTimetableFileAs(int id);
void OpenDaysPeriodsFile(int id);
void SaveDaysPeriodsFile(int id);
void CloseCommand(int id);
void QuitProgram(int id);
void UndoChanges(int id);
void ToggleNotesEditorCommand(int id);
void ContextHelpCommand(int id);

// ---- Selection (units_selection_commands.cpp).
// After the criteria changed: marked, rebuilt, remembered in the history.
void ApplyChangedSelection();
// The active cursor and sort order go into the parked units state.
void CopyListHeaderToParked();
void SelectAllUnits(int id);
void RemoveLastCriterion(int id);
void NegateCriteria(int id);
void SaveSelection(int id);
void RecallSavedSelection(int id);
void CopyToSelectionToPlace(int id);
void TakeSelectionToPlace(int id);
// "Ordenar...": the sort keys edited in OrdenarBloUni; accepted, the order
// is parked, kept in the history and the list rebuilt; cancelled, the
// parked cursor and order come back.
void SortUnitsCommand(int id);
// "Elemento del cursor...", "Y tarde", "Y mañana" and "Quitar elemento
// cursor" over the units list (units_list_pane.cpp shapes the list).
void AddCursorElementCommand(int id);
void AddShiftCriterionCommand(int id);
void RemoveCursorUnitCommand(int id);
// The cursor's row taken out of the list; the criteria stay, so the next
// refresh lists the unit again.
void RemoveCursorUnitFromList();

// ---- Stepping and the history (units_history_commands.cpp).
// "Siguiente" (1273) and "Anterior" (1274): the last criterion steps.
void StepSelection(int id);
// Makes record n (0-66) of the units buffer the active selection; below 50
// it becomes the history position.
void RecallSelection(int n);
void RecallEarlierSelection(int id);
void RecallLaterSelection(int id);
// "Disyunción con la anterior" and "Conjunción con la anterior".
void CombineSelections(int id);
// "Selecciones efectuadas..." and "Últimas selecciones poner..."
// (units_history_lists.cpp).
void ChooseEarlierSelection(int id);
void ChooseRecentSelectionToPlace(int id);

// ---- Searches (units_searches.cpp).
// "Buscar..." (1452, F2), "Buscar sin aula" (1376, F11) and "Buscar sin
// aula atrás" (1377); F2 and F11 exchange their searches when the
// conditions say so.
void SearchCommand(int id);
// "Condiciones búsqueda sin aula...".
void ChooseNoRoomConditions(int id);

// ---- Position (units_position_commands.cpp).
void GoToUnit(int id);
// "Ir a" with the number typed: a unit number or a list position as the
// go-to options say; 307 when it names no unit, 308 when it is not listed.
void GoToUnitNumber(int number);
// Every unit becomes listed (the criteria go) and the list is rebuilt.
void ListAllUnits();
void GoToUnitStart(int id);
void GoToUnitEnd(int id);
void ScrollCommand(int id);
void ShowLastUnitInEditor(int id);
void ShowEditorLastUnit(int id);
void GoToData(int id);
void CancelPendingCommand(int id);
void EditCursorElementRecord(int id);

// ---- View and size (units_view_commands.cpp).
void ToggleViewPreference(int id);
void TogglePaintLevels(int id);
void RefreshCommand(int id);
void SetInvalidUnitsView(int id);
void ToggleToolBar(int id);
void ToggleToolBarTips(int id);
void ToggleHoverTips(int id);
void ChooseKindColours(int id);
void ChangeCellSize(int id);
// "Ver preferencias y horario": the popup of the cursor's element, or of
// its unit when the item is not an element.
void ShowCursorPreferences(int id);
// The options of the list's row layout follow the preferences.
void SyncUnitListOptions();

// ---- Units (units_unit_commands.cpp).
void DeleteCursorUnit(int id);
void UnplaceWithIncompatibles(int id);
// "Posibilidades grupos reunión cursor...": the meeting finder for the
// cursor unit at its placement; "Posibilidades grupos día-hora...": for a
// cell chosen on the week grid. The list is built again when units were
// put in the cell.
void FindMeetingAtCursorUnit(int id);
void FindMeetingAtChosenCell(int id);
void ClearMeetingSubjects(int id);
// "Equipos docentes" > "Por asignaturas..." or "Por profesores..." over the units.
void OpenTeachingTeamsOfUnits(int id);
void DetachFromChain(int id);
void ToggleCursorFixCode(int id);
void FixSelectedUnits(int id);
void UnfixJSelectedUnits(int id);
void ToggleChangedMark(int id);
void ShowFixedSummary(int id);
// "Duplicar unidad día-hora...": the fix code of the copies asked, then the
// days-and-hours window chooses the cells the cursor unit is copied into.
void DuplicateInChosenCells(int id);
void SetFollowingFixCode(int id);
void ToggleFixedTeacher(int id);
void ToggleFixedRoom(int id);
void ToggleLastMark(int id);
void LastMarksOfSelection(int id);
void ShowUnitMinimumDays(int id);
// "Fijar(L) aulas selección..." and "Desfijar(L) aulas selección...": the
// fixed-room bit of the classes of the listed valid units whose room the
// room criteria name (units_selection_fixes.cpp).
void FixSelectionRooms(int id);
// "Cambiar Alt-Esc-Dis por asignaturas(R)": the cursor unit's class, with
// its questions; "Selección a ..." and "Quitar ...": every listed unit's
// class after one question.
void ToggleCursorRMark(int id);
void RMarksOfSelection(int id);
// "Quitar preferencias profesores...": PideQuitPrefUnidad, then the chosen
// marks of the teachers at the cells of the cursor unit or of the listed
// units of the chosen fix kinds (units_preference_removal.cpp).
void RemoveTeacherPreferencesCommand(int id);
void CheckMinimumDays(int id);

// ---- Rooms (units_room_commands.cpp).
// "Asignar aula..." (F6) and "Asignar aula selección asig., aulas o prof."
// (Ctrl+F12): the list is built again when a class got the room.
void AssignRoomCommand(int id);

// ---- Edits at the cursor (units_cursor_edits.cpp).
// "Editar elemento cursor...", "Editar sin considerar errores...", and the
// link commands that start a two-unit operation or complete one.
void EditCursorItem(int id);
// "Borrar incompatible..." and "Borrar desdoble...": the cursor unit waits
// for the unit to unlink.
void StartUnlinkPending(int id);

// ---- Inserts (units_insert_commands.cpp).
// "Insertar as-pr-au o gr..." and its forms: a class or a group chosen and
// put into the cursor unit where the command says (and into its linked
// units for "... y en seg-inc...").
void InsertItemCommand(int id);

// ---- Classes and groups of the whole list (units_selection_items.cpp).
// "Añadir a selección as-pr-au o gr..." and "Quitar a selección...": a
// chosen group (or subject and teacher) added as the last of every listed
// unit, or taken out of them.
void ChangeSelectionItems(int id);
// "Borrar asig-prof-aula selección...": the classes ElijaAPABorrar names
// taken out of the listed units.
void DeleteChosenClassesFromSelection(int id);

// ---- Limiting groups (units_limiting_groups.cpp).
// "Condiciones grupos limitadores...": a group added to the classes of the
// list decided in PonerLimitAulas.
void PlaceLimitingGroups(int id);

// ---- Moving an element (units_element_drop.cpp).
// "Mover o copiar as-pr-au o gr...": picks the element under the cursor, or
// drops the picked one on the item under the cursor.
void MoveOrCopyElement(int id);

// ---- A class as a whole (units_class_commands.cpp).
void EditSplitDays(int id);
void ChangeCursorFormat(int id);
void ChangeFormatOfPlainClass(int id);
void ChangeFormatByDragging(int id);
void ChooseIncompatibleUnits(int id);
void ShowLinksOverview(int id);

// units_review_commands.cpp: 1847 and 1848 give the split units of the
// selection subjects of their own (the window reopens when some were
// created); 2763 lists the splits that share a subject; 2599 the blocks
// modified after generating units; 2775 the units sharing a teacher and a
// group that are not incompatible (the changes abandoned there are undone);
// 2776 to 2778 the fixed units not placed, the invalid units and the
// valid units not placed.
void RenameSplitSubjectsCommand(int id);
void ListSameSubjectSplitsCommand(int id);
void ShowModifiedBlocksCommand(int id);
void ReviewSameTeacherGroupPairsCommand(int id);
void FreeRoomsDuringMeetingsCommand(int id);
void ShowTeacherRoomsCommand(int id);
void ReviewRoomOwnersCommand(int id);
void ShowRoomDistributionCommand(int id);
void AssignRoomsByClassCommand(int id);
void ShowUnitWarningListCommand(int id);

// ---- The whole selection (units_bulk_commands.cpp).
// "Todas...": the listed units deleted after the question asked twice.
void DeleteSelectedUnits(int id);
// "Horas no fijas..." and "Todas las horas (no J)...".
void UnplaceSelectedUnits(int id);
// "Aulas..." and "Profesores..." of "Borrar": the chosen elements taken out
// of the listed units.
void RemoveRoomsFromSelection(int id);
void RemoveTeachersFromSelection(int id);
// "Cambiar hora...": every placed listed unit to the chosen period of its day.
void ChangePeriodOfSelection(int id);
// "Unir unidades" by groups, rooms or teachers: the units placed in one
// cell that share a chosen element become one.
void JoinUnitsSharingElement(int id);

// ---- The units as text (units_text_commands.cpp).
// "Importar...": the lines of a units text file chosen and added as units.
void ImportUnitsText(int id);
// "Importar horario de Séneca..." and "Importar horario de ITACA...": the
// sessions of an exported timetable as new units.
void ImportSenecaTimetableFile(int id);
void ImportItacaTimetableFile(int id);
// "Exportar...": the listed units written as a units text file.
void ExportUnitsText(int id);
void SaveListedUnitsCommand(int id);
// "Listados datos horarios...": the data listing of the listed units.
void PrintUnitsDataListing(int id);

// ---- Prints of the units (units_print_commands.cpp).
// "&Imprimir...": the listed units as a list, after the print options.
void PrintListedUnitsCommand(int id);
// "Imprimir &selección...": the selection print by its criteria.
void PrintUnitSelectionCommand(int id);
// "Listados de unidades...": the ruled listing by element.
void PrintUnitsListingCommand(int id);
// "Profesores con varias asignaturas en un grupo...": the teachers who teach
// a group in several classes of the listed units.
void ListTeacherGroupRepeatsCommand(int id);
// "Unidades comunes de grupos...": the units combinations of chosen groups
// have in common.
void ListCommonUnitsCommand(int id);
// "Grupos de diversificación...": the possible diversification groups of
// the valid units, from which multiple groups are made.
void ListDiversificationGroupsCommand(int id);

// ---- Links taken away (units_link_removals.cpp).
// "Borrar seg.,inc. y desd. unidad...".
void RemoveLinksOfCursorUnit(int id);
// "Borrar todas las seguidas...", "Borrar todas las incompatibilidades..."
// and "Borrar todos los desdobles...".
void RemoveLinksOfSelection(int id);

// ---- Deletion at the cursor (units_item_deletion.cpp).
// "Elemento..." and "Elemento en seg-inc...".
void DeleteCursorItem(int id);

// ---- Groups (units_group_commands.cpp).
// "Separar grupos de distinto nivel..." and "... de distinto curso...".
void SeparateGroupsOfSelection(int id);
// "Diferenciar grupos...".
void DifferentiateGroups(int id);
// "Borrar grupo(s) selección...".
void DeleteGroupsFromSelection(int id);

// ---- Copies (units_duplicate_commands.cpp).
// "Duplicar unidad...": the copies asked in PideDupBloUni.
void DuplicateCursorUnit(int id);
// "Duplicar selección...": a copy of every valid listed unit.
void DuplicateSelection(int id);

// ---- Units added by hand (units_add_commands.cpp).
// "Añadir unidad al final..." and "Añadir unidad con núm. del cursor...".
void AddUnitsByHand(int id);

// "Unidades grupo, guardias...": simple units in AnadeUnidadSimple
// (units_simple_commands.cpp).
void AddSimpleUnits(int id);
// "Unidades reuniones prof...": meetings in AnadeReunion
// (units_meeting_commands.cpp).
void AddMeetings(int id);

// ---- Joins and cuts of the cursor unit (units_join_commands.cpp).
// "Unir varias unidades...": the cursor unit waits for the unit to join.
void StartJoinPending(int id);
// The pending join completed on the cursor unit.
void JoinPendingInto(int pending, int cursor);
// "Partir unidad...": the cursor unit cut before the cursor's entry.
void SplitCursorUnit(int id);

// ---- Marks (units_mark_commands.cpp).
// "Marcar unidad(es)...", "Desmarcar unidad(es)..." and "Invertir marca...".
void ChangeUnitMarks(int id);
// "Comparar 2 selecciones...": an earlier selection chosen and compared
// with the list; "Comparar con no válidas...": the valid units of the list
// compared with its units not valid.
void CompareTwoSelections(int id);
void CompareWithInvalidUnits(int id);
// The units of the list against those of history record r (or, for -1,
// its valid units against its units not valid): the units left unpaired
// get mark 3 and the counts are shown; for -1 the list keeps the marked ones.
void CompareUnitSets(int record);
// "Subselección": the units chosen in SeleccionUnidades carry mark 3 and
// become the list.
void ChooseSubselection(int id);

// ---- Checks of the whole timetable (units_error_commands.cpp; the error
// check in units.h).
// "Poner horas relativas grupo": after the question, every placed unit goes
// to its period among the classes of its first real group that day, and
// the marks, period times, non-simultaneous sets and afternoon go. 1 done.
int MakeGroupRelativeHours();
void MakeGroupRelativeHoursCommand(int id);

// ---- Spreading classes over the week (units_separation_commands.cpp).
// "Errores de alternancia y escalonamiento...": the review; when the user
// abandons its changes the snapshot taken at its start comes back.
void ShowAlternationErrorsCommand(int id);
// "Separar clases de grupo y profesor...": for each pair of a group and a
// teacher of the listed units with more than one unit, ELIJASEPSELUNI on
// those units, until the user leaves with "Salir".
void SeparateGroupTeacherClassesCommand(int id);

// ---- Notes (units_notes_commands.cpp).
// "Notas al horario elemento cursor...": the notes of the cursor's element.
void EditCursorElementNotes(int id);
// "Editar notas" > "Asignaturas..." to "Profesores...": the notes of every
// element of the kind the command names (id / 4096).
void EditKindNotes(int id);

// ---- Incompatibilities over the list (units_incompatibility_commands.cpp;
// those by subject and group in units.h).
// "Incompatibles todas...": with act, after the question, the independent
// classes of the list (2 up to the days of the week) made incompatible two
// by two; without, whether the list has such classes. 1 when it had (and,
// with act, they were linked).
int MakeSelectionIncompatible(bool act);
void MakeSelectionIncompatibleCommand(int id);
// "Incompatibilidades para máximas clases día...": the units of each chosen
// teacher with the chosen subjects dealt in unit order into as many sets as
// the daily maximum asked, each set made incompatible. 1 when the maximum
// was given.
int IncompatibleForDailyMaximum();
void IncompatibleForDailyMaximumCommand(int id);
void IncompatibleBySubjectAndGroupCommand(int id);

// ---- Additions over the list (units_conditioning_commands.cpp).
// The next conditioning teacher after the one given (a fictitious teacher
// tied to a group of its abbreviation, which goes to `group`); the number of
// teachers when none.
int NextConditioningTeacher(int teacher, int& group);
// "Añadir profesores condicionantes...": the chosen conditioning teachers
// join, with a chosen subject, every listed unit of their tied group as a
// last class. 0 when there was none to choose or nothing was chosen.
int AddConditioningTeachers();
void AddConditioningTeachersCommand(int id);
// "Añadir grupos condicionantes de profesores...": the chosen conditioning
// groups join the classes of the listed units of their teacher
// (complementary or not, as chosen).
int AddConditioningGroups();
void AddConditioningGroupsCommand(int id);
// "Añadir libres grupos...": for each chosen ordinary group (chosen bits of
// the element marks) with fewer units than free cells, the missing units of
// the subject appended, unplaced, each with only that group. 1 when some
// group lacked units.
int AddFreeUnitsForGroups(int subject);
void AddFreeUnitsCommand(int id);

// ---- Rewrites of the list (units_selection_rewrites.cpp).
// "Duplicar selección sustituyendo...": each listed valid unit copied, right
// after itself, once for each element chosen to stand for the element of
// the first element criterion. 0 without such a criterion or choice.
int DuplicateSelectionSubstituting();
void DuplicateSelectionSubstitutingCommand(int id);
// "Borrar elementos ficticios..." (list kind 6, the units): the elements
// chosen in ElijaFicticios taken out of every unit (a unit left without
// classes is deleted). The dialog's result.
int DeleteFictitiousElements(int listKind);
void DeleteFictitiousElementsCommand(int id);
// "Poner formatos cambiados en Asignaturas...": after the question, each
// subject that no listed unit forms as its format takes the sessions of the
// first listed unit that forms them otherwise. 1 when done.
int PutChangedFormatsInSubjects();
void PutChangedFormatsInSubjectsCommand(int id);

// ---- Rooms of groups (units_group_room_commands.cpp).
// "Asignar aulas grupo...": each chosen group's own room (not 0, not a
// multiple room) given to one class of the group in each listed unit that
// can take it. 1 when some unit changed.
int AssignGroupRooms();
void AssignGroupRoomsCommand(int id);
// "Repartir aulas...": the room distribution over the listed units.
void DistributeRoomsCommand(int id);
// "Asignar aula sin prof. a prof. anterior...": after the question, a class
// without teacher moves its room into the class before it (which has none)
// and leaves, its groups joining that class's. 1 when some were merged.
int MergeRoomOnlyEntries();
void MergeRoomOnlyEntriesCommand(int id);
// "Aulas...": the rooms that count as "sin aula", edited in ElijaFormaAsign1.
void ChooseWithoutRoomRoomsCommand(int id);
// "Permitir aulas repetidas" and "Permitir profesores repetidos": the option
// switched; switched off, the repeated ones may be removed from the units.
void ToggleRepeatedElements(int id);

// ---- Order of the classes (units_entry_order_commands.cpp).
// "Ordenar elementos unidades...": the classes of the listed units sorted
// by the kind chosen in PideOrdenEleUni (runs of classes as a whole, the
// classes inside each run), and the groups of each class when asked. The
// kind, or -1 when cancelled.
int SortUnitEntries();
void SortUnitEntriesCommand(int id);
// "As-Pr-Au-Gr al final...": the classes of the chosen subjects moved to the
// end of every listed unit; with none chosen, the cursor's class (entry
// index cursorField, cursor on a subject) to the end of its unit. The
// subjects chosen, 1 for the cursor's class, 0 for nothing, negative when
// cancelled.
int MoveEntriesToEnd(int unit, int cursorKind, int cursorField);
void MoveEntriesToEndCommand(int id);
// "Ir a unidad imposible": the cursor goes to the element after which the
// next impossible unit from the row on has no free cell left; notice 181
// when there is none.
void GoToImpossibleUnit(int row);
void GoToImpossibleUnitCommand(int id);

}  // namespace units
