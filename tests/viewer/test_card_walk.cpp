// The card walk: build order, containers, depth bound, records inside themselves and the
// bound on the number of objects.
#include <gtest/gtest.h>

#include <tuple>

#include "viewer/card/card_walk.h"
#include "formats/error.h"
#include "tests/common/layout_builders.h"

namespace murel::viewer {
namespace {

using test::Head;
using test::Object;

// Records count from 0 after the head: OBJECT1 is record 1, OBJECT2 record 2 and OBJECT3 record 3.
// Siblings on the card are built from the last record back, so record 3 comes before record 1.
// Record 2 names step 1 as its parent and sits at depth 2. Records 4 to 6 produce no step.
TEST(CardWalk, ContainersComeBeforeTheirChildrenAndSiblingsFromTheLastRecord) {
  const std::vector<std::string> layout = {
      Head("300", "200", "9"),
      Object("OBJECT1", "DETAILVIEW", "*GROUP", "0", "0", "9", "9"),
      Object("OBJECT2", "OBJECT1", "*LABEL", "0", "0", "9", "9"),
      Object("OBJECT3", "DETAILVIEW", "*LABEL", "0", "0", "9", "9"),
      Object("OBJECT4", "OBJECT8", "*LABEL", "0", "0", "9", "9"),    // container never built
      Object("OBJECT5", "DETAILVIEW", "*BUTTON", "0", "0", "9", "9"),  // unknown kind
      Object("OBJECT6", "OBJECT5", "*LABEL", "0", "0", "9", "9"),    // inside the unknown one
  };
  const LayoutIndex index(layout);
  const CardWalk walk = WalkCard(layout, index);
  std::vector<std::tuple<size_t, size_t, int>> seen;  // record, parent step, depth
  for (const CardStep &step : walk.steps) seen.emplace_back(step.record, step.parent, step.depth);
  EXPECT_EQ(seen, (std::vector<std::tuple<size_t, size_t, int>>{
                      {3, kOnCard, 1}, {1, kOnCard, 1}, {2, 1, 2}}));
  // The records that are skipped, because their container is missing or of an unknown kind, are
  // not reported as too deep.
  EXPECT_TRUE(walk.tooDeep.empty());
}

// OBJECT1 to OBJECT6 each lie inside the one before (records 1 to 6), and OBJECT9 (record 7) lies
// inside OBJECT3. With a bound of 3, OBJECT1 to OBJECT3 are built. Only the depth-4 records, 7 and
// then 4 in sibling order, are named. OBJECT5 and OBJECT6 are not named, because their containers
// are never built.
TEST(CardWalk, BoundsDepthAndNamesTheRecordsLeftOut) {
  std::vector<std::string> layout = {Head("300", "200", "99")};
  for (int id = 1; id <= 6; ++id) {
    layout.push_back(Object("OBJECT" + std::to_string(id),
                            id == 1 ? "DETAILVIEW" : "OBJECT" + std::to_string(id - 1), "*PANEL",
                            "0", "0", "9", "9"));
  }
  layout.push_back(Object("OBJECT9", "OBJECT3", "*LABEL", "0", "0", "9", "9"));
  const LayoutIndex index(layout);
  const CardWalk walk = WalkCard(layout, index, 3);
  EXPECT_EQ(walk.steps.size(), 3u);
  EXPECT_EQ(walk.tooDeep, (std::vector<size_t>{7, 4}));
  EXPECT_EQ(TooDeepMessage(layout, walk).English(),
            "The layout nests objects deeper than 3 levels; these records are left out: "
            "OBJECT9, OBJECT4.");
}

// The second record named OBJECT1 has OBJECT1 as its own container. The walk must end on a step
// flagged insideItself rather than loop.
TEST(CardWalk, StopsAtARecordInsideItselfAndAtTooManyObjects) {
  // OBJECT1 (a group on the card) contains a panel also named OBJECT1.
  const std::vector<std::string> cycle = {
      Head("300", "200", "9"), Object("OBJECT1", "DETAILVIEW", "*GROUP", "0", "0", "9", "9"),
      Object("OBJECT1", "OBJECT1", "*PANEL", "0", "0", "9", "9")};
  const LayoutIndex cycleIndex(cycle);
  const CardWalk walk = WalkCard(cycle, cycleIndex);
  ASSERT_FALSE(walk.steps.empty());
  EXPECT_TRUE(walk.steps.back().insideItself);

  // Two containers of each name, twenty levels deep: a million objects.
  std::vector<std::string> twins = {Head("300", "200", "99")};
  // Each level has two records of the same name, and both copies of a level hold both copies of
  // the next. Level 20 therefore alone holds 2^20 = 1048576 objects, which passes the 50000 bound.
  for (int level = 1; level <= 20; ++level) {
    const std::string parent = level == 1 ? "DETAILVIEW" : "OBJECT" + std::to_string(level - 1);
    for (int copy = 0; copy < 2; ++copy)
      twins.push_back(Object("OBJECT" + std::to_string(level), parent, "*PANEL", "0", "0", "9", "9"));
  }
  const LayoutIndex twinsIndex(twins);
  // WalkCard must throw; returning normally is reported as a failure.
  try {
    WalkCard(twins, twinsIndex);
    ADD_FAILURE() << "a million objects walked";
  } catch (const Error &e) {
    EXPECT_STREQ(e.what(), "The layout holds more than 50000 objects to build.");
  }
}

}  // namespace
}  // namespace murel::viewer
