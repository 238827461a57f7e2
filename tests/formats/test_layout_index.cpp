// The parent index of layout records: children in visiting order, exact names only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/layout_index.h"
#include "formats/layout_records.h"
#include "tests/common/layout_builders.h"

namespace murel {
namespace {

using test::Bars;

std::vector<size_t> ChildrenOf(const LayoutIndex &index, std::string_view parent) {
  const auto span = index.Children(parent);
  return {span.begin(), span.end()};
}

TEST(LayoutIndex, ChildrenComeFromTheLastRecordToTheSecond) {
  const std::vector<std::string> records = {
      // The head record is never an object, even when its token 2 looks like a parent.
      Bars("DETAILVIEW|DETAILVIEW|669|246|9|Detail View|FALSE|FALSE|||"),
      Bars("OBJECT1|DETAILVIEW|*GROUP|0|0|135|185|GroupBox|FALSE|FALSE|0|GroupBox||"),
      Bars("OBJECT2|OBJECT1|*LABEL|1|1|50|13|A|FALSE|FALSE|0|A||"),
      Bars("OBJECT3|DETAILVIEW|*PANEL|0|0|135|180|FIELD|FALSE|FALSE|0|FIELD||"),
      Bars("OBJECT4|OBJECT1|*EDIT|1|1|100|21|FIELD|FALSE|FALSE|0|FIELD||"),
      Bars("OBJECT5|object1|*EDIT|1|1|100|21|FIELD|FALSE|FALSE|0|FIELD||"),
      Bars("OBJECT6|OBJECT1"),  // token 2 not closed: empty parent name
  };
  const LayoutIndex index(records);
  struct Case {
    const char *parent;
    std::vector<size_t> expected;
  };
  for (const Case &c : {Case{"DETAILVIEW", {3, 1}}, Case{"OBJECT1", {4, 2}}, Case{"object1", {5}},
                        Case{"", {6}}, Case{"OBJECT3", {}}, Case{"MainPanel", {}}}) {
    EXPECT_EQ(ChildrenOf(index, c.parent), c.expected) << c.parent;
  }
}

TEST(LayoutIndex, EmptyAndHeadOnlyListsHaveNoChildren) {
  EXPECT_TRUE(LayoutIndex({}).Children("DETAILVIEW").empty());
  const std::vector<std::string> head = {
      Bars("DETAILVIEW|SELF|669|246|1|Detail View|FALSE|FALSE|||")};
  EXPECT_TRUE(LayoutIndex(head).Children("SELF").empty());
}

}  // namespace
}  // namespace murel
