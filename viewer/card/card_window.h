#pragma once
// The detail card window while it lives: the controls built for the layout objects, the
// refresh of their entry-dependent content, and the card's key handler.
#include <QDialog>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/card/detail_card.h"

class QLabel;
class QTabWidget;

namespace murel::viewer {

// One built layout object, in creation order; containers list the objects built in them.
struct CardObject {
  QWidget *widget = nullptr;        // the control (for a tab: its page)
  QTabWidget *tabGroup = nullptr;   // tabs only: the tab group holding the page
  ObjectKind kind = ObjectKind::Label;
  int32_t id = 0;
  std::vector<std::unique_ptr<CardObject>> children;
};

class CardWindow : public QDialog {
  Q_OBJECT

 public:
  CardWindow(QWidget *owner, const CardEnvironment &env, int32_t currentRecord);
  ~CardWindow() override;

  // The main window the key handler moves the selection of; may stay unset.
  void SetHost(CardHost *host) { host_ = host; }

  int32_t CurrentRecord() const { return currentRecord_; }
  std::string_view CurrentLine() const;
  const CardEnvironment &Environment() const { return env_; }
  FieldDef &Attributes(int32_t id) { return (*env_.attributes)[id]; }
  const std::vector<std::unique_ptr<CardObject>> &Objects() const { return objects_; }
  std::vector<std::unique_ptr<CardObject>> &Objects() { return objects_; }

  // Display text of an attribute record for the current record.
  std::string DisplayTextOf(const FieldDef &attributes) const;
  // Puts a display text into a label, field, group box or tab.
  void SetObjectText(const CardObject &object, const std::string &text, bool fromEntry);
  // Shows a mail button's address as its tooltip and in its accessible name.
  static void ShowMailAddress(QWidget *button, const std::string &address);
  // Resolves and loads the picture of an image; a file that cannot be decoded leaves the
  // image empty, as a missing one does.
  void ShowPicture(QLabel *image, const FieldDef &attributes);

  // The refresh pass: the current record becomes selectedRecord (kept when it is
  // negative, that is when no row is selected), then every entry-dependent caption, text,
  // mail address and picture is recomputed.
  void Refresh(int32_t selectedRecord);

  // The card key handler: Up and Down move the host's selection, Escape closes the card,
  // and every other key, and Up and Down, refresh the open card from the selected row.
  void HandleKey(int key);

  platform::Dialogs &Dialogs();
  platform::UrlOpener &UrlOpener();

 protected:
  void showEvent(QShowEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void RefreshObjects(const std::vector<std::unique_ptr<CardObject>> &objects);

  CardEnvironment env_;
  int32_t currentRecord_;
  CardHost *host_ = nullptr;
  std::vector<std::unique_ptr<CardObject>> objects_;
};

}  // namespace murel::viewer
