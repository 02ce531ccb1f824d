/*
 * Builds suit outlines as vector paths and tells red suits from black. suitShape picks a
 * unit-square outline by name, unifies it and only then maps it onto the caller's box, so the
 * curves hold no sizes of their own. Y grows downward, and each outline mirrors about x = 0.5, so
 * a control point moved on one side needs its twin moved too.
 */
#include "SuitShapes.h"

namespace vomp::makeassets {

namespace {
// Each shape is drawn in the unit square and mapped onto the box afterwards.
Path heart() {
  Path p;
  p.moveTo(0.5f, 0.98f)
      .cubicTo(0.36f, 0.82f, 0.0f, 0.62f, 0.0f, 0.31f)
      .cubicTo(0.0f, 0.12f, 0.14f, 0.0f, 0.28f, 0.0f)
      .cubicTo(0.40f, 0.0f, 0.47f, 0.08f, 0.5f, 0.17f)
      .cubicTo(0.53f, 0.08f, 0.60f, 0.0f, 0.72f, 0.0f)
      .cubicTo(0.86f, 0.0f, 1.0f, 0.12f, 1.0f, 0.31f)
      .cubicTo(1.0f, 0.62f, 0.64f, 0.82f, 0.5f, 0.98f)
      .close();
  return p;
}

Path diamond() {
  Path p;
  // Spans x from 0.1 to 0.9, so a diamond takes only 80% of the box width.
  p.moveTo(0.5f, 0.0f)
      .quadTo(0.64f, 0.27f, 0.9f, 0.5f)
      .quadTo(0.64f, 0.73f, 0.5f, 1.0f)
      .quadTo(0.36f, 0.73f, 0.1f, 0.5f)
      .quadTo(0.36f, 0.27f, 0.5f, 0.0f)
      .close();
  return p;
}

Path spade() {
  Path p;
  p.moveTo(0.5f, 0.0f)
      .cubicTo(0.64f, 0.18f, 1.0f, 0.34f, 1.0f, 0.57f)
      .cubicTo(1.0f, 0.73f, 0.88f, 0.82f, 0.74f, 0.82f)
      .cubicTo(0.64f, 0.82f, 0.57f, 0.77f, 0.53f, 0.70f)
      .quadTo(0.55f, 0.90f, 0.68f, 1.0f)
      .lineTo(0.32f, 1.0f)
      .quadTo(0.45f, 0.90f, 0.47f, 0.70f)
      .cubicTo(0.43f, 0.77f, 0.36f, 0.82f, 0.26f, 0.82f)
      .cubicTo(0.12f, 0.82f, 0.0f, 0.73f, 0.0f, 0.57f)
      .cubicTo(0.0f, 0.34f, 0.36f, 0.18f, 0.5f, 0.0f)
      .close();
  return p;
}

Path club() {
  Path p;
  // The two lower circles stop 0.03 short of each other (0.485 and 0.515); the small middle circle
  // bridges that gap and covers the top of the stem.
  p.circle(0.5f, 0.25f, 0.235f).circle(0.25f, 0.58f, 0.235f).circle(0.75f, 0.58f, 0.235f);
  p.circle(0.5f, 0.52f, 0.13f);
  p.moveTo(0.46f, 0.55f)
      .quadTo(0.45f, 0.88f, 0.31f, 1.0f)
      .lineTo(0.69f, 1.0f)
      .quadTo(0.55f, 0.88f, 0.54f, 0.55f)
      .close();
  return p;
}
}  // namespace

bool isRedSuit(const std::string& suit) {
  // The match is exact and case-sensitive; an unknown name counts as not red.
  return suit == "hearts" || suit == "diamonds";
}

Path suitShape(const std::string& suit, float x, float y, float w, float h) {
  Path p;
  if (suit == "hearts")
    p = heart();
  else if (suit == "diamonds")
    p = diamond();
  else if (suit == "spades")
    p = spade();
  else if (suit == "clubs")
    p = club();
  else
    return p;
  p.unify();
  // With the box (-16, -24, 11, 12), the unit point (0.5, 0) lands at (-10.5, -24).
  return p.transformed(Affine::box(x, y, w, h));
}

}  // namespace vomp::makeassets
