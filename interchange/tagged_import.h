#pragma once
// What the imports of the tagged exports (Séneca and Rayuela, Delphos) share
// over the shape of their export: what they keep while they read, and the
// end of each group: its records counted, the element being read and the
// code table closed, and the periods of the day applied after the group
// that lists them.
#include <cstdint>
#include <span>
#include <string>

#include "interchange/import_frame.h"

namespace interchange {

template <class Shape, int kPeriodGroup>
class TaggedImport : public Shape {
 public:
  TaggedImport(std::span<const std::uint8_t> text, const std::string& path, int system) : Shape(text), path_(path) {
    run_.system = system;
  }

 protected:
  void EndGroup(int group, int announced, int held) override {
    NoteGroupRecords(run_, this->GroupName(group), announced, held);
    element_.End();
    if (group == kPeriodGroup) periods_.End();
    table_.Close();
  }

  std::string path_;
  AdministrationImport run_;
  CodeTableWriter table_;
  CodeRecord record_{1};
  NewElement element_;
  ImportedPeriods periods_;
};

}  // namespace interchange
