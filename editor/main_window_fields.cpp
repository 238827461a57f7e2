// The main window's field list commands: New, Edit (double-click), Up, Down, Delete.
#include <QEvent>
#include <QFrame>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

#include "editor/dialogs/field_properties.h"
#include "editor/main_window.h"
#include "editor/undo/field_row_commands.h"
#include "editor/undo/project_undo_stack.h"
#include "platform/dialogs.h"

using namespace Qt::StringLiterals;

namespace murel::editor {

void TForm1::SpeedButton1Click() {
  if (!windows_.fieldProperties) return;
  fields_.Select(-1);
  windows_.fieldProperties->PrepareNew(fields_.Count());
  RunModal(windows_.fieldProperties);
}

void TForm1::ListView1DblClick() {
  if (!windows_.fieldProperties) return;
  // Without a selected row the dialog opens as it was last left.
  if (const int row = fields_.Selected(); row >= 0)
    windows_.fieldProperties->PrepareEdit(fields_.RowName(row), fields_.Row(row));
  RunModal(windows_.fieldProperties);
}

void TForm1::SpeedButton2Click() {
  if (fields_.Selected() < 0) return;
  if (dialogs_.Message(
          this, platform::MessageIcon::Warning, platform::MessageButtons::YesNo, {},
          tr("Delete selected record?\n\nNOTE: This will rearrange field arrangement!")) ==
      platform::MessageButton::Yes)
    undo_->Push(new RemoveFieldRowCommand(document_, fields_.Selected()));
}

void TForm1::SpeedButton3Click() {
  if (const int row = fields_.Selected(); row > 0)
    undo_->Push(new MoveFieldRowCommand(document_, row, -1));
}

void TForm1::SpeedButton4Click() {
  if (const int row = fields_.Selected(); row >= 0 && row + 1 < fields_.Count())
    undo_->Push(new MoveFieldRowCommand(document_, row, +1));
}

bool TForm1::eventFilter(QObject *watched, QEvent *event) {
  // The field list grows with its area; the Up and Down buttons stay at the right end.
  if (watched == Panel2 && event->type() == QEvent::Resize) {
    const int width = Panel2->width();
    Panel3->resize(width - 16, Panel3->height());
    SpeedButton3->move(Panel3->width() - 74, SpeedButton3->y());
    SpeedButton4->move(Panel3->width() - 41, SpeedButton4->y());
    ListView1->resize(width - 16, std::max(20, Panel2->height() - 47));
    return false;
  }
  // A double-click anywhere on the list, on a row or on its empty part.
  if (watched == ListView1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    ListView1DblClick();
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace murel::editor
