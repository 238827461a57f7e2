#pragma once
// What a screen reader finds on a detail card. Every field is named by its caption: the
// caption label of its container that stands just left of it on its line, else the one
// just above it, else the caption of the column that shows its first field; every picture
// by its display text, else its caption, else "Picture"; group boxes and tabs by their
// captions. The objects are read in the card's tab order, and a field whose value does not
// fit its width shows the whole value as its tooltip.
namespace murel::viewer {

class CardWindow;

// Installs the accessible interfaces of cards' containers and pictures (once per
// program). Before a card's controls are made: Qt keeps the first interface it makes for
// a control, and a control announces its first text as it is built.
void InstallCardAccessibility();

// Names the objects of a card just built; the caption label of a field becomes its buddy
// (so the label's access key reaches it, and a screen reader relates them). Then
// describes the content, as below.
void DescribeCard(CardWindow &card);

// Describes what depends on the entry shown: the names of pictures, group boxes and
// tabs, and the tooltips of fields too narrow for their values. Run after every refresh.
void DescribeCardContent(CardWindow &card);

}  // namespace murel::viewer
