// Fuzz target of the element list sources: any bytes are read as a dBASE
// table and as text in each of the four import modes; whatever is read must
// hold records of the fields' widths. The same bytes are read as level and
// type label files.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "files/element_list_source.h"
#include "files/label_files.h"

namespace {

void CheckRecords(const files::ImportSource& s) {
  for (const files::ImportRecord& r : s.records) {
    const bool widths = (!s.hasAbbreviation || r.abbreviation.size() == files::kImportAbbreviationWidth) &&
                        (!s.hasName || r.name.size() == files::kImportNameWidth) &&
                        (!s.hasFormat || r.format.size() == files::kImportFormatWidth) &&
                        (!s.hasCode || r.code.size() == files::kImportCodeWidth);
    if (!widths) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  for (bool dbase : {true, false}) {
    for (int mode = files::kImportNames; mode <= files::kImportWithFormats; ++mode) {
      files::ImportSource s;
      if (files::ReadImportSource(bytes, dbase, mode, s) == 0) CheckRecords(s);
    }
  }
  for (bool levels : {true, false}) {
    files::LabelRecords records;
    if (files::ReadLabelFile(bytes, levels, records) &&
        records.size() != static_cast<std::size_t>(levels ? files::kLevelSlots : files::kTypeSlots)) {
      std::abort();
    }
  }
  return 0;
}
