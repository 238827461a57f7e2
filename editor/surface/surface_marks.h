#pragma once
// What the design surface draws over and under the objects without being part of the
// card: the outline of the current object with its handles and the rubber band, and the
// grid's dots.
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/widgets/stacking.h"

namespace murel::editor {

// A thin outline around the current object, with the resize handles of the object it
// resizes, drawn over the whole surface. It is no layout object and never takes the mouse:
// presses on a handle reach the control beneath and are told apart by their position.
class ObjectOutline : public QWidget {
 public:
  explicit ObjectOutline(QWidget *panel) : QWidget(panel) {
    setObjectName(QStringLiteral("CurrentObjectOutline"));
    // Counted with the graphic controls, so the stacking of objects never uses it.
    setProperty(platform::kGraphicProperty, true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(panel->rect());
  }
  // The current object's box, its handles and the boxes of the other selected objects.
  void SetBox(const std::optional<QRect> &box, const std::vector<QRect> &handles,
              const std::vector<QRect> &others = {}) {
    if (box == box_ && handles == handles_ && others == others_) return;
    // Only the old and the new rings are repainted: the outline lies over the whole
    // surface, and repainting all of it would repaint every object.
    RepaintMarks();
    box_ = box;
    handles_ = handles;
    others_ = others;
    RepaintMarks();
  }
  std::optional<QRect> Box() const { return box_; }
  // The rubber band being drawn, a dotted frame; only its edges are repainted as it
  // changes, never the objects inside it.
  void SetBand(const std::optional<QRect> &band) {
    if (band == band_) return;
    if (band_) update(Ring(band_->adjusted(2, 2, -1, -1)));
    band_ = band;
    if (band_) update(Ring(band_->adjusted(2, 2, -1, -1)));
  }
  std::optional<QRect> Band() const { return band_; }

 protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    const QColor highlight = palette().color(QPalette::Highlight);
    QPen pen(highlight);
    pen.setStyle(Qt::DashLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    if (box_) p.drawRect(box_->adjusted(-2, -2, 1, 1));
    for (const QRect &other : others_) p.drawRect(other.adjusted(-2, -2, 1, 1));
    if (band_) {
      pen.setStyle(Qt::DotLine);
      p.setPen(pen);
      p.drawRect(band_->adjusted(0, 0, -1, -1));
    }
    p.setPen(highlight);
    p.setBrush(palette().color(QPalette::Base));
    for (const QRect &handle : handles_) p.drawRect(handle.adjusted(0, 0, -1, -1));
  }

 private:
  static QRegion Ring(const QRect &box) {
    return QRegion(box.adjusted(-3, -3, 3, 3)) - QRegion(box.adjusted(1, 1, -1, -1));
  }

  void RepaintMarks() {
    if (box_) update(Ring(*box_));
    for (const QRect &handle : handles_) update(handle.adjusted(-1, -1, 1, 1));
    // Many rings make a region whose every addition costs a pass over it (and so does
    // painting it): past a few dozen their bounding box is repainted instead.
    constexpr size_t kManyRings = 32;
    if (others_.size() > kManyRings) {
      QRect bounds;
      for (const QRect &other : others_) bounds |= other;
      update(bounds.adjusted(-3, -3, 3, 3));
      return;
    }
    for (const QRect &other : others_) update(Ring(other));
  }

  std::optional<QRect> box_;
  std::vector<QRect> handles_;
  std::vector<QRect> others_;
  std::optional<QRect> band_;
};

// The dots of the grid while "Snap to Grid" is on: beneath every object, never taking the
// mouse, and never part of the card (the preview builds its own controls).
class SurfaceGrid : public QWidget {
 public:
  explicit SurfaceGrid(QWidget *panel) : QWidget(panel) {
    setObjectName(QStringLiteral("SurfaceGrid"));
    setProperty(platform::kGraphicProperty, true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(panel->rect());
    hide();
  }
  void SetStep(int32_t step) {
    if (step == step_) return;
    step_ = step;
    update();
  }
  int32_t Step() const { return step_; }

 protected:
  void paintEvent(QPaintEvent *event) override {
    // Dots closer than 4 pixels would fill the surface: then every few grid points show.
    int64_t spacing = std::max(1, step_);
    while (spacing < 4) spacing *= 2;
    const QRect area = event->rect();
    QPainter p(this);
    p.setPen(palette().color(QPalette::Dark));
    for (int64_t y = area.top() / spacing * spacing; y <= area.bottom(); y += spacing)
      for (int64_t x = area.left() / spacing * spacing; x <= area.right(); x += spacing)
        p.drawPoint(int(x), int(y));
  }

 private:
  int32_t step_ = 8;
};

}  // namespace murel::editor
