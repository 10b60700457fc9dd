#include <gtest/gtest.h>

#include "platform/resources.h"

TEST(Resources, EveryResourceFileLoads) {
  EXPECT_EQ(platform::LoadResources(), "");
  EXPECT_FALSE(platform::StringTable().empty());
  EXPECT_EQ(platform::LoadResString(-12345), "");
}

TEST(Resources, StringTableParsing) {
  std::map<int, std::string> table, origins;
  EXPECT_EQ(platform::ParseStringTable("# c\n5\tA\\tB\\nC\n6\tMiércoles\n5\tA\\tB\\nC\n", "a.txt", table,
                                       origins),
            "");
  EXPECT_EQ(table[5], "A\tB\nC");
  EXPECT_EQ(table[6], "Miércoles");
  const std::string err = platform::ParseStringTable("\n5\totro\n", "b.txt", table, origins);
  EXPECT_NE(err.find("a.txt:2"), std::string::npos) << err;
  EXPECT_NE(err.find("b.txt:2"), std::string::npos) << err;
  EXPECT_NE(platform::ParseStringTable("x5\tA\n", "c.txt", table, origins), "");
}
