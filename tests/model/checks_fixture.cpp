/*
 * Builds subjects and block records as the word tables the model works on, and turns entry lists
 * back into structs that a test can compare. SetBlocks writes both tables before it rebuilds the
 * offsets, because the offsets are derived from them.
 */
#include "tests/model/checks_fixture.h"

#include "model/model.h"

namespace model_test {

int AddSubject(const std::string& abbreviation, const std::vector<int>& lessons) {
  const int s = AddElement(0, abbreviation, abbreviation);
  for (std::size_t i = 0; i < lessons.size(); ++i) {
    model::SetSubjectFormat(model::SubjectRecord(s), static_cast<int>(i), lessons[i]);
  }
  return s;
}

void SetBlocks(const std::vector<BlockSpec>& blocks) {
  std::vector<int> words;
  std::vector<int> seconds;
  for (const BlockSpec& b : blocks) {
    const std::vector<int> record = RecordWords(b.header, b.entries);
    words.insert(words.end(), record.begin(), record.end());
    seconds.push_back(0);
  }
  words.push_back(0xFFFF);
  WriteWords(model::kBlockTable, words);
  // Each block gets one zero word as its empty second record; with no blocks a single zero is
  // still written, so the table is not left without data.
  WriteWords(model::kBlockSecondTable, seconds.empty() ? std::vector<int>{0} : seconds);
  model::SetElementCount(model::kCountBlocks, static_cast<int>(blocks.size()));
  model::BuildBlockOffsets();
}

std::vector<EntryWords> ReadEntries(const std::uint8_t* e) {
  std::vector<EntryWords> entries;
  for (; model::WordAt(e, 0) != 0xFFFF; e = model::NextEntry(e)) {
    EntryWords entry{model::WordAt(e, 0), model::WordAt(e, 1), model::WordAt(e, 2), {}};
    for (const std::uint8_t* g = model::EntryGroups(e); model::WordAt(g, 0) != 0xFFFF; g += 2) {
      entry.groups.push_back(model::WordAt(g, 0));
    }
    entries.push_back(entry);
  }
  return entries;
}

}  // namespace model_test
