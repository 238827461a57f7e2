#pragma once
// What the desktop's own search (GNOME Shell's overview, KDE's KRunner) gets from the
// viewer: the entries found for the words typed there, by the viewer's search rules and in
// the order of its result list, each with a stable id, a title, a description and an
// icon. No bus and no widget here; the providers in this folder put it on the session bus.
#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/pictures/picture_files.h"

namespace murel {
class LineList;
}

namespace murel::platform {
class FileLookup;
}

namespace murel::viewer {

class SearchEngine;
struct ViewerConfig;

// The data the answers come from, as the viewer has it at the moment of the question. The
// pointers stay valid while `hold` is held (answers are worked out on a thread of their
// own, while the viewer may move on to newer data); a source without a hold keeps them
// for as long as the service it feeds.
struct DesktopSearchData {
  std::shared_ptr<const void> hold;  // keeps a shared data set alive
  const SearchEngine *engine = nullptr;
  const ViewerConfig *config = nullptr;
  platform::PictureSettings pictures;
  int sortEntry = -1;  // column table entry the result list is sorted by; -1: line order
};

// What the viewer gives the providers: its current data (so the answers follow a reload)
// and the two ways the desktop hands a question over to its window.
class DesktopSearchSource {
 public:
  virtual ~DesktopSearchSource() = default;
  // The data of now; nothing while the viewer is still loading it.
  virtual std::optional<DesktopSearchData> Current() = 0;
  // Shows the viewer with `text` in the search box, searched.
  virtual void ShowSearch(const QString &text) = 0;
  // The same, then selects `record` in the result list and opens its card.
  virtual void OpenEntry(const QString &text, uint32_t record) = 0;
};

// One found entry as the desktop shows it.
struct DesktopResult {
  QString id;
  QString title;        // the values of the first two visible columns
  QString description;  // the values of the other visible columns, joined by " · "
  QImage icon;          // the entry's photo, scaled; null where the card shows none
};

// The most results a desktop search shows: a desktop list is for picking one person, the
// viewer's window for browsing.
inline constexpr size_t kMaxDesktopResults = 20;
// The icons' edge in pixels.
inline constexpr int kDesktopIconSize = 64;

// The search-box text of the desktop's terms: the terms joined by single blanks (the
// desktop splits at any white space, so no empty word arises). Empty when a term holds a
// character the data's code page cannot hold: no entry could contain it.
std::optional<std::string> DesktopSearchText(const QStringList &terms);
// The terms of a whole query text, split at white space (KRunner sends the text typed).
QStringList DesktopTerms(const QString &query);

// A search-box text that finds an entry by its title: the title's words, less those with
// a capital Æ, Ø or Å (the search box turns those into small letters, which never match
// the capital in the line).
QString TitleSearchText(const QString &title);

// The records the viewer's search finds for `terms` with every filter empty, in the order
// of its result list, at most `max` of them.
std::vector<uint32_t> FindDesktopEntries(const DesktopSearchData &data, const QStringList &terms,
                                         size_t max = kMaxDesktopResults);

// A result id: the record number and a check of the line's text, so that an id handed out
// before a reload never names another person after it.
QString DesktopResultId(uint32_t record, std::string_view line);
// The record an id names in `lines`: its own record when that line is unchanged, else
// (with searchMoved) the first line of the same text, wherever a reload put it.
std::optional<uint32_t> ResolveDesktopResultId(const QString &id, const LineList &lines,
                                               bool searchMoved);

// Title, description and icon of records, as the desktop shows them. The photo is the
// picture of the card's first image that shows the entry's own picture, found and decoded
// with the lookup and cache given (those of the thread that describes).
class DesktopDescriber {
 public:
  DesktopDescriber(const DesktopSearchData &data, platform::FileLookup &lookup,
                   platform::PictureCache &pictures);
  DesktopResult Describe(uint32_t record) const;

 private:
  const DesktopSearchData &data_;
  platform::FileLookup &lookup_;
  platform::PictureCache &pictures_;
  std::optional<FieldDef> photo_;
};

}  // namespace murel::viewer
