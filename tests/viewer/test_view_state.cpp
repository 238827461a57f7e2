// The remembered view state: written and read back whole, matched to the columns by field
// index and caption, and a damaged or foreign file costing nothing but the state.
#include <gtest/gtest.h>

#include <string>

#include "tests/common/test_support.h"
#include "viewer/view_state.h"

namespace murel::viewer {
namespace {

using namespace std::string_literals;

TEST(ViewState, RoundTripsThroughItsFile) {
  test::TempDir dir;
  const std::string path = dir.File("deep/Murel/Murel-state.ini");  // folders are made
  ViewState state;
  state.searchText = "s\xF8ren hansen";
  state.searchWhileTyping = true;
  state.sorted = true;
  state.sortIndex = 3;
  state.sortCaption = "Afdeling";
  state.columns = {{1, "Fornavn", "ann", {}, 120}, {3, "Afdeling", "", {"Salg", "IT"}, -1}};
  state.placed = true;
  state.left = -20;
  state.top = 40;
  state.width = 700;
  state.height = 500;
  WriteViewState(path, state);

  const ViewState back = ReadViewState(path);
  EXPECT_EQ(back.searchText, state.searchText);
  EXPECT_TRUE(back.searchWhileTyping);
  EXPECT_TRUE(back.sorted);
  EXPECT_EQ(back.sortIndex, 3);
  EXPECT_EQ(back.sortCaption, "Afdeling");
  ASSERT_EQ(back.columns.size(), 2u);
  EXPECT_EQ(back.columns[0].filter, "ann");
  EXPECT_EQ(back.columns[0].width, 120);
  EXPECT_EQ(back.columns[1].choices, (std::vector<std::string>{"Salg", "IT"}));
  EXPECT_EQ(back.columns[1].width, -1);
  EXPECT_TRUE(back.placed);
  EXPECT_EQ(back.left, -20);
  EXPECT_EQ(back.height, 500);

  // Columns are found by field index and caption together.
  EXPECT_EQ(FindSavedColumn(back, 3, "Afdeling"), &back.columns[1]);
  EXPECT_EQ(FindSavedColumn(back, 3, "Department"), nullptr);
  EXPECT_EQ(FindSavedColumn(back, 2, "Fornavn"), nullptr);
}

TEST(ViewState, ADamagedFileGivesTheDefaultsForWhatItSpoils) {
  test::TempDir dir;
  const std::string path = dir.File("state.ini");
  const ViewState none = ReadViewState(path);  // missing
  EXPECT_TRUE(none.searchText.empty());
  EXPECT_FALSE(none.placed);
  EXPECT_FALSE(none.sorted);

  test::WriteFile(path, "\x00\xFF\r\n[Search]\r\nText=anna\r\nColumns=9999999\r\n"
                        "[Column0]\r\nIndex=x\r\nWidth=-7\r\nValues=2\r\nValue1=IT\r\n"
                        "[Window]\r\nLeft=0\r\nTop=0\r\nWidth=999999999\r\nHeight=300\r\n"s);
  const ViewState damaged = ReadViewState(path);
  EXPECT_EQ(damaged.searchText, "anna");
  EXPECT_FALSE(damaged.placed);  // no screen is that wide
  ASSERT_EQ(damaged.columns.size(), 1u);
  EXPECT_EQ(damaged.columns[0].index, 0);
  EXPECT_EQ(damaged.columns[0].width, -1);
  EXPECT_EQ(damaged.columns[0].choices, std::vector<std::string>{"IT"});

  // A file far larger than any state is not read at all.
  test::WriteFile(path, "[Search]\r\nText=anna\r\n" + std::string(2 << 20, '#'));
  EXPECT_TRUE(ReadViewState(path).searchText.empty());
}

TEST(ViewState, TheFolderFollowsXdgStateHome) {
  const char *saved = std::getenv("XDG_STATE_HOME");
  const std::string before = saved ? saved : "";
  setenv("XDG_STATE_HOME", "/tmp/st", 1);
  EXPECT_EQ(DefaultViewStatePath(), "/tmp/st/Murel/Murel-state.ini");
  setenv("XDG_STATE_HOME", "relative", 1);  // not absolute: ignored
  setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/home/u", 1);
  EXPECT_EQ(DefaultViewStatePath(), std::string(std::getenv("HOME")) + "/.local/state/Murel/Murel-state.ini");
  setenv("XDG_STATE_HOME", before.c_str(), 1);
}

}  // namespace
}  // namespace murel::viewer
