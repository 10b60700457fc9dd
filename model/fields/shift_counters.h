#pragma once
// The counters of an element's totals that count its classes by half day.
namespace model {

constexpr int kMorningCounter = 4;  // then afternoon and either half

}  // namespace model
