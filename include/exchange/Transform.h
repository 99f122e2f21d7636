// Similarity transforms of held entities: moves, rotations, uniform scalings,
// mirrors and their compositions, applied to one record or to every entity
// of a TJGdata.
//
//   const auto t = jwwgaibu::Similarity::Rotation(90, cx, cy)
//                      .Then(jwwgaibu::Similarity::Translation(10, 0));
//   jwwgaibu::Transform(t, jg);   // every held entity, each once
//   jg.S_Init();
//   jg.S_EntAllp(jwwgaibu::Overrides{});
//
// or, writing transformed copies and keeping the held entities as they are:
//
//   jg.S_Init();
//   jwwgaibu::Reemit(jg, {.epilogue = false});     // the originals
//   jwwgaibu::Reemit(jg, t, {.prologue = false});  // and their copies: one answer
//
// Angles are degrees counter-clockwise from the x axis. How each record
// changes (the same rule whichever way it is reached):
//
//   line, point, block, corner solids  every point mapped; a polyline's
//                                      CrvNo kept
//   circle        centre mapped, radius times the factor
//   arc           centre mapped, radius times the factor, flatness `he`
//                 kept. Its start and end angles are measured on the
//                 ellipse's own axes, from its tilt `ka`, as the stand-in
//                 host draws them:
//                 - elliptic (he other than 1): the tilt is turned; the
//                   angles stay, and a mirror negates and exchanges them;
//                 - circular (he 1): the tilt stays (a mirror negates it) and
//                   the angles are turned as directions, a mirror exchanging
//                   start and end. The same arc, numbered so that an arc of
//                   tilt 0 keeps tilt 0 and reads the same to a host that
//                   measures its angles from the x axis.
//   round solids  as arcs, with `da` the sweep from `sa`: kept, and the new
//                 start is where the old end went under a mirror; inner
//                 radius `ri` times the factor
//   text          base point (x1, y1) mapped; direction (x2, y2) turned, and
//                 reflected by a mirror, its length kept; width, height and
//                 spacing times the factor. The host never mirrors glyphs,
//                 so a mirrored text reads normally from its mirrored base
//                 point along its reflected direction. A scaling (factor
//                 other than 1) turns a text kind 1 to 10 into explicit
//                 sizes (cn 0), so that its scaled sizes are the ones drawn.
//   mark          position mapped, angle turned (reflected by a mirror),
//                 size factor kept: marks have a size on paper
//   dimension     its line and its text as above; a text that is the line's
//                 length (as S_Dim writes it, or to the decimals the text
//                 shows) becomes the new length in the same form
//
// Attributes and colours are never touched. Angles are not brought into
// any range: a rotation adds its angle, a mirror about an axis at angle a
// takes angle t to 2a - t.
#pragma once

#include "exchange/Diagnostics.h"
#include "exchange/JwwGaibu.h"

namespace jwwgaibu {

// p -> factor * Q * p + (tx, ty), Q a rotation, or a rotation after the
// reflection in the x axis when Mirrors(). The default is the identity.
class Similarity {
 public:
  Similarity() = default;

  static Similarity Translation(double dx, double dy);
  // Counter-clockwise by `degrees` about (cx, cy). Multiples of 90 turn
  // exactly.
  static Similarity Rotation(double degrees, double cx = 0.0, double cy = 0.0);
  // By `factor` about (cx, cy); a negative factor is a rotation by 180 too.
  // A factor of 0 is no similarity: the identity instead.
  static Similarity Scaling(double factor, double cx = 0.0, double cy = 0.0);
  // In the line through (x1, y1) and (x2, y2); the identity when the two
  // points coincide.
  static Similarity Mirror(double x1, double y1, double x2, double y2);

  // This transform first, then `next`.
  Similarity Then(const Similarity& next) const;
  Similarity Inverse() const;

  double Factor() const { return factor_; }
  // The rotation, as the parts were given (a rotation by 270 and one by -90
  // differ here, not in Point); with Mirrors() the one applied after the
  // reflection in the x axis, in (-180, 180] for a mirror alone.
  double Degrees() const { return degrees_; }
  bool Mirrors() const { return mirrors_; }

  void Point(double& x, double& y) const;
  // A direction: turned and reflected, neither scaled nor moved.
  void Direction(double& x, double& y) const;
  // The angle of a direction.
  double Angle(double degrees) const;

 private:
  double factor_ = 1.0;
  double degrees_ = 0.0;
  bool mirrors_ = false;
  // Q row by row, and the translation.
  double q00_ = 1.0, q01_ = 0.0, q10_ = 0.0, q11_ = 1.0;
  double tx_ = 0.0, ty_ = 0.0;
};

// One record, by the rules above. Kinds 12 and 13 share TJwwEntSldC, kinds
// 14 and 15 TJwwEntSldD, and have the same rule.
void Transform(const Similarity& t, TJwwEntLine& r);
void Transform(const Similarity& t, TJwwEntCircle& r);
void Transform(const Similarity& t, TJwwEntArc& r);
void Transform(const Similarity& t, TJwwEntText& r);
void Transform(const Similarity& t, TJwwEntPnt& r);
void Transform(const Similarity& t, TJwwEntMark& r);
void Transform(const Similarity& t, TJwwEntDim& r);
void Transform(const Similarity& t, TJwwEntBlk& r);
void Transform(const Similarity& t, TJwwEntSld2& r);
void Transform(const Similarity& t, TJwwEntSld3& r);
void Transform(const Similarity& t, TJwwEntSld4& r);
void Transform(const Similarity& t, TJwwEntSldC& r);
void Transform(const Similarity& t, TJwwEntSldD& r);

// The entity that an Order() entry names; false, and nothing changed, for an
// entry outside the arrays.
bool Transform(const Similarity& t, TJGdata& d, const TJwwEntNo& e);

// Every held entity of every kind, read or appended, each once (up to its
// kind's count). Indicated points, the pending dimension line and the output
// buffer are left alone.
void Transform(const Similarity& t, TJGdata& d);

// How Reemit writes: the overrides of S_EntAll, polylines kept as S_EntAllp
// keeps them or not, and whether the answer's first and last lines come with
// it. An answer holds one prologue ("bz" when the file held it) and one
// epilogue (back to CurLGrp and CurLay), so a tool that writes the held
// entities more than once leaves the epilogue out of all but the last write
// and the prologue out of all but the first.
struct Reemission {
  Overrides overrides{};
  bool polylines = true;  // S_EntAllp's way; false: S_EntAll's
  bool prologue = true;
  bool epilogue = true;
};

// Writes every held entity as S_EntAllp (or S_EntAll) does, and tells what
// it left out. Call S_Init first, once per answer.
ReemissionReport Reemit(TJGdata& d, const Reemission& how = {});
// The same with every entity mapped by `t` as Transform maps it; the held
// entities stay as they are. Originals and copies in one answer:
// Reemit(d, {.epilogue = false}) then Reemit(d, t, {.prologue = false}).
ReemissionReport Reemit(TJGdata& d, const Similarity& t, const Reemission& how = {});

}  // namespace jwwgaibu
