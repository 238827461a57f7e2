#pragma once
// Whether a picture named in the layout will be found where the viewer looks for it, so
// the editor can say so while the name is typed. Widget-free.
#include <QString>
#include <optional>
#include <string_view>

namespace murel::editor {

// The note for a default picture that no file answers, or nothing when one does (or no
// name is given). Looked up as the viewer does: a network path through the mount of its
// share, a relative name in the picture folder (pictureDirSetting as the settings hold
// it), then beside the configuration file; letter case ignored.
std::optional<QString> MissingPictureNote(std::string_view name,
                                          std::string_view pictureDirSetting,
                                          const QString &configFile);

}  // namespace murel::editor
