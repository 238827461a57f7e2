// The notice about missing shares and the share login dialog.
#include "viewer/share_notice.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QVBoxLayout>
#include <chrono>
#include <future>

#include "platform/thread_handoff.h"

namespace murel::viewer {

QLabel *NewShareNotice(QWidget *parent) {
  auto *notice = new QLabel(parent);
  notice->setObjectName(QStringLiteral("ShareNotice"));
  notice->setTextFormat(Qt::PlainText);
  notice->setWordWrap(true);
  notice->setTextInteractionFlags(Qt::TextSelectableByMouse);
  notice->setMargin(6);
  notice->setAutoFillBackground(true);
  // The colours of a tooltip: a note that stands out from the list without alarming.
  QPalette palette = notice->palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::ToolTipBase));
  palette.setColor(QPalette::WindowText, palette.color(QPalette::ToolTipText));
  notice->setPalette(palette);
  notice->hide();
  return notice;
}

void ShowShareNotice(QLabel *notice, const QString &text) {
  notice->setText(text);
  notice->setVisible(!text.isEmpty());
}

std::optional<platform::ShareCredentials> AskShareLogin(QWidget *parent,
                                                        const platform::ShareAddress &share,
                                                        const QString &detail) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("ShareLogin"));
  dialog.setWindowTitle(QCoreApplication::translate("murel::viewer::ShareLogin", "Sign in to %1")
                            .arg(share.Universal()));
  auto *layout = new QVBoxLayout(&dialog);
  auto *intro =
      new QLabel(QCoreApplication::translate("murel::viewer::ShareLogin",
                                             "The server of %1 wants a user name and password.")
                     .arg(share.Universal()),
                 &dialog);
  intro->setWordWrap(true);
  layout->addWidget(intro);
  if (!detail.isEmpty()) {
    auto *said = new QLabel(detail, &dialog);
    said->setTextFormat(Qt::PlainText);
    said->setWordWrap(true);
    layout->addWidget(said);
  }
  auto *form = new QFormLayout;
  auto *user = new QLineEdit(&dialog);
  user->setObjectName(QStringLiteral("ShareUser"));
  auto *domain = new QLineEdit(&dialog);
  domain->setObjectName(QStringLiteral("ShareDomain"));
  auto *password = new QLineEdit(&dialog);
  password->setObjectName(QStringLiteral("SharePassword"));
  password->setEchoMode(QLineEdit::Password);
  form->addRow(QCoreApplication::translate("murel::viewer::ShareLogin", "&User:"), user);
  form->addRow(QCoreApplication::translate("murel::viewer::ShareLogin", "&Domain:"), domain);
  form->addRow(QCoreApplication::translate("murel::viewer::ShareLogin", "&Password:"), password);
  layout->addLayout(form);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return platform::ShareCredentials{user->text(), domain->text(), password->text()};
}

CredentialsPrompt LoginPromptFor(QWidget *window, std::shared_ptr<const std::atomic<bool>> cancel) {
  // The window outlives the start-up thread (it waits for the thread before it goes), so
  // the thread may post to it; a posted call the window never ran is dropped with it.
  return [window, cancel](const platform::ShareAddress &share,
                          const QString &detail) -> std::optional<platform::ShareCredentials> {
    if (cancel && cancel->load()) return std::nullopt;
    auto answer = std::make_shared<std::promise<std::optional<platform::ShareCredentials>>>();
    std::future<std::optional<platform::ShareCredentials>> future = answer->get_future();
    platform::PostTo(window, [window, answer, share, detail] {
      answer->set_value(AskShareLogin(window, share, detail));
    });
    // The window's thread may be waiting for this thread to end (the window closing): the
    // wait looks at the cancel flag rather than blocking for good.
    while (future.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready)
      if (cancel && cancel->load()) return std::nullopt;
    return future.get();
  };
}

}  // namespace murel::viewer
