// Appending entities by program, and the attributes they take.
#include "capi/Handle.h"

using capi::Call;
using capi::Run;
using capi::RunText;
using D = TJGdata;

extern "C" {

// Forwards C calls to the TJGdata held in the handle, mostly through capi::Run, which turns a null
// handle or an exception into a status. Calls that take text go through RunText instead, so the
// UTF-8 is checked and converted to UTF-16 before the model's method runs. Numbers are handed on
// as given, with no range check here, so JWWGAIBU_OK means that the method returned without
// throwing. A call on a live handle first clears its message and the strings it handed out, so
// callers must copy those before appending anything.
jwwgaibu_status jwwgaibu_a_lgrp(jwwgaibu_model* m, int32_t lgrp) {
  return Run(m, [=](D& d) { d.A_LGrp(lgrp); });
}
jwwgaibu_status jwwgaibu_a_lay(jwwgaibu_model* m, int32_t lay) {
  return Run(m, [=](D& d) { d.A_Lay(lay); });
}
jwwgaibu_status jwwgaibu_a_col(jwwgaibu_model* m, int32_t col, int32_t mode) {
  return Run(m, [=](D& d) { d.A_Col(col, mode); });
}
jwwgaibu_status jwwgaibu_a_ltp(jwwgaibu_model* m, int32_t ltp, int32_t mode) {
  return Run(m, [=](D& d) { d.A_Ltp(ltp, mode); });
}
jwwgaibu_status jwwgaibu_a_wid(jwwgaibu_model* m, int32_t wid) {
  return Run(m, [=](D& d) { d.A_Wid(wid); });
}
jwwgaibu_status jwwgaibu_a_mjs(jwwgaibu_model* m, int32_t mjs, double mw, double mh, double md,
                               int32_t col, int32_t mode) {
  return Run(m, [=](D& d) { d.A_Mjs(mjs, mw, mh, md, col, mode); });
}
jwwgaibu_status jwwgaibu_a_mbs(jwwgaibu_model* m, int32_t mbs) {
  return Run(m, [=](D& d) { d.A_Mbs(mbs); });
}
// A null font gives JWWGAIBU_ERR_NULL and an ill-formed one JWWGAIBU_ERR_UTF8, both before A_Font
// runs. An empty string is well-formed and is passed on as empty text.
jwwgaibu_status jwwgaibu_a_font(jwwgaibu_model* m, const char* font) {
  return RunText(m, font, "jwwgaibu_a_font", [](D& d, const std::u16string& t) { d.A_Font(t); });
}
jwwgaibu_status jwwgaibu_a_pcol(jwwgaibu_model* m, int32_t col, int32_t mode) {
  return Run(m, [=](D& d) { d.A_PCol(col, mode); });
}
// Takes the colour as one integer, where jwwgaibu_a_scol_rgb takes three components.
jwwgaibu_status jwwgaibu_a_scol(jwwgaibu_model* m, int32_t rgb) {
  return Run(m, [=](D& d) { d.A_SCol(rgb); });
}
jwwgaibu_status jwwgaibu_a_scol_rgb(jwwgaibu_model* m, int32_t r, int32_t g, int32_t b) {
  return Run(m, [=](D& d) { d.A_SColRGB(r, g, b); });
}
jwwgaibu_status jwwgaibu_a_attr(jwwgaibu_model* m, int32_t flags) {
  return Run(m, [=](D& d) { d.A_Attr(flags); });
}
jwwgaibu_status jwwgaibu_a_rgb_get(jwwgaibu_model* m, int32_t* colour, int32_t* solid) {
  return Call(m, [&](jwwgaibu_model& h) -> jwwgaibu_status {
    // Either pointer may be null and its value is then skipped, so a caller can ask for one colour
    // alone; with both null the call still succeeds.
    if (colour != nullptr) *colour = h.d.aCol;
    if (solid != nullptr) *solid = h.d.aSCol;
    return JWWGAIBU_OK;
  });
}

jwwgaibu_status jwwgaibu_a_line(jwwgaibu_model* m, double x1, double y1, double x2, double y2) {
  return Run(m, [=](D& d) { d.A_Line(x1, y1, x2, y2); });
}
jwwgaibu_status jwwgaibu_a_ten(jwwgaibu_model* m, double x, double y) {
  return Run(m, [=](D& d) { d.A_Ten(x, y); });
}
jwwgaibu_status jwwgaibu_a_mark(jwwgaibu_model* m, double x, double y, double bai, double ang,
                                int32_t cod) {
  return Run(m, [=](D& d) { d.A_Mark(x, y, bai, ang, cod); });
}
jwwgaibu_status jwwgaibu_a_circle(jwwgaibu_model* m, double x, double y, double r) {
  return Run(m, [=](D& d) { d.A_Circle(x, y, r); });
}
jwwgaibu_status jwwgaibu_a_arc(jwwgaibu_model* m, double x, double y, double r, double sa,
                               double ea, double h, double ka) {
  return Run(m, [=](D& d) { d.A_Arc(x, y, r, sa, ea, h, ka); });
}
jwwgaibu_status jwwgaibu_a_text(jwwgaibu_model* m, int32_t no, double x1, double y1, double x2,
                                double y2, const char* text) {
  // The name given here begins any error message. For the bytes 41 FF, Utf8Fault passes the 41 and
  // stops at offset 1, so the message reports byte 1 and A_Text is not called.
  return RunText(m, text, "jwwgaibu_a_text",
                 [=](D& d, const std::u16string& t) { d.A_Text(no, x1, y1, x2, y2, t); });
}
jwwgaibu_status jwwgaibu_a_dim(jwwgaibu_model* m, double lx1, double ly1, double lx2, double ly2,
                               double tx1, double ty1, double tx2, double ty2, const char* text) {
  return RunText(m, text, "jwwgaibu_a_dim", [=](D& d, const std::u16string& t) {
    // All eight coordinates are doubles, so a swapped pair would still compile; keep the order of
    // the l points, then the t points, then the text.
    d.A_Dim(lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2, t);
  });
}
jwwgaibu_status jwwgaibu_a_solid2(jwwgaibu_model* m, double x1, double y1, double x2, double y2) {
  return Run(m, [=](D& d) { d.A_Solid2(x1, y1, x2, y2); });
}
jwwgaibu_status jwwgaibu_a_solid3(jwwgaibu_model* m, double x1, double y1, double x2, double y2,
                                  double x3, double y3) {
  return Run(m, [=](D& d) { d.A_Solid3(x1, y1, x2, y2, x3, y3); });
}
jwwgaibu_status jwwgaibu_a_solid4(jwwgaibu_model* m, double x1, double y1, double x2, double y2,
                                  double x3, double y3, double x4, double y4) {
  return Run(m, [=](D& d) { d.A_Solid4(x1, y1, x2, y2, x3, y3, x4, y4); });
}
// The last argument is an integer cod here and in jwwgaibu_a_solid_d, but a double ri in
// jwwgaibu_a_solid_o and jwwgaibu_a_solid_g. C converts silently between the two, so a mixed-up
// call would not be refused by the compiler.
jwwgaibu_status jwwgaibu_a_solid_c(jwwgaibu_model* m, double x, double y, double r, double h,
                                   double ka, double sa, double da, int32_t cod) {
  return Run(m, [=](D& d) { d.A_SolidC(x, y, r, h, ka, sa, da, cod); });
}
jwwgaibu_status jwwgaibu_a_solid_d(jwwgaibu_model* m, double x, double y, double r, double h,
                                   double ka, double sa, double da, int32_t cod) {
  return Run(m, [=](D& d) { d.A_SolidD(x, y, r, h, ka, sa, da, cod); });
}
jwwgaibu_status jwwgaibu_a_solid_o(jwwgaibu_model* m, double x, double y, double r, double h,
                                   double ka, double sa, double da, double ri) {
  return Run(m, [=](D& d) { d.A_SolidO(x, y, r, h, ka, sa, da, ri); });
}
jwwgaibu_status jwwgaibu_a_solid_g(jwwgaibu_model* m, double x, double y, double r, double h,
                                   double ka, double sa, double da, double ri) {
  return Run(m, [=](D& d) { d.A_SolidG(x, y, r, h, ka, sa, da, ri); });
}

}  // extern "C"
