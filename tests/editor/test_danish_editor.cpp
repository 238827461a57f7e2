// The editor in Danish: every button, check box, label, group box title, list header and
// menu title of the main window and the dialogs shows its whole text in the fixed layouts,
// neither cut off by its own width nor running under the control beside it; the words of
// the file stay English in what is saved; the texts of the rules and their messages are
// Danish too.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QTranslator>
#include <QTreeWidget>

#include "editor/dialogs/about_box.h"
#include "editor/dialogs/datafield_values.h"
#include "editor/dialogs/field_properties.h"
#include "editor/dialogs/fields_wizard.h"
#include "editor/dialogs/global_settings.h"
#include "editor/surface/surface_rules.h"
#include "formats/layout_limits.h"
#include "editor/undo/layout_command_text.h"
#include "platform/qt_text.h"
#include "platform/translations.h"
#include "tests/common/find_control.h"
#include "tests/editor/editor_fixture.h"

namespace murel::test {
namespace {

// Danish installed before the windows are created (they take their texts then), removed
// after the test.
class DanishLanguage {
 protected:
  DanishLanguage()
      : translators_(platform::InstallTranslations(*qApp, QStringLiteral("murel_editor"),
                                                   QLocale(QLocale::Danish, QLocale::Denmark),
                                                   QStringLiteral(MUREL_EDITOR_QM_DIR))) {}
  ~DanishLanguage() {
    for (QTranslator *translator : translators_) {
      QCoreApplication::removeTranslator(translator);
      delete translator;
    }
  }
  QList<QTranslator *> translators_;
};

class DanishEditor : public DanishLanguage, public EditorFixture {};

QString Shown(const QString &text) {
  QString shown = text;
  shown.remove(u'&');  // access key marks draw nothing (a "&&" draws one, close enough)
  return shown;
}

QString Describe(const QWidget *w, const QString &text) {
  return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), text);
}

// The text of a control that shows one, or nothing.
std::optional<QString> TextOf(const QWidget *w) {
  if (const auto *label = qobject_cast<const QLabel *>(w))
    return label->pixmap().isNull() && !label->text().isEmpty() ? std::optional(label->text())
                                                                 : std::nullopt;
  if (const auto *button = qobject_cast<const QAbstractButton *>(w))
    return button->text().isEmpty() ? std::nullopt : std::optional(button->text());
  return std::nullopt;
}

// The controls beside which a text must not run: everything a user reads or uses.
bool IsControl(const QWidget *w) {
  if (const auto *label = qobject_cast<const QLabel *>(w)) return label->pixmap().isNull();
  return qobject_cast<const QAbstractButton *>(w) ||
         qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) ||
         qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QGroupBox *>(w);
}

