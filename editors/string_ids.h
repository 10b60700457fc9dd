#pragma once
// The ids of the resource strings that several of the editors' files load.

namespace editors {

constexpr int kStrMoreThanOneHour = 249;    // "La asignatura es de más de 1 hora"
constexpr int kStrNotEditable = 260;        // "El aula 1 y el profesor 1 no son editables"
constexpr int kStrAlternationFromLastCut = 212;
constexpr int kStrClassDaysIndifferent = 289;
constexpr int kStrNotEquivalentSeparatedMultiple = 446;
constexpr int kStrFirstDay = 521;           // + day
constexpr int kStrKindPlural = 529;         // + kind: "Asignaturas", "Grupos", ...
constexpr int kStrCountMaxima = 608;
constexpr int kStrNotComplementary = 609;
constexpr int kStrAll = 610;
constexpr int kStrCustom = 612;
constexpr int kStrRespect = 781;            // "Respetar:"
constexpr int kStrLimit = 4124;             // "Limitar:"
constexpr int kStrSelectedCount = 4603;

}  // namespace editors
