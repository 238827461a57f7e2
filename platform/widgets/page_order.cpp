// The page order of tab groups, with the error texts of an index out of range.
#include "platform/widgets/page_order.h"

#include <QTabBar>
#include <QTabWidget>

#include "formats/error.h"
#include "formats/text.h"

namespace murel::platform {

void PlaceTab(QTabWidget *group, QWidget *page, int32_t pageIndex) {
  const int count = group->count();
  if (pageIndex < 0)
    throw Error(Message(MUREL_TEXT("murel::platform::PageOrder", "List index out of bounds (%1)"),
                        {IntToStr(pageIndex)}));
  if (pageIndex > count - 1) {
    throw Error(Message(MUREL_TEXT("murel::platform::PageOrder",
                                   "%1 is an invalid PageIndex value.  PageIndex must be between "
                                   "0 and %2"),
                        {IntToStr(pageIndex), IntToStr(count - 1)}));
  }
  group->tabBar()->moveTab(group->indexOf(page), pageIndex);
  if (pageIndex == 0) group->setCurrentWidget(page);
}

}  // namespace murel::platform