// Every text of window that does not fit, described with what it needs; the design
// surface's objects (the layout's own captions) are left out.
std::vector<std::string> CutOffTexts(QWidget *window) {
  window->show();
  QApplication::processEvents();
  std::vector<std::string> problems;
  const auto report = [&problems](const QWidget *w, const QString &text, int needs, int has,
                                  const char *why) {
    problems.push_back(QStringLiteral("%1 needs %2 px, has %3 (%4)")
                           .arg(Describe(w, text))
                           .arg(needs)
                           .arg(has)
                           .arg(QLatin1String(why))
                           .toStdString());
  };
  QWidget *surface = window->findChild<QScrollArea *>(QStringLiteral("ScrollBox1"));
  for (QWidget *w : window->findChildren<QWidget *>()) {
    if (!w->isVisibleTo(window) || (surface && surface->isAncestorOf(w))) continue;
    if (const std::optional<QString> text = TextOf(w)) {
      // A button centres its text inside its frame, whose own wish for margins a small
      // fixed button never had; labels, check boxes and radio buttons need their hint.
      const bool framed =
          qobject_cast<const QToolButton *>(w) || qobject_cast<const QPushButton *>(w);
      const int needs =
          framed ? w->fontMetrics().horizontalAdvance(Shown(*text)) +
                       2 * w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth)
                 : w->sizeHint().width();
      if (needs > w->width()) report(w, *text, needs, w->width(), "its own width");
      QWidget *parent = w->parentWidget();
      const auto *label = qobject_cast<const QLabel *>(w);
      const bool fromLeft = !label || (label->alignment() & Qt::AlignLeft);
      if (fromLeft && w->x() + needs > parent->width())
        report(w, *text, needs, parent->width() - w->x(), "the room left in its parent");
      // The text runs from the control's left edge: no control that starts to its right
      // in the same row may lie under it.
      for (QWidget *other : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (other == w || !other->isVisibleTo(window) || !IsControl(other)) continue;
        const int sameRow = std::min(w->geometry().bottom(), other->geometry().bottom()) -
                            std::max(w->y(), other->y());
        if (fromLeft && other->x() > w->x() && sameRow > 2 && w->x() + needs > other->x())
          report(w, *text, needs, other->x() - w->x(), "the room before its neighbour");
      }
    }
    if (const auto *box = qobject_cast<const QGroupBox *>(w)) {
      const int needs = box->fontMetrics().horizontalAdvance(Shown(box->title())) +
                        2 * box->style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
      if (needs > box->width()) report(w, box->title(), needs, box->width(), "its title");
    }
    if (const auto *header = qobject_cast<const QHeaderView *>(w)) {
      const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin);
      for (int i = 0; i < header->count(); ++i) {
        const QString text = header->model()->headerData(i, header->orientation()).toString();
        const int needs = header->fontMetrics().horizontalAdvance(text) + 2 * margin;
        if (needs > header->sectionSize(i))
          report(w, text, needs, header->sectionSize(i), "a column");
      }
    }
    if (const auto *bar = qobject_cast<const QMenuBar *>(w)) {
      const QList<QAction *> titles = bar->actions();
      if (!titles.isEmpty() && bar->actionGeometry(titles.back()).right() >= bar->width())
        report(w, titles.back()->text(), bar->actionGeometry(titles.back()).right(), bar->width(),
               "the menu bar");
    }
  }
  window->hide();
  return problems;
}

TEST_F(DanishEditor, TheTextsAreDanish) {
  // Were the translation missing, every check below would pass on the English texts.
  EXPECT_EQ(Find<QToolButton>(form_, "SpeedButton1")->text(), QStringLiteral("&Ny"));
  EXPECT_EQ(program_.windows.settings->windowTitle(), QStringLiteral("Globale indstillinger"));
}

TEST_F(DanishEditor, MainWindowAndEveryDialogShowTheirWholeTexts) {
  const std::pair<const char *, QWidget *> windows[] = {
      {"main window", &form_},
      {"global settings", program_.windows.settings},
      {"datafield values", program_.windows.datafieldValues},
      {"about", program_.windows.about},
      {"field properties", program_.windows.fieldProperties},
      {"fields wizard", program_.windows.fieldsWizard},
  };
  for (const auto &[name, window] : windows) {
    SCOPED_TRACE(name);
    EXPECT_EQ(CutOffTexts(window), std::vector<std::string>());
  }
  SCOPED_TRACE("main window with the outline");
  form_.Outline1->trigger();
  EXPECT_EQ(CutOffTexts(&form_), std::vector<std::string>());
}

TEST_F(DanishEditor, ListsShowDanishWordsAndKeepTheFilesEnglishWords) {
  TForm6 &field = *program_.windows.fieldProperties;
  field.PrepareEdit(QStringLiteral("FIELD1"), FieldRow{"1", "Fornavn", "100", "True", "False", "right"});
  EXPECT_EQ(field.SimpleAlignment->currentText(), QStringLiteral("Højre"));
  EXPECT_EQ(field.Values().align, "Right");

  TForm3 &settings = *program_.windows.settings;
  ProjectSettings project = settings.Settings();
  project.qualifier = "{none}";
  settings.SetSettings(project);
  EXPECT_EQ(settings.FieldDetailsSeperator->currentText(), QStringLiteral("{ingen}"));
  EXPECT_EQ(settings.Settings().qualifier, "{none}");
}

