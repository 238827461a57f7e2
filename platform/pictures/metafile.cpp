// Metafiles: tells EMF from WMF by the header and hands the bytes to the reader of the format.
#include "platform/pictures/metafile.h"

#include <QFile>
#include <cstring>

#include "platform/pictures/metafile_canvas.h"
#include "platform/pictures/metafile_emf.h"
#include "platform/pictures/metafile_wmf.h"

namespace murel::platform {

namespace {

constexpr std::uint32_t kEmfHeaderType = 1;
constexpr std::uint32_t kEmfSignature = 0x464D4520;  // " EMF"
constexpr std::size_t kEmfSignatureOffset = 40;

// An EMF starts with a header record whose type field is 1 and carries the signature at byte 40.
// Both fields are read as native-order 32-bit words, and input shorter than 44 bytes is never
// taken as EMF.
bool LooksLikeEmf(const QByteArray &bytes) {
  if (bytes.size() < static_cast<qsizetype>(kEmfSignatureOffset + 4)) return false;
  std::uint32_t type;
  std::uint32_t signature;
  std::memcpy(&type, bytes.constData(), 4);
  std::memcpy(&signature, bytes.constData() + kEmfSignatureOffset, 4);
  return type == kEmfHeaderType && signature == kEmfSignature;
}

}  // namespace

// Anything that fails the EMF check, including empty or short input, goes to the WMF reader.
QImage PlayMetafile(const QByteArray &bytes) {
  const auto size = static_cast<std::size_t>(bytes.size());
  if (LooksLikeEmf(bytes)) return metafile::PlayEmf(bytes.constData(), size);
  return metafile::PlayWmf(bytes.constData(), size);
}

QImage LoadMetafile(const QString &path) {
  QFile file(path);
  // A file that cannot be opened throws the same error as bytes that are not a valid metafile.
  if (!file.open(QIODevice::ReadOnly)) metafile::ThrowInvalid();
  return PlayMetafile(file.readAll());
}

}  // namespace murel::platform
