#pragma once
// The dialogs that show an administration's code tables, opened for the
// screen walks as a user opens them: the tables read into the open school by
// the administration's import ("Añadir códigos", the school kept), then the
// data window's "Códigos importados..." or the Itaca sessions.
namespace apptest {

// "Códigos importados..." on the second subject after reading Séneca's tables.
void SenecaSubjectCode();
// The same on the second room.
void SenecaRoomCode();
// On the second subject after reading SICE's tables.
void SiceSubjectCode();
// On the second group after reading SICE's tables.
void SiceGroupCode();
// On the second group after reading Itaca's tables (the groups are what
// they hold).
void ItacaGroupCode();
// "Sesiones horarias de Itaca..." of the groups' data window after reading
// Itaca's tables.
void ItacaGroupSessions();
// The code cell of the first period on the hours page of "Condiciones
// iniciales", its "Código" ticked, after reading Itaca's tables.
void ItacaPeriodSessions();

// The open school read again from its file, its code tables no longer read.
void ReadTheSchoolAgain();

}  // namespace apptest
