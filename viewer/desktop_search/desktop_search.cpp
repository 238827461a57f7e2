// The desktop's search on the viewer's data: the same search and order as the result list,
// ids that survive a reload, and the texts and photo of each entry.
#include "viewer/desktop_search/desktop_search.h"

#include <QRegularExpression>
#include <algorithm>

#include "formats/display_text.h"
#include "formats/layout_index.h"
#include "platform/qt_text.h"
#include "viewer/card/card_walk.h"
#include "viewer/search/search_engine.h"
#include "viewer/startup/viewer_config.h"

namespace murel::viewer {

namespace {

// FNV-1a over the line's bytes: cheap, and 64 bits make two different lines with the same
// check unlikely enough among millions.
uint64_t LineCheck(std::string_view line) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : line) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// The card's first image (in build order) that shows a picture named by the entry's
// fields. A layout the card could not be built from has none.
std::optional<FieldDef> FindPhotoImage(const std::vector<std::string> &layout) {
  if (layout.empty()) return std::nullopt;
  try {
    const LayoutIndex index(layout);
    for (const CardStep &step : WalkCard(layout, index).steps) {
      if (step.kind != ObjectKind::Image || step.insideItself) continue;
      const ObjectRecord record(layout[step.record]);
      if (!record.DataField()) continue;
      FieldDef image;
      image.Value = std::string(record.Value());
      image.DataField = true;
      return image;
    }
  } catch (const Error &) {
    // A layout too large to build shows no card, and so no photo either.
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> DesktopSearchText(const QStringList &terms) {
  const QString text = terms.join(QLatin1Char(' '));
  if (platform::FirstUnencodable(text)) return std::nullopt;
  return platform::FromQString(text);
}

QStringList DesktopTerms(const QString &query) {
  static const QRegularExpression space(QStringLiteral("\\s+"));
  return query.split(space, Qt::SkipEmptyParts);
}

QString TitleSearchText(const QString &title) {
  static const QRegularExpression danishCapital(QStringLiteral("[ÆØÅ]"));
  QStringList words = DesktopTerms(title);
  words.removeIf([](const QString &word) { return word.contains(danishCapital); });
  return words.join(QLatin1Char(' '));
}

std::vector<uint32_t> FindDesktopEntries(const DesktopSearchData &data, const QStringList &terms,
                                         size_t max) {
  if (!data.engine) return {};
  const std::optional<std::string> text = DesktopSearchText(terms);
  // No words: the viewer's search would not run at all, and the desktop lists nothing.
  if (!text || text->empty()) return {};
  // The rows the window shows first, by its own search and sort; with the sort column's
  // order kept (the viewer prepares it), a word most entries hold is answered after
  // testing a few of them.
  return data.engine->SearchFirst(*text, {}, data.sortEntry, max).value_or(std::vector<uint32_t>{});
}

QString DesktopResultId(uint32_t record, std::string_view line) {
  return QStringLiteral("%1-%2").arg(record).arg(LineCheck(line), 16, 16, QLatin1Char('0'));
}

std::optional<uint32_t> ResolveDesktopResultId(const QString &id, const LineList &lines,
                                               bool searchMoved) {
  static const QRegularExpression form(QStringLiteral("^([0-9]{1,10})-([0-9a-f]{16})$"));
  const QRegularExpressionMatch match = form.match(id);
  if (!match.hasMatch()) return std::nullopt;
  bool ok = false;
  const qulonglong record = match.captured(1).toULongLong(&ok);
  const uint64_t check = match.captured(2).toULongLong(nullptr, 16);
  if (ok && record < lines.size() && LineCheck(lines[size_t(record)]) == check)
    return uint32_t(record);
  if (!searchMoved) return std::nullopt;
  for (size_t i = 0; i < lines.size(); ++i)
    if (LineCheck(lines[i]) == check) return uint32_t(i);
  return std::nullopt;
}

DesktopDescriber::DesktopDescriber(const DesktopSearchData &data, platform::FileLookup &lookup,
                                   platform::PictureCache &pictures)
    : data_(data), lookup_(lookup), pictures_(pictures), photo_(FindPhotoImage(data.config->layout)) {}

DesktopResult DesktopDescriber::Describe(uint32_t record) const {
  const std::string_view line = data_.engine->Lines()[record];
  DesktopResult result;
  result.id = DesktopResultId(record, line);

  std::vector<std::string_view> cells;
  data_.engine->RowCells(record, data_.config->visibleEntries, cells);
  QStringList title;
  QStringList description;
  for (size_t i = 0; i < cells.size(); ++i) {
    // An empty value would only leave a gap between separators.
    if (cells[i].empty()) continue;
    (i < 2 ? title : description).append(platform::ToQString(cells[i]));
  }
  result.title = title.join(QLatin1Char(' '));
  result.description = description.join(QStringLiteral(" · "));

  if (photo_ && data_.pictures.pictureDirExists) {
    const std::string name =
        DisplayText(photo_->Value, true, line, data_.engine->Separator());
    // Only the entry's own picture in the picture folder counts; the card's fallback
    // pictures would show the same face for everyone.
    FieldDef own = *photo_;
    own.Value.clear();
    const QString file = platform::ResolvePictureFile(own, name, data_.pictures, lookup_);
    QString dir = data_.pictures.pictureDir;
    dir.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!name.empty() && file.startsWith(dir)) {
      QImage picture;
      try {
        picture = platform::LoadPicture(file, lookup_, pictures_);
      } catch (const Error &) {
        // A damaged photo: the entry shows the program's icon, as one without a photo.
      }
      if (!picture.isNull())
        result.icon = picture.scaled(kDesktopIconSize, kDesktopIconSize, Qt::KeepAspectRatio,
                                     Qt::SmoothTransformation);
    }
  }
  return result;
}

}  // namespace murel::viewer
