// The editor's project file: reading with the editor's defaults, the document Save As
// writes, round trips, the backup and the all-or-nothing write, and files that are no
// configuration at all.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "editor/project_file.h"
#include "formats/error.h"
#include "formats/layout_records.h"
#include "formats/text.h"
#include "tests/common/test_support.h"
#include "tests/editor/sample_project.h"

namespace {

using murel::test::HandWritten;
using murel::test::Layout;
using murel::IniFile;
using murel::editor::FieldRow;
using murel::editor::ProjectData;
using murel::editor::ReadProject;
using murel::editor::ReadProjectFile;
using murel::editor::SaveProjectFile;

ProjectData Expected() {
  ProjectData p;
  p.settings.separator = ";";
  p.settings.qualifier = "'";
  p.settings.dataFile = "\\\\fs\\Import\\data.txt";
  p.settings.pictureDir = "\\\\fs\\pics";
  p.settings.mailDomain = "@firma.dk";
  p.settings.statusbar = "%d of %d";
  p.settings.fullSearch = "S\xF8g &her";
  p.settings.minimize = true;
  p.settings.ignoreLine = true;
  p.rows = {
      {"1", "Fornavn", "90", "True", "False", "Left"},
      {"2", "Efternavn", "", "false", "TRUE", "center"},
      {"0", "FIELD3", "100", "True", "False", "Left"},  // no section: the editor's defaults
  };
  p.layout = Layout();
  return p;
}

TEST(ProjectFile, ReadsEveryKeyInAnyOrderAndLetterCase) {
  EXPECT_EQ(ReadProject(IniFile::FromText(HandWritten())), Expected());
}

TEST(ProjectFile, WritesKeysInTheWritersOrderWithoutGridSize) {
  ProjectData p = Expected();
  p.settings.gridSize = "16";
  p.layout = {p.layout[0], p.layout[2]};
  const std::string text = murel::editor::ProjectDocument(p).ToText();
  const std::string expected =
      "[Global]\r\nSeperator=;\r\nDetailsSeperator='\r\nDataFile=\\\\fs\\Import\\data.txt\r\n"
      "PictureDir=\\\\fs\\pics\r\nMailDomain=@firma.dk\r\nStatusbar=%d of %d\r\n"
      "FullSearch=S\xF8g &her\r\nMinimize=1\r\nIgnoreLine=1\r\nFieldCount=3\r\n"
      "[FIELD1]\r\nIndex=1\r\nCaption=Fornavn\r\nWidth=90\r\nVisible=True\r\nDropDown=False\r\n"
      "Alignment=Left\r\n"
      "[FIELD2]\r\nIndex=2\r\nCaption=Efternavn\r\nWidth=\r\nVisible=false\r\nDropDown=TRUE\r\n"
      "Alignment=center\r\n"
      "[FIELD3]\r\nIndex=0\r\nCaption=FIELD3\r\nWidth=100\r\nVisible=True\r\nDropDown=False\r\n"
      "Alignment=Left\r\n"
      "[DESIGN]\r\n" +
      p.layout[0] + "=\r\n" + p.layout[1] + "=\r\n";
  EXPECT_EQ(text, expected);
  // Opened again, the grid size is the default.
  EXPECT_EQ(ReadProject(IniFile::FromText(text)).settings.gridSize, "8");
}

// The data file's encoding is written only when it was chosen: a file that never chose one
// keeps its keys as they were.
TEST(ProjectFile, TheDataEncodingIsWrittenOnlyWhenChosen) {
  ProjectData p = Expected();
  EXPECT_EQ(p.settings.encoding, murel::TextEncoding::Automatic);
  EXPECT_EQ(murel::editor::ProjectDocument(p).ToText().find("DataEncoding"), std::string::npos);
  for (const auto encoding : {murel::TextEncoding::Utf8, murel::TextEncoding::Windows1252}) {
    p.settings.encoding = encoding;
    const std::string text = murel::editor::ProjectDocument(p).ToText();
    EXPECT_NE(text.find("IgnoreLine=1\r\nDataEncoding=" +
                        std::string(murel::EncodingSetting(encoding)) + "\r\nFieldCount=3"),
              std::string::npos)
        << text;
    EXPECT_EQ(ReadProject(IniFile::FromText(text)), p);
  }
  EXPECT_EQ(ReadProject(IniFile::FromText("[Global]\r\ndataencoding=utf-8\r\n")).settings.encoding,
            murel::TextEncoding::Utf8);
}

TEST(ProjectFile, DefaultsOfTheEditor) {
  const ProjectData empty = ReadProject(IniFile::FromText(""));
  EXPECT_EQ(empty.settings, murel::editor::ProjectSettings());
  EXPECT_TRUE(empty.rows.empty());
  EXPECT_TRUE(empty.layout.empty());

  const struct {
    const char *qualifier;
    const char *reads;
  } qualifiers[] = {{"\"", "\""}, {"'", "'"}, {"{none}", "{none}"}, {"{NONE}", "{none}"},
                    {"|", "{none}"}, {"", "{none}"}};
  for (const auto &q : qualifiers) {
    const auto p = ReadProject(IniFile::FromText(std::string("[Global]\nDetailsSeperator=") + q.qualifier));
    EXPECT_EQ(p.settings.qualifier, q.reads) << q.qualifier;
  }

  // FieldCount in hexadecimal; text that is no number gives no rows; negative neither.
  EXPECT_EQ(ReadProject(IniFile::FromText("[Global]\nFieldCount=0x0A")).rows.size(), 10u);
  EXPECT_EQ(ReadProject(IniFile::FromText("[Global]\nFieldCount=ten")).rows.size(), 0u);
  EXPECT_EQ(ReadProject(IniFile::FromText("[Global]\nFieldCount=-4")).rows.size(), 0u);
  // A huge count, and sections numbered in the thousands or millions: the field list
  // stops at its bound.
  EXPECT_EQ(ReadProject(IniFile::FromText("[Global]\nFieldCount=2147483647")).rows.size(),
            size_t(murel::editor::kMaxFieldRows));
  const auto far = ReadProject(IniFile::FromText(
      "[Global]\nFieldCount=00916088874\n[FIELD1000]\nCaption=Last\n[FIELD1500]\n"
      "Caption=Late\n[FIELD07088874]\n"));
  ASSERT_EQ(far.rows.size(), size_t(murel::editor::kMaxFieldRows));
  EXPECT_EQ(far.rows.back().caption, "Last");
}

TEST(ProjectFile, SaveAndOpenAgainReproducesTheProject) {
  murel::test::TempDir dir;
  const std::string demo = std::string(MUREL_DEMO_DIR) + "/Murel.cfg";
  const std::string hand = dir.File("hand.cfg");
  murel::test::WriteFile(hand, HandWritten());
  for (const std::string &source : {hand, demo}) {
    const ProjectData first = ReadProjectFile(source);
    SaveProjectFile(first, dir.File("a.cfg"));
    const ProjectData second = ReadProjectFile(dir.File("a.cfg"));
    EXPECT_EQ(second, first) << source;
    SaveProjectFile(second, dir.File("b.cfg"));
    EXPECT_EQ(murel::test::ReadFile(dir.File("b.cfg")), murel::test::ReadFile(dir.File("a.cfg")));
  }
  // The demo configuration is written in the editor's own form: saving it changes nothing.
  SaveProjectFile(ReadProjectFile(demo), dir.File("demo.cfg"));
  EXPECT_EQ(murel::test::ReadFile(dir.File("demo.cfg")), murel::test::ReadFile(demo));
}

TEST(ProjectFile, SaveKeepsABackupOfAnExistingFile) {
  murel::test::TempDir dir;
  const std::string target = dir.File("Layout.cfg");
  ProjectData p = Expected();
  SaveProjectFile(p, target);
  EXPECT_FALSE(std::filesystem::exists(dir.File("Layout.BCK")));  // nothing to back up
  const std::string old = murel::test::ReadFile(target);

  p.rows.resize(1);
  SaveProjectFile(p, target);
  EXPECT_EQ(murel::test::ReadFile(dir.File("Layout.BCK")), old);
  const IniFile saved(target);
  EXPECT_FALSE(saved.SectionExists("FIELD2"));  // only what this save wrote
  EXPECT_EQ(ReadProjectFile(target), p);

  EXPECT_EQ(murel::editor::BackupPath("/a/b.c/name.cfg"), "/a/b.c/name.BCK");
  EXPECT_EQ(murel::editor::BackupPath("/a/name"), "/a/name.BCK");
  EXPECT_EQ(murel::editor::BackupPath("/a/x.y.cfg"), "/a/x.y.BCK");
}

TEST(ProjectFile, AFailedWriteLeavesTheOldFile) {
  murel::test::TempDir dir;
  const std::string target = dir.File("Layout.cfg");
  SaveProjectFile(Expected(), target);
  const std::string old = murel::test::ReadFile(target);

  // A full disk: writes beyond a few bytes fail.
  ProjectData bigger = Expected();
  bigger.rows.resize(50);
  std::string message;
  try {
    const murel::test::FileSizeLimit full(64);
    SaveProjectFile(bigger, target);
  } catch (const murel::Error &e) {
    message = e.what();
  }
  EXPECT_EQ(message, "Unable to write to " + target + "\nFile too large");
  EXPECT_EQ(murel::test::ReadFile(target), old);

  // A backup that cannot be written (the old file is too large for what is left) leaves
  // the older backup as it was, and the save goes on.
  SaveProjectFile(bigger, target);
  murel::test::WriteFile(dir.File("Layout.BCK"), "older backup");
  {
    const murel::test::FileSizeLimit full(old.size() + 16);
    SaveProjectFile(Expected(), target);
  }
  EXPECT_EQ(murel::test::ReadFile(dir.File("Layout.BCK")), "older backup");
  EXPECT_EQ(murel::test::ReadFile(target), old);

  // A folder that does not exist.
  EXPECT_THROW(SaveProjectFile(Expected(), dir.File("missing/x.cfg")), murel::Error);
}

TEST(ProjectFile, FilesThatAreNoConfiguration) {
  murel::test::TempDir dir;
  // A picture: refused with a message.
  const std::string picture = dir.File("photo.cfg");
  murel::test::WriteFile(picture, std::string("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11));
  try {
    ReadProjectFile(picture);
    ADD_FAILURE() << "a picture was read";
  } catch (const murel::Error &e) {
    EXPECT_EQ(std::string(e.what()), "'" + picture + "' is not a configuration file.");
  }
  EXPECT_THROW(ReadProjectFile(dir.File("missing.cfg")), murel::Error);

  // An empty file and 50 MB of one line: defaults.
  murel::test::WriteFile(dir.File("empty.cfg"), "");
  EXPECT_EQ(ReadProjectFile(dir.File("empty.cfg")), ProjectData());
  murel::test::WriteFile(dir.File("line.cfg"), std::string(50u << 20, 'x'));
  EXPECT_EQ(ReadProjectFile(dir.File("line.cfg")), ProjectData());

  // CR-only line ends and bytes above 0x7F (kept as they are).
  murel::test::WriteFile(dir.File("cr.cfg"),
                         "[Global]\rFieldCount=1\rMailDomain=@\xE6\xF8\xE5.dk\r[FIELD1]\rCaption=\x80\xFF\r");
  const ProjectData cr = ReadProjectFile(dir.File("cr.cfg"));
  EXPECT_EQ(cr.settings.mailDomain, "@\xE6\xF8\xE5.dk");
  ASSERT_EQ(cr.rows.size(), 1u);
  EXPECT_EQ(cr.rows[0].caption, "\x80\xFF");
}

}  // namespace
