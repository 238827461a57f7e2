// The main window behind the desktop's search.
#include "viewer/desktop_search/window_source.h"

#include <QDialog>
#include <QTimer>

#include "viewer/core/data_set.h"
#include "viewer/main_window.h"

namespace murel::viewer {

WindowSearchSource::WindowSearchSource(TForm1 &form, std::function<void()> restore)
    : form_(form), restore_(std::move(restore)) {}

std::optional<DesktopSearchData> WindowSearchSource::Current() {
  if (form_.Loading()) return std::nullopt;
  DesktopSearchData data;
  // The answer holds the data set it reads, whatever a reload swaps in meanwhile. Without
  // a configuration or data it is empty and finds nothing.
  const DataSetPtr current = form_.Data();
  data.hold = current;
  data.engine = &current->Engine();
  data.config = &current->Config();
  data.pictures = platform::PictureSettings{form_.PictureDir(), form_.PictureDirExists()};
  const auto &visible = current->Config().visibleEntries;
  const int column = form_.SortColumn();
  data.sortEntry = column >= 0 && size_t(column) < visible.size() ? visible[size_t(column)] : -1;
  return data;
}

void WindowSearchSource::AfterCard(std::function<void()> then) {
  if (!form_.CardOpen()) {
    then();
    return;
  }
  // The card runs its own event loop: the new search waits until it has returned.
  if (auto *card = form_.findChild<QDialog *>(QStringLiteral("DETAILVIEW"))) card->reject();
  QTimer::singleShot(0, &form_, [this, then = std::move(then)]() mutable { AfterCard(std::move(then)); });
}

void WindowSearchSource::ShowSearch(const QString &text) {
  restore_();
  AfterCard([this, text] { form_.SearchFor(text); });
}

void WindowSearchSource::OpenEntry(const QString &text, uint32_t record) {
  restore_();
  AfterCard([this, text, record] {
    form_.SearchFor(text);
    form_.OpenRecord(record);
  });
}

}  // namespace murel::viewer
