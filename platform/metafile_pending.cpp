// Stand-in for the metafile player until it is built: every metafile is refused.
#include "formats/error.h"
#include "platform/metafile.h"

namespace murel::platform {

QImage LoadMetafile(const QString &) { throw Error("Metafile is not valid"); }

}  // namespace murel::platform
