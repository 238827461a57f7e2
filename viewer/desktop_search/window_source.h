#pragma once
// The viewer's main window as the source of the desktop's search: its data of the moment
// (so answers follow a reload) and its search box and card for what the desktop hands
// over. The window comes up first, through the shell's Restore.
#include <functional>

#include "viewer/desktop_search/desktop_search.h"

namespace murel::viewer {

class TForm1;

class WindowSearchSource : public DesktopSearchSource {
 public:
  // restore: brings the window up (the shell's Restore).
  WindowSearchSource(TForm1 &form, std::function<void()> restore);

  std::optional<DesktopSearchData> Current() override;
  void ShowSearch(const QString &text) override;
  void OpenEntry(const QString &text, uint32_t record) override;

 private:
  // Closes an open card, which returns to the window's event loop, and runs `then` after
  // that; runs it at once when no card is open.
  void AfterCard(std::function<void()> then);

  TForm1 &form_;
  std::function<void()> restore_;
};

}  // namespace murel::viewer
