#pragma once
// Printing the open detail card: Ctrl+P prints it, Ctrl+Shift+S saves it as a PDF file.
// The card's controls are read into a card sheet (card_sheet.h) at that moment, with the
// pictures loaded again from their files at their full resolution.
#include <QObject>
#include <functional>

#include "viewer/print/card_sheet.h"

class QAction;
class QPrinter;

namespace murel::viewer {

class CardWindow;

// The sheet of the card as it shows now: every control, every tab with its caption.
CardSheet ReadCardSheet(const CardWindow &card);

class CardPrinting : public QObject {
  Q_OBJECT
 public:
  // Adds the two keys to the card.
  explicit CardPrinting(CardWindow &card);

  // The printer dialog: true when the user chose to print. Tests replace it.
  std::function<bool(QPrinter &printer)> askPrinter;

  void Print();
  void SaveAsPdf();

  QAction *PrintCard1 = nullptr;
  QAction *SaveCardPdf1 = nullptr;

 private:
  CardWindow &card_;
};

}  // namespace murel::viewer
