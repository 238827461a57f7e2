#pragma once
// The detail card: built from the layout records every time an entry is opened, shown
// modally, refreshed after every key, discarded when closed.
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "formats/data_file.h"
#include "formats/layout_records.h"

class QWidget;

namespace murel::platform {
class Dialogs;
class UrlOpener;
}  // namespace murel::platform

namespace murel::viewer {

// What the card needs from the main window while it is open.
class CardHost {
 public:
  virtual ~CardHost() = default;
  // MoveSelection of the result list (down = true for Down); with the card open it
  // stops at the first and the last row.
  virtual void MoveSelection(bool down) = 0;
  // Record number of the selected row, or -1 when no row is selected.
  virtual int32_t SelectedRecord() const = 0;
};

// The object attribute table: one attribute record per object id. A map, so that its size
// follows the objects there are, never the highest id a file names.
using AttributeTable = std::map<int32_t, FieldDef>;

struct CardEnvironment {
  const std::vector<std::string> *layout = nullptr;  // [DESIGN] keys, element 0 the head
  AttributeTable *attributes = nullptr;              // object attribute table
  const LineList *lines = nullptr;
  std::string separator;
  QString pictureDir;             // ends with a directory separator
  bool pictureDirExists = false;  // tested once at start-up
  QString configDir;              // the configuration's folder: default pictures
  std::function<std::optional<QString>(const QString &)> shares;  // network paths
  std::string mailDomain;
  const std::vector<FieldDef> *columns = nullptr;  // the column table; names unlabelled fields
  platform::Dialogs *dialogs = nullptr;      // required: boxes go only through the seam
  platform::UrlOpener *urlOpener = nullptr;  // required
};

// A card asked to work without its dialog seam or link opener is a programming error:
// stops the program with a message naming what is missing, rather than showing a box
// nobody can answer from a test.
void RequireSeams(const CardEnvironment &env);

// Show card: builds the card for currentRecord, shows it modally and returns when it is
// closed. A build error is shown through env.dialogs and the card is not shown.
// Returns false when the build failed.
bool ShowCard(QWidget *owner, CardHost &host, const CardEnvironment &env, int32_t currentRecord);

}  // namespace murel::viewer
