// Opens the detail card of an entry: builds it, reports a build error, shows it modally.
#include "viewer/card/detail_card.h"

#include "viewer/card/card_builder.h"
#include "formats/error.h"
#include "platform/dialogs.h"
#include "platform/translations.h"

namespace murel::viewer {

void RequireSeams(const CardEnvironment &env) {
  if (!env.dialogs) qFatal("The detail card was given no dialog seam.");
  if (!env.urlOpener) qFatal("The detail card was given no link opener.");
}

bool ShowCard(QWidget *owner, CardHost &host, const CardEnvironment &env,
              int32_t currentRecord) {
  // Without a head record there is no card to build.
  if (!env.layout || env.layout->empty() || !env.attributes || env.attributes->empty())
    return false;
  RequireSeams(env);
  std::unique_ptr<CardWindow> card;
  try {
    card = BuildCard(owner, env, currentRecord);
  } catch (const Error &error) {
    env.dialogs->ShowMessage(owner, platform::TranslatedText(error.Text()));
    return false;
  }
  card->SetHost(&host);
  card->exec();
  return true;
}

}  // namespace murel::viewer