TEST_F(DanishEditor, RuleTextsAndThrownMessagesAreDanishWithTheirArguments) {
  const PopupMenuState menu = PopupMenuFor(ObjectKind::Label, ObjectKind::Image);
  EXPECT_EQ(platform::ToQString(menu.cutCaption), QStringLiteral("Klip etiket"));
  EXPECT_EQ(platform::ToQString(menu.pasteCaption), QStringLiteral("Sæt billede ind"));
  EXPECT_EQ(platform::ToQString(ObjectSizeText({120, 21})), QStringLiteral("Objektets størrelse: 120,21"));
  EXPECT_EQ(LayoutCommandText(kMoveStep, ObjectKind::Label), QStringLiteral("Flyt etiket"));
  try {
    Model().CheckRoom(LayoutModel::kSurface, kMaxLayoutDepth + 1, 1, "pasted");
    ADD_FAILURE() << "a layout too deep is refused";
  } catch (const Error &e) {
    EXPECT_EQ(platform::TranslatedText(e.Text()),
              QStringLiteral("Her ville objekter ligge mere end %1 niveauer dybt; intet er sat ind.")
                  .arg(kMaxLayoutDepth));
    EXPECT_EQ(std::string(e.what()),
              "Here objects would lie more than " + std::to_string(kMaxLayoutDepth) +
                  " levels deep; nothing is pasted.");
  }
}

TEST_F(DanishEditor, FieldPropertiesFitInBothModes) {
  TForm6 &dialog = *program_.windows.fieldProperties;
  dialog.PrepareNew(0);
  EXPECT_EQ(CutOffTexts(&dialog), std::vector<std::string>());
  dialog.PrepareEdit(QStringLiteral("FIELD1"),
                     FieldRow{"1", "Fornavn", "100", "True", "False", "Center"});
  EXPECT_EQ(CutOffTexts(&dialog), std::vector<std::string>());
}

TEST_F(DanishEditor, PropertiesFitForEveryKindOfObject) {
  // The dialog changes its captions with the object: "Frame Object" or "Flat tab display",
  // "N/A" or "Default image"; the design surface itself hides the object data.
  const int32_t tabGroup = Add(ObjectKind::Page);
  const std::pair<const char *, int32_t> objects[] = {
      {"surface", LayoutModel::kSurface},
      {"image", Add(ObjectKind::Image, LayoutModel::kSurface, 200, 0)},
      {"tab", tabGroup + 1},
      {"label", Add(ObjectKind::Label, LayoutModel::kSurface, 0, 200)},
  };
  for (const auto &[name, id] : objects) {
    SCOPED_TRACE(name);
    OpenProperties(id);
    EXPECT_EQ(CutOffTexts(&Properties()), std::vector<std::string>());
  }
}

// Large text: with the desktop's font at 14 points (and, run again by CTest, at
// QT_SCALE_FACTOR=2) the main window and every dialog still show every text whole.
class LargeFont {
 protected:
  LargeFont() {
    QFont large = saved_;
    large.setPointSize(14);
    QApplication::setFont(large);
  }
  ~LargeFont() { QApplication::setFont(saved_); }
  QFont saved_ = QApplication::font();
};

class LargeText : public LargeFont, public EditorFixture {};

TEST_F(LargeText, MainWindowAndEveryDialogShowTheirWholeTexts) {
  const std::pair<const char *, QWidget *> windows[] = {
      {"main window", &form_},
      {"object properties", program_.windows.properties},
      {"global settings", program_.windows.settings},
      {"datafield values", program_.windows.datafieldValues},
      {"about", program_.windows.about},
      {"field properties", program_.windows.fieldProperties},
      {"fields wizard", program_.windows.fieldsWizard},
  };
  for (const auto &[name, window] : windows) {
    SCOPED_TRACE(name);
    EXPECT_EQ(CutOffTexts(window), std::vector<std::string>());
  }
}

}  // namespace
}  // namespace murel::test
