// The design surface's panel: a raised panel with its caption drawn in the middle.
#include "editor/main_panel.h"

#include <QPainter>

namespace murel::editor {

MainPanelWidget::MainPanelWidget(QWidget *parent) : QFrame(parent) {
  setObjectName(QStringLiteral("MainPanel"));
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  setAutoFillBackground(true);
}

void MainPanelWidget::SetCaption(const QString &caption) {
  caption_ = caption;
  update();
}

void MainPanelWidget::paintEvent(QPaintEvent *event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  painter.drawText(contentsRect(), Qt::AlignCenter, caption_);
}

}  // namespace murel::editor
