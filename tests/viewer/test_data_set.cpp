// A data set that replaces one in use builds its index only once the one it replaces is
// freed, or after a wait when something holds the old one; searches give the same rows
// before and after.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <thread>

#include "bench/generator.h"
#include "viewer/core/data_set.h"

namespace murel::viewer {
namespace {

ViewerConfig PeopleConfig() {
  ViewerConfig config;
  config.separator = ";";
  for (int32_t index : {1, 2, 3}) {
    FieldDef column;
    column.Index = index;
    column.Visible = true;
    config.columns.push_back(column);
  }
  return config;
}

LineList People() {
  std::ostringstream out;
  bench::GeneratorOptions options;
  options.lines = 20000;
  bench::GeneratePeople(out, options);
  return LineList::FromText(out.str());
}

// Whether a rare two-word search is answered through the index.
bool Indexed(const DataSet &data) {
  const_cast<SearchEngine &>(data.Engine()).WaitForIndex();  // waiting changes nothing
  (void)data.Engine().Search("s\xF8ren hansen", {});
  return data.Engine().LastSearchUsedIndex();
}

DataSetOptions Small(bool defer) {
  DataSetOptions options;
  options.indexedLines = 1;
  options.deferPreparing = defer;
  return options;
}

TEST(DataSet, ASuccessorIsIndexedOnceItsPredecessorIsFreed) {
  DataSetPtr old = MakeDataSet(PeopleConfig(), People(), {}, Small(false));
  ASSERT_TRUE(Indexed(*old));
  const DataSetPtr newer = MakeDataSet(PeopleConfig(), People(), {}, Small(true));
  EXPECT_TRUE(newer->PreparesLater());
  const auto before = newer->Engine().Search("s\xF8ren hansen", {});
  EXPECT_FALSE(Indexed(*newer));

  PrepareOnceFreed(newer, old, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(Indexed(*newer));  // the old one is still held

  const std::weak_ptr<const DataSet> gone = old;
  old.reset();
  WaitForDataSetsFreed();
  EXPECT_TRUE(gone.expired());
  EXPECT_TRUE(Indexed(*newer));
  EXPECT_EQ(newer->Engine().Search("s\xF8ren hansen", {}), before);
}

// A card left open on the old lines holds them: the new ones are indexed anyway after a
// while, and one whose predecessor is long gone at once.
TEST(DataSet, ASuccessorIsIndexedAfterAWaitWhenItsPredecessorIsHeld) {
  const DataSetPtr held = MakeDataSet(PeopleConfig(), People(), {}, Small(false));
  const DataSetPtr newer = MakeDataSet(PeopleConfig(), People(), {}, Small(true));
  const auto start = std::chrono::steady_clock::now();
  PrepareOnceFreed(newer, held, 0);
  WaitForDataSetsFreed();
  EXPECT_GE(std::chrono::steady_clock::now() - start, kPrepareWait);
  EXPECT_TRUE(Indexed(*newer));

  const DataSetPtr third = MakeDataSet(PeopleConfig(), People(), {}, Small(true));
  PrepareOnceFreed(third, std::weak_ptr<const DataSet>(), 0);
  WaitForDataSetsFreed();
  EXPECT_TRUE(Indexed(*third));
}

}  // namespace
}  // namespace murel::viewer
