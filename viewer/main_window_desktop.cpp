// The main window as the desktop's search reaches it: a search typed elsewhere shown in
// the window, and a chosen entry opened on its card.
#include <QLineEdit>

#include "viewer/main_window.h"
#include "viewer/result_model.h"

namespace murel::viewer {

void TForm1::SearchFor(const QString &text) {
  ClearFilters();
  Edit1->setText(text);
  RunSearch();
  WaitForWork();
  // As after Enter: a second Enter opens the card, typing replaces the text.
  Edit1->selectAll();
}

bool TForm1::OpenRecord(uint32_t record) {
  WaitForWork();
  const auto &rows = model_->Rows();
  const auto it = std::find(rows.begin(), rows.end(), record);
  if (it == rows.end()) return false;
  SelectRow(int(it - rows.begin()), true, true);
  MainViewDblClick();
  return true;
}

}  // namespace murel::viewer
