// The main window for keyboard and screen-reader users: accessible names of the search
// box, the filter boxes and the list, the sort indicator on the sorted column's header
// button, and the whole text of a cut-off cell as its tooltip.
#include <QAbstractItemModel>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QToolTip>

#include "viewer/main_window.h"
#include "viewer/result_model.h"
#include "platform/accessible_text.h"

using namespace Qt::StringLiterals;

namespace murel::viewer {

using platform::SpokenCaption;

void TForm1::NameSearchControls() {
  Edit1->setPlaceholderText(tr("Press Enter to search"));
  Edit1->setAccessibleName(SpokenCaption(Label1->text()));
  Edit1->setAccessibleDescription(
      tr("Press Enter to search; Down and Up go to the first and last result."));
  MainView->setAccessibleName(tr("Results"));
  MainView->setAccessibleDescription(tr("Press Enter to open the selected entry's card."));
  statusPanel_->setAccessibleName(tr("Status"));
}

void TForm1::NameColumnControls(QToolButton *button, QWidget *filterBox, const QString &caption) {
  const QString spoken = SpokenCaption(caption);
  // The header button says which column it sorts by, the filter box which it filters.
  button->setAccessibleName(tr("Sort by %1").arg(spoken));
  button->setToolTip(tr("Sort by %1").arg(spoken));
  filterBox->setAccessibleName(tr("Filter: %1").arg(spoken));
  filterBox->setToolTip(tr("Filter %1").arg(spoken));
}

void TForm1::ShowSortIndicator() {
  const QIcon arrow = style()->standardIcon(QStyle::SP_ArrowUp);
  for (size_t k = 0; k < sortButtons_.size(); ++k) {
    QToolButton *button = sortButtons_[k];
    const bool sorted = int(k) == sortColumn_;
    button->setIcon(sorted ? arrow : QIcon());
    button->setIconSize(QSize(10, 10));
    button->setToolButtonStyle(sorted ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonTextOnly);
    button->setAccessibleDescription(sorted ? tr("Sorted ascending") : QString());
    button->setProperty("sorted", sorted);
  }
}

bool TForm1::ShowCellToolTip(QHelpEvent *event) {
  const QModelIndex index = MainView->indexAt(event->pos());
  const QString text = index.isValid() ? index.data().toString() : QString();
  // The cell's room: its column less the margins the item delegate leaves around the text.
  const int margin = MainView->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, MainView) + 1;
  const int room = MainView->columnWidth(index.column()) - 2 * margin;
  if (text.isEmpty() || MainView->fontMetrics().horizontalAdvance(text) <= room) {
    QToolTip::hideText();
    event->ignore();
    return true;
  }
  QToolTip::showText(event->globalPos(), text, MainView->viewport(), MainView->visualRect(index));
  return true;
}

}  // namespace murel::viewer
