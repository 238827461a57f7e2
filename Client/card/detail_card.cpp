/*
 * Opens a card for the given record: it returns false without building anything when the layout or
 * the attribute table is missing or empty, builds the card, and shows any Error from the build as
 * a message. When the build succeeds it attaches the host, runs the card's exec() and returns
 * true.
 */
#include "Client/card/detail_card.h"

#include "Client/card/card_window.h"
#include "formats/error.h"
#include "platform/dialogs.h"
#include "platform/qt_text.h"

namespace murel::client {

bool ShowCard(QWidget *owner, CardHost &host, const CardEnvironment &env,
              int32_t currentRecord) {
  // Without a head record there is no card to build.
  if (!env.layout || env.layout->empty() || !env.attributes || env.attributes->empty())
    return false;
  std::unique_ptr<CardWindow> card;
  try {
    card = BuildCard(owner, env, currentRecord);
  } catch (const Error &error) {
    const QString message = platform::ToQString(error.what());
    // The environment's own dialogs are used when it has them, otherwise a local Qt dialog object;
    // either way the caller only sees false.
    if (env.dialogs) {
      env.dialogs->ShowMessage(owner, message);
    } else {
      platform::QtDialogs dialogs;
      dialogs.ShowMessage(owner, message);
    }
    return false;
  }
  card->SetHost(&host);
  card->exec();
  return true;
}

}  // namespace murel::client
