// The page order of tab groups, with the error texts of an index out of range.
#include "platform/widgets/page_order.h"

#include <QTabBar>
#include <QTabWidget>

#include "formats/error.h"
#include "formats/text.h"

namespace murel::platform {

void PlaceTab(QTabWidget *group, QWidget *page, int32_t pageIndex) {
  const int count = group->count();
  if (pageIndex < 0) throw Error("List index out of bounds (" + IntToStr(pageIndex) + ")");
  if (pageIndex > count - 1) {
    throw Error(IntToStr(pageIndex) +
                " is an invalid PageIndex value.  PageIndex must be between 0 and " +
                IntToStr(count - 1));
  }
  group->tabBar()->moveTab(group->indexOf(page), pageIndex);
  if (pageIndex == 0) group->setCurrentWidget(page);
}

}  // namespace murel::platform
