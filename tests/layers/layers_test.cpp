// The include rules on a small layer map, then on the whole project with the
// layer map the build wrote.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/layers/include_rules.h"
#include "tests/layers/layer_map.h"
#include "tests/layers/source_scan.h"

namespace layers {
namespace {

// The layers run from platform, index 0, to app, index 8. Two gaps are there for the tests:
// vako_generator has no link to vako_services, and the two folders under tests belong to no
// library, so the link rule does not touch them.
constexpr std::string_view kSmallMap = R"(layers platform services model files generator ui data views app
folder platform platform
folder platform/testing platform test-only sees platform
folder services services
folder model model
folder generator generator
folder ui ui
folder views views
folder data data
folder app app
folder tests/model model test-only sees model
folder tests/fixtures files test-only
public platform/window.h
public model/records/element_record.h
public platform/testing/driver.h
public tests/fixtures/school_builder.h
library vako_platform platform platform
library vako_platform_testing platform platform/testing
library vako_services services services
library vako_model model model
library vako_generator generator generator
library vako_ui ui ui
library vako_data data data
library vako_views views views
library vako_app app app
links vako_platform_testing vako_platform
links vako_services vako_platform
links vako_model vako_services
links vako_model vako_platform
links vako_generator vako_model
links vako_ui vako_model
links vako_ui vako_services
links vako_data vako_ui
links vako_views vako_data
links vako_views vako_ui
links vako_app vako_views
)";

// A fault in the text fails the calling test but still returns the map. Callers keep the result in
// a variable, since the folders found in it are pointers into it.
LayerMap SmallMap() {
  std::string error;
  LayerMap map = ParseLayerMap(kSmallMap, &error);
  EXPECT_EQ(error, "");
  return map;
}

TEST(IncludeRules, AllowOrNameTheFault) {
  const LayerMap map = SmallMap();
  struct Case {
    const char* from;
    const char* header;
    const char* fault;  // a part of the expected fault; "" when allowed
  };
  // CheckInclude stops at the first rule broken, so a case for a later rule has to satisfy the
  // earlier ones. services/services.h, for example, is in a lower layer and is a chief header,
  // which leaves the missing link as the fault of generator/engine.cpp.
  const Case cases[] = {
      {"model/records/names.cpp", "model/lists/entry_lists.h", ""},          // its own folder
      {"model/records/names.cpp", "platform/window.h", ""},                  // public, below
      {"ui/element_list.cpp", "model/model.h", ""},                          // chief header
      {"ui/element_list.cpp", "model/records/element_record.h", ""},         // listed public
      {"model/records/names.cpp", "ui/ui.h", "upward include"},
      {"generator/engine.cpp", "ui/ui.h", "upward include"},
      {"ui/element_list.cpp", "views/views.h", "upward include"},
      {"ui/element_list.cpp", "model/lists/entry_walk.h", "not a public header of model"},
      {"services/help.cpp", "platform/internal/window_state.h", "not a public header of platform"},
      {"platform/testing/input.cpp", "platform/internal/window_state.h", ""},  // sees platform
      {"tests/model/undo_test.cpp", "model/lists/entry_walk.h", ""},           // tests see theirs
      {"tests/model/undo_test.cpp", "ui/ui.h", "upward include"},
      {"model/undo/undo.cpp", "platform/testing/driver.h", "only tests"},
      {"tests/model/undo_test.cpp", "tests/fixtures/school_builder.h", ""},  // shared by tests
      {"tests/model/undo_test.cpp", "tests/fixtures/tables.h", "not a public header"},
      {"tests/model/undo_test.cpp", "platform/testing/driver.h", ""},
      {"views/timetable_view.cpp", "data/data.h", ""},                       // a lower window folder
      {"views/timetable_view.cpp", "data/data_window.h", "not a public header of data"},
      {"data/data_window.cpp", "views/views.h", "upward include: data (layer data) includes views/views.h"},
      {"generator/engine.cpp", "services/services.h", "vako_generator includes services/services.h "
                                                      "but does not link vako_services"},
      {"tools/writer.cpp", "platform/window.h", "lies in no folder"},
      {"app/main.cpp", "resources/names.h", "resources/names.h lies in no folder"},
  };
  for (const Case& c : cases) {
    // Names the case in a failure message, as all of them share the same checks below.
    SCOPED_TRACE(std::string(c.from) + " includes " + c.header);
    const std::optional<std::string> fault = CheckInclude(map, c.from, c.header, nullptr);
    if (std::string_view(c.fault).empty()) {
      EXPECT_EQ(fault, std::nullopt);
    } else {
      // Ends the test when no fault came back, because the next line reads the text.
      ASSERT_TRUE(fault.has_value());
      EXPECT_NE(fault->find(c.fault), std::string::npos) << *fault;
    }
  }
}

// A bare name is taken from the folder of the including file, while a name with a slash is left
// alone, even when it is written in a file under tests/app.
TEST(IncludeRules, IncludesWithoutFolderAreBesideTheFile) {
  EXPECT_EQ(IncludedPath("tests/app/startup_test.cpp", "shell_fixture.h"), "tests/app/shell_fixture.h");
  EXPECT_EQ(IncludedPath("tests/app/startup_test.cpp", "model/model.h"), "model/model.h");
}

TEST(IncludeRules, LinksGoDownAndAreUsed) {
  LayerMap map = SmallMap();
  // This takes model, layer 2, up to ui, layer 5. The link goes in before the used pairs are
  // gathered, so it counts as used and the layer is its one fault.
  map.libraries["vako_model"].links.insert("vako_ui");  // upward
  std::set<std::pair<std::string, std::string>> used;
  for (const auto& [name, library] : map.libraries) {
    for (const std::string& link : library.links) used.insert({name, link});
  }
  // With every other link used, this is the single pair that can be reported as unused.
  used.erase({"vako_ui", "vako_services"});  // linked, never included
  const std::vector<std::string> faults = CheckLinks(map, used);
  // The two lines below index the list, so a wrong count has to end the test here. Their order
  // follows the sorted names, vako_model before vako_ui.
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_EQ(faults[0], "vako_model links vako_ui, which is in a higher layer");
  EXPECT_EQ(faults[1], "vako_ui links vako_services but includes none of its headers");
}

// The folders with windows have layers of their own: data is 6 and views is 7, so a link from data
// to views goes up. The pair is among the used ones, which shows that using a link does not excuse
// its direction.
TEST(IncludeRules, AWindowFolderLinksOnlyTheOnesBelowIt) {
  LayerMap map = SmallMap();
  map.libraries["vako_data"].links.insert("vako_views");
  const std::set<std::pair<std::string, std::string>> used = {
      {"vako_platform_testing", "vako_platform"}, {"vako_services", "vako_platform"},
      {"vako_model", "vako_services"},           {"vako_model", "vako_platform"},
      {"vako_generator", "vako_model"},          {"vako_ui", "vako_model"},
      {"vako_ui", "vako_services"},              {"vako_data", "vako_ui"},
      {"vako_data", "vako_views"},               {"vako_views", "vako_data"},
      {"vako_views", "vako_ui"},                 {"vako_app", "vako_views"}};
  EXPECT_EQ(CheckLinks(map, used), std::vector<std::string>{"vako_data links vako_views, which is in a higher layer"});
}

// Four of the eleven links are missing from the used pairs: data to ui, views to data, views to
// ui, and app to views. The first three start at an empty library. The last starts at one with
// sources but leads to an empty one, so the test covers both ends of the exemption.
TEST(IncludeRules, AnEmptyLibraryNeedNotBeUsedYet) {
  LayerMap map = SmallMap();
  map.libraries["vako_data"].empty = true;
  map.libraries["vako_views"].empty = true;
  const std::set<std::pair<std::string, std::string>> used = {
      {"vako_platform_testing", "vako_platform"}, {"vako_services", "vako_platform"},
      {"vako_model", "vako_services"},           {"vako_model", "vako_platform"},
      {"vako_generator", "vako_model"},          {"vako_ui", "vako_model"},
      {"vako_ui", "vako_services"}};
  EXPECT_EQ(CheckLinks(map, used), std::vector<std::string>{});
}

// The second line has the right shape, but its layer is not among those of the first, and that
// alone makes it malformed. The message repeats the line without its line break.
TEST(LayerMap, AMalformedLineIsReported) {
  std::string error;
  ParseLayerMap("layers platform model\nfolder model nowhere\n", &error);
  EXPECT_EQ(error, "malformed line of the layer map: folder model nowhere");
}

// The project itself: every include and every link of the tree obeys the rules.
TEST(ProjectLayers, EveryIncludeAndLinkObeysTheRules) {
  std::ifstream in(VAKO_LAYER_MAP);
  // Without the map no folder would be known, and the includes would all be reported for the wrong
  // reason. The same holds for a map read in part, so a parse error below ends the test as well.
  ASSERT_TRUE(in) << "no layer map at " << VAKO_LAYER_MAP;
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  const LayerMap map = ParseLayerMap(text.str(), &error);
  ASSERT_EQ(error, "");

  const std::vector<Include> includes = ScanIncludes(VAKO_SOURCE_DIR);
  // A scan that finds nothing would let the loop below pass without checking anything. The lower
  // bound turns a wrong source folder into a failure.
  ASSERT_GT(includes.size(), 1000u);
  std::set<std::pair<std::string, std::string>> used;
  for (const Include& include : includes) {
    // A new pair for each include, because CheckInclude leaves it untouched when no link between
    // libraries is involved. A pair kept from the round before would be counted again.
    std::pair<std::string, std::string> pair;
    const std::string header = IncludedPath(include.file, include.written);
    // A fault is recorded and the loop goes on, so one run lists them all. A refused include does
    // not count as using a link, and may thus bring a second failure from CheckLinks.
    if (const auto fault = CheckInclude(map, include.file, header, &pair)) {
      ADD_FAILURE() << include.file << ":" << include.line << ": #include \"" << include.written
                    << "\": " << *fault;
    } else if (!pair.first.empty()) {
      used.insert(pair);
    }
  }
  // This has to wait until the last include is read: with a partial set, links used by later files
  // would be reported as unused.
  for (const std::string& fault : CheckLinks(map, used)) ADD_FAILURE() << fault;
}

}  // namespace
}  // namespace layers
