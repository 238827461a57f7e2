#pragma once
// Layout records for tests, written token by token, so a test can put any text (a bad
// number, a missing token) in any place.
#include <initializer_list>
#include <string>
#include <string_view>

#include "formats/layout_records.h"

namespace murel::test {

// t1§t2§...§tk§§
inline std::string Record(std::initializer_list<std::string_view> tokens) {
  std::string record;
  for (std::string_view token : tokens) {
    record += token;
    record += kSectionSign;
  }
  record += kSectionSign;
  return record;
}

// Head record: width, height, next object id, caption Value, DataField, Frame.
inline std::string Head(std::string_view width, std::string_view height,
                        std::string_view nextId = "50", std::string_view value = "Card",
                        std::string_view dataField = "FALSE", std::string_view frame = "FALSE") {
  return Record({"DETAILVIEW", "SELF", width, height, nextId, value, dataField, frame, ""});
}

// Object record: name, parent, kind, top, left, width, height, Value, DataField, Frame,
// PageIndex, DefaultImageName.
inline std::string Object(std::string_view name, std::string_view parent, std::string_view kind,
                          std::string_view top, std::string_view left, std::string_view width,
                          std::string_view height, std::string_view value = "",
                          std::string_view dataField = "FALSE", std::string_view frame = "FALSE",
                          std::string_view pageIndex = "0", std::string_view defaultImage = "") {
  return Record({name, parent, kind, top, left, width, height, value, dataField, frame,
                 pageIndex, defaultImage});
}

// A record written with '|' in place of each section sign, for readability.
inline std::string Bars(std::string text) {
  for (char &c : text)
    if (c == '|') c = kSectionSign;
  return text;
}

}  // namespace murel::test
