// The caption rule of fixed layouts: which label names which input control.
#include <gtest/gtest.h>

#include "platform/widgets/caption_rule.h"

namespace murel::test {
namespace {

using platform::PlacedObject;
using Kind = PlacedObject::Kind;

TEST(CaptionRule, NamesEachTargetByTheCaptionBesideItElseAboveIt) {
  // QRect takes x, y, width, height: navn spans x 10 to 49 and y 12 to 25, and the field starts at
  // x 60 on the same rows, so navn lies left of it on its line.
  const PlacedObject navn{Kind::Caption, QRect(10, 12, 40, 14)};
  const PlacedObject field{Kind::Target, QRect(60, 10, 100, 21)};  // beside navn
  const struct Case {
    const char *what;
    std::vector<PlacedObject> objects;  // the target asked about is always the last one
    // Index into objects of the caption found for the last target, or -1 when none qualifies.
    int caption;
  } cases[] = {
      {"beside, on the same line", {navn, field}, 0},
      {"above, over the field",
       {{Kind::Caption, QRect(60, 0, 40, 14)}, {Kind::Target, QRect(60, 16, 100, 21)}},
       0},
      {"above, a little left of it",
       {{Kind::Caption, QRect(54, 0, 40, 14)}, {Kind::Target, QRect(60, 16, 100, 21)}},
       0},
      {"beside wins over above",
       {{Kind::Caption, QRect(60, 0, 40, 14)},
        {Kind::Caption, QRect(10, 30, 40, 14)},
        {Kind::Target, QRect(60, 28, 100, 21)}},
       1},
      {"the nearer of two beside",
       {{Kind::Caption, QRect(0, 12, 20, 14)}, {Kind::Caption, QRect(25, 12, 30, 14)}, field},
       1},
      {"the lower of two above",
       {{Kind::Caption, QRect(60, 0, 40, 14)},
        {Kind::Caption, QRect(60, 20, 40, 14)},
        {Kind::Target, QRect(60, 36, 100, 21)}},
       1},
      {"not past another field on the line",
       {navn, field, {Kind::Target, QRect(170, 10, 100, 21)}},
       -1},
      {"not past another field below it",
       {{Kind::Caption, QRect(60, 0, 40, 14)},
        {Kind::Target, QRect(60, 16, 100, 21)},
        {Kind::Target, QRect(60, 40, 100, 21)}},
       -1},
      {"not too far above",
       {{Kind::Caption, QRect(60, 0, 40, 14)}, {Kind::Target, QRect(60, 50, 100, 21)}},
       -1},
      {"not above from far left",
       {{Kind::Caption, QRect(10, 0, 40, 14)}, {Kind::Target, QRect(60, 16, 100, 21)}},
       -1},
      {"not right of the field", {{Kind::Caption, QRect(170, 12, 40, 14)}, field}, -1},
      {"not a caption used beside the field above",
       {navn, field, {Kind::Target, QRect(10, 30, 100, 21)}},
       -1},
      {"an entry's text is no caption", {{Kind::Other, QRect(10, 12, 40, 14)}, field}, -1},
  };
  for (const Case &c : cases) {
    // CaptionsOf returns one entry per object, in input order, so the last entry belongs to the
    // target under test.
    const std::vector<int> captions = platform::CaptionsOf(c.objects);
    EXPECT_EQ(captions.back(), c.caption) << c.what;
    // The last object was checked above; every other object that is not a Target must get -1, so
    // captions and other objects are never given a caption.
    for (size_t i = 0; i + 1 < c.objects.size(); ++i)
      if (c.objects[i].kind != Kind::Target) {
        EXPECT_EQ(captions[i], -1) << c.what;
      }
  }
}

}  // namespace
}  // namespace murel::test
