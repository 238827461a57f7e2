// Composed section names of the configuration file.
#include "formats/config_keys.h"

#include "formats/text.h"

namespace murel::config_keys {

std::string FieldSection(long long n) { return std::string(kFieldSectionPrefix) + IntToStr(n); }

}  // namespace murel::config_keys
