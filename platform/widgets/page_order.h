#pragma once
// The page order of tab groups: every tab moves to its stored page index once all tabs of
// the card exist. Callers visit the tabs depth-first in creation order, so that a later
// tab with the same index pushes an earlier one along, the same on every build.
#include <cstdint>

class QTabWidget;
class QWidget;

namespace murel::platform {

// Moves the tab of `page` in `group` to position pageIndex; the tab of index 0 becomes the
// group's shown tab. Throws murel::Error with "List index out of bounds (<index>)" for a
// negative index and "<index> is an invalid PageIndex value.  PageIndex must be between 0
// and <count - 1>" for one past the last tab.
void PlaceTab(QTabWidget *group, QWidget *page, int32_t pageIndex);

}  // namespace murel::platform
