// The entries of a design: where the settings say they are, and reading them in the
// background, the newest request winning.
#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>

#include "editor/entries/entries.h"
#include "editor/project_file.h"
#include "tests/common/test_support.h"

namespace murel::editor {
namespace {

using namespace Qt::StringLiterals;

TEST(Entries, TheRequestOfTheSettings) {
  struct Case {
    const char *dataFile;
    const char *project;
    const char16_t *sample;
    const char16_t *expected;
  };
  const Case cases[] = {
      {"people.txt", "/p/demo/Murel.cfg", u"", u"/p/demo/people.txt"},  // beside the project
      {"data\\people.txt", "/p/demo/Murel.cfg", u"", u"/p/demo/data/people.txt"},
      {"/srv/people.txt", "/p/demo/Murel.cfg", u"/tmp/sample.txt", u"/srv/people.txt"},
      {"", "/p/demo/Murel.cfg", u"/tmp/sample.txt", u"/tmp/sample.txt"},  // the wizard's sample
      {"", "/p/demo/Murel.cfg", u"", u""},
  };
  for (const Case &c : cases) {
    ProjectSettings settings;
    settings.dataFile = c.dataFile;
    settings.separator = "59";
    settings.qualifier = "\"";
    settings.ignoreLine = true;
    const EntryRequest request = RequestOf(settings, QString::fromUtf8(c.project),
                                           QString::fromUtf16(c.sample));
    EXPECT_EQ(request.dataFile, QString::fromUtf16(c.expected)) << c.dataFile;
    EXPECT_EQ(request.separator, ";");
    EXPECT_EQ(request.qualifier, "\"");
    EXPECT_TRUE(request.ignoreLine);
  }
  // A new project counts from the working folder.
  ProjectSettings settings;
  settings.dataFile = "people.txt";
  EXPECT_EQ(RequestOf(settings, {}, {}).dataFile, QDir::current().absoluteFilePath(u"people.txt"_s));
}

TEST(Entries, ReadInTheBackgroundTheNewestRequestWinning) {
  test::TempDir dir;
  test::WriteFile(dir.File("a.txt"), "\"Name\";\"Town\"\r\n\"Anna\";\"Lund\"\r\n\"Bo\";\"Vejle\"\r\n");
  test::WriteFile(dir.File("b.txt"), "Carl,Ry\r\n");
  EntryRequest a;
  a.dataFile = QString::fromStdString(dir.File("a.txt"));
  a.separator = ";";
  a.qualifier = "\"";
  a.ignoreLine = true;
  EntryRequest b = a;
  b.dataFile = QString::fromStdString(dir.File("b.txt"));
  b.separator = ",";
  b.qualifier = "{none}";
  b.ignoreLine = false;

  EntryReader reader;
  QSignalSpy changed(&reader, &EntryReader::EntriesChanged);
  reader.Read(a);
  EXPECT_TRUE(reader.Reading());
  EXPECT_EQ(reader.Entries(), nullptr);  // field numbers until read
  reader.WaitForReading();
  ASSERT_NE(reader.Entries(), nullptr);
  // Prepared as the viewer prepares them: no title line, no qualifiers, a closing separator.
  ASSERT_EQ(reader.Entries()->lines.size(), 2u);
  EXPECT_EQ(reader.Entries()->lines[0], "Anna;Lund;");
  EXPECT_TRUE(reader.Reason().isEmpty());

  // The same request again reads nothing; entries already handed out stay as they were.
  const EntrySetPtr held = reader.Entries();
  const auto announced = changed.count();
  reader.Read(a);
  EXPECT_FALSE(reader.Reading());
  EXPECT_EQ(changed.count(), announced);

  // A request made while another is read: only the newest is shown.
  reader.Read(b);
  reader.Read(a);
  reader.Read(b);
  reader.WaitForReading();
  ASSERT_NE(reader.Entries(), nullptr);
  ASSERT_EQ(reader.Entries()->lines.size(), 1u);
  EXPECT_EQ(reader.Entries()->lines[0], "Carl,Ry");
  EXPECT_EQ(held->lines[1], "Bo;Vejle;");
}

}  // namespace
}  // namespace murel::editor
