#pragma once
// The reader of WMF metafiles, played onto a Canvas.
#include <QImage>
#include <cstddef>

namespace murel::platform::metafile {

// Plays the WMF bytes into an image of the metafile's size; throws
// murel::Error("Metafile is not valid").
QImage PlayWmf(const char *data, std::size_t size);

}  // namespace murel::platform::metafile
