#pragma once
// Building a detail card from the layout records.
#include <memory>

#include "viewer/card/card_window.h"

namespace murel::viewer {

// Builds the card for currentRecord from env's layout list, filled but not shown. The
// attribute entries of every built object are overwritten. Throws murel::Error with the
// message of the first error (an invalid number, PageIndex or object id, a tab outside a
// tab group).
std::unique_ptr<CardWindow> BuildCard(QWidget *owner, const CardEnvironment &env,
                                      int32_t currentRecord);

}  // namespace murel::viewer
