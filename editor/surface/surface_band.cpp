// The design surface's rubber band: drawn from a point over a container's empty space, it
// selects the objects of that container it touches.
#include "editor/surface/design_surface.h"

#include <QWidget>
#include <vector>

#include "editor/surface/surface_marks.h"

namespace murel::editor {

// A band starts on the surface's empty space, or with Shift on another container's (a
// plain drag there moves the container).
void DesignSurface::StartBand(int32_t container, const QPoint &onPanel) {
  if (!model_.IsContainer(container)) return;
  if (container == LayoutModel::kSurface || (pressModifiers_ & Qt::ShiftModifier))
    band_ = Band{container, onPanel};
}

void DesignSurface::DrawBand(const QPoint &onPanel) {
  outline_->SetBand(QRect(band_->origin, onPanel).normalized());
}

void DesignSurface::FinishBand(const QPoint &onPanel) {
  const Band band = *band_;
  band_.reset();
  outline_->SetBand({});
  const QRect area = QRect(band.origin, onPanel).normalized();
  if (area.width() < 3 && area.height() < 3) return;  // a click, not a band
  std::vector<int32_t> chosen;
  for (int32_t child : model_.Children(band.container)) {
    if (model_.KindOf(child) == ObjectKind::TabSheet) continue;
    QWidget *widget = WidgetOf(child);
    if (widget && area.intersects(QRect(widget->mapTo(panel_, QPoint(0, 0)), widget->size())))
      chosen.push_back(child);
  }
  SelectObjects(chosen);
  if (!chosen.empty())
    host_.ShowStatus(tr("%n objects selected", nullptr, int(chosen.size())), true);
}

}  // namespace murel::editor
