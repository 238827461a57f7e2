// The main window's design surface: MainPanel drawn and edited by the surface, which
// reads the grid, the snap check mark and the default picture from the window and writes
// the status line.
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QString>

#include "editor/dialogs/object_properties.h"
#include "editor/editor_look.h"
#include "editor/main_panel.h"
#include "editor/main_window.h"
#include "editor/picture_check.h"
#include "editor/surface/design_surface.h"
#include "editor/surface/object_widgets.h"
#include "editor/surface/outline_tree.h"

namespace murel::editor {

namespace {

class FormSurfaceHost : public SurfaceHost {
 public:
  FormSurfaceHost(TForm1 &form, platform::Dialogs &dialogs) : form_(form), dialogs_(dialogs) {}

  platform::Dialogs &Dialogs() override { return dialogs_; }
  void ShowStatus(const QString &text, bool timerOn) override {
    if (timerOn)
      form_.ShowStatus(text);
    else
      form_.HoldStatus(text);
  }
  QString GridSizeText() const override {
    return form_.Document().Settings().texts[SettingsTexts::kGridSize];
  }
  bool SnapToGrid() const override { return form_.SnapToGrid(); }
  // The hidden DefaultImage label already holds the converted picture.
  QPixmap DefaultPicture() const override { return form_.DefaultImage->pixmap(); }
  // The default picture is what the viewer shows when an entry has no photo.
  std::optional<QString> MissingPicture(const FieldDef &image) const override {
    return MissingPictureNote(image.DefaultImageName, form_.Settings().pictureDir,
                              form_.CurrentFile());
  }
  void ShowProperties() override {
    TForm2 *properties = form_.Windows().properties;
    if (!properties) return;
    properties->FormShow();
    CentreOnScreen(properties);
    form_.RunModal(properties);
  }

 private:
  TForm1 &form_;
  platform::Dialogs &dialogs_;
};

}  // namespace

void TForm1::CreateSurface() {
  surfaceHost_ = std::make_unique<FormSurfaceHost>(*this, dialogs_);
  // The surface measures labels in its font, also in layouts Open reads, and draws the
  // layout anew whenever the document's is replaced.
  surface_ = new DesignSurface(MainPanel, document_, *surfaceHost_, undo_);
  SetPreviewHandler([this] { PreviewCard(); });

  // The outline of the card in a dock beside the surface, hidden at start; View > Outline
  // shows and hides it.
  OutlineDock = new QDockWidget(tr("Outline"), this);
  OutlineDock->setObjectName(QStringLiteral("OutlineDock"));
  OutlineDock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
  OutlineDock->setWidget(new OutlineTree(*surface_, OutlineDock));
  addDockWidget(Qt::RightDockWidgetArea, OutlineDock);
  OutlineDock->hide();
  Outline1 = OutlineDock->toggleViewAction();
  Outline1->setObjectName(QStringLiteral("Outline1"));
  Outline1->setText(tr("&Outline"));
  auto *view = new QMenu(tr("&View"), menuBar());
  view->setObjectName(QStringLiteral("ViewMenu1"));
  view->addAction(Outline1);
  ShowEntry1 = view->addAction(tr("Show &Entry"));
  ShowEntry1->setObjectName(QStringLiteral("ShowEntry1"));
  ShowEntry1->setCheckable(true);
  connect(ShowEntry1, &QAction::triggered, this, &TForm1::ShowEntry1Click);
  QMenu *help = menuBar()->findChild<QMenu *>(QStringLiteral("Help1"));
  menuBar()->insertMenu(help ? help->menuAction() : nullptr, view);
}

}  // namespace murel::editor
