#pragma once
// The bounds every reader of layout records keeps, the same in both programs: how deep
// objects may nest and how many a layout may build. A layout past them would exhaust the
// stack, the memory or the patience of whoever opens it, and no card a person designs
// comes near them.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "formats/error.h"

namespace murel {

// Objects lying directly on the card are at depth 1; deeper records are left out.
inline constexpr int kMaxLayoutDepth = 100;
// A layout that would build more objects than this is refused as a whole.
inline constexpr size_t kMaxLayoutObjects = 50000;

// The message naming the records left out for their depth (the first ten names and how
// many more); empty when there are none. The Text form stays translatable; the Message
// form is its English text.
Message TooDeepText(int maxDepth, const std::vector<std::string_view> &names);
std::string TooDeepMessage(int maxDepth, const std::vector<std::string_view> &names);

// The message of a layout refused for building more than kMaxLayoutObjects objects.
Message TooManyObjectsText();
std::string TooManyObjectsMessage();

}  // namespace murel
