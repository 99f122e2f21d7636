// The output buffer and every attribute and drawing command.
#include <algorithm>

#include "capi/Handle.h"

using capi::Call;
using capi::Run;
using capi::RunText;
using D = TJGdata;

// The C names of the named numbers are the C++ ones'.
constexpr int32_t N(int32_t v) {
  // Passing a C constant through an int32_t gives it a plain integer type before it is compared
  // with its C++ twin, and constexpr lets static_assert evaluate that.
  return v;
}
// A number changed on one side alone stops the build here, so the C and C++ values cannot drift
// apart.
static_assert(N(JWWGAIBU_HOST_NUMBER) == jwwgaibu::kHostNumber &&
              N(JWWGAIBU_LIST_POSITION) == jwwgaibu::kListPosition);
static_assert(N(JWWGAIBU_TEXT_CH) == jwwgaibu::kTextCh &&
              N(JWWGAIBU_TEXT_CS) == jwwgaibu::kTextCs && N(JWWGAIBU_TEXT_C2) == jwwgaibu::kTextC2);

extern "C" {

// The plain commands share this shape: Run receives the handle and a lambda, the lambda gets the
// TJGdata to work on, and the outcome comes back as the status. Nothing about the command itself
// is decided here.
jwwgaibu_status jwwgaibu_s_init(jwwgaibu_model* m) {
  return Run(m, [](D& d) { d.S_Init(); });
}
jwwgaibu_status jwwgaibu_stop(jwwgaibu_model* m) {
  return Run(m, [](D& d) { d.StopJwwGaibu(); });
}
jwwgaibu_status jwwgaibu_send_mem(jwwgaibu_model* m, const char* line) {
  // The lambda gets the text as UTF-16 in `t` and not the caller's char pointer. The literal
  // repeats the function's name, so a rename has to change both.
  return RunText(m, line, "jwwgaibu_send_mem", [](D& d, const std::u16string& t) { d.SendMem(t); });
}

jwwgaibu_status jwwgaibu_sent_count(jwwgaibu_model* m, int32_t* out) {
  // The count is t_MemN as it stands, whereas jwwgaibu_sent_get also limits itself to the lines
  // t_Mem holds.
  return Call(m, [&](jwwgaibu_model& h) -> jwwgaibu_status {
    if (auto st = capi::NeedPointer(h, out, "jwwgaibu_sent_count", "out")) return st;
    *out = h.d.t_MemN;
    return JWWGAIBU_OK;
  });
}

jwwgaibu_status jwwgaibu_sent_get(jwwgaibu_model* m, int32_t index, const char** out) {
  return Call(m, [&](jwwgaibu_model& h) -> jwwgaibu_status {
    if (auto st = capi::NeedPointer(h, out, "jwwgaibu_sent_get", "out")) return st;
    // The smaller of the counter and the stored size is the limit: with t_MemN at 5 and three
    // stored lines, n is 3 and indexes 0 to 2 pass. Signed arithmetic matters for an empty buffer,
    // where n - 1 has to be -1 and not a huge unsigned number.
    const long long n = std::min<long long>(h.d.t_MemN, static_cast<long long>(h.d.t_Mem.size()));
    // Both bounds are inclusive, and the check has to precede the cast below, which would turn a
    // negative index into a very large one.
    if (auto st = capi::NeedIndex(h, "jwwgaibu_sent_get", "line", index, 0, n - 1)) return st;
    *out = h.Hand(h.d.t_Mem[static_cast<std::size_t>(index)]);
    return JWWGAIBU_OK;
  });
}

// Attributes.
jwwgaibu_status jwwgaibu_s_comment(jwwgaibu_model* m, const char* text) {
  return RunText(m, text, "jwwgaibu_s_comment",
                 [](D& d, const std::u16string& t) { d.S_Comment(t); });
}
jwwgaibu_status jwwgaibu_s_area(jwwgaibu_model* m) {
  return Run(m, [](D& d) { d.S_Area(); });
}
jwwgaibu_status jwwgaibu_s_lgrp(jwwgaibu_model* m, int32_t lgrp) {
  return Run(m, [=](D& d) { d.S_LGrp(lgrp); });
}
jwwgaibu_status jwwgaibu_s_lay(jwwgaibu_model* m, int32_t lay) {
  return Run(m, [=](D& d) { d.S_Lay(lay); });
}
jwwgaibu_status jwwgaibu_s_col(jwwgaibu_model* m, int32_t col, int32_t mode) {
  return Run(m, [=](D& d) { d.S_Col(col, mode); });
}
jwwgaibu_status jwwgaibu_s_ltp(jwwgaibu_model* m, int32_t ltp, int32_t mode) {
  return Run(m, [=](D& d) { d.S_Ltp(ltp, mode); });
}
jwwgaibu_status jwwgaibu_s_wid(jwwgaibu_model* m, int32_t wid) {
  return Run(m, [=](D& d) { d.S_Wid(wid); });
}
jwwgaibu_status jwwgaibu_s_mjs(jwwgaibu_model* m, int32_t mjs, double mw, double mh, double md,
                               int32_t col, int32_t mode) {
  // mw, mh and md are three doubles in a row, so a swapped pair would still compile; the order has
  // to match S_Mjs.
  return Run(m, [=](D& d) { d.S_Mjs(mjs, mw, mh, md, col, mode); });
}
jwwgaibu_status jwwgaibu_s_mbs(jwwgaibu_model* m, int32_t mbs) {
  return Run(m, [=](D& d) { d.S_Mbs(mbs); });
}
jwwgaibu_status jwwgaibu_s_font(jwwgaibu_model* m, const char* font) {
  return RunText(m, font, "jwwgaibu_s_font", [](D& d, const std::u16string& t) { d.S_Font(t); });
}
jwwgaibu_status jwwgaibu_s_pcol(jwwgaibu_model* m, int32_t col, int32_t mode) {
  return Run(m, [=](D& d) { d.S_PCol(col, mode); });
}
jwwgaibu_status jwwgaibu_s_scol(jwwgaibu_model* m, int32_t rgb) {
  return Run(m, [=](D& d) { d.S_SCol(rgb); });
}
jwwgaibu_status jwwgaibu_s_scol_rgb(jwwgaibu_model* m, int32_t r, int32_t g, int32_t b) {
  return Run(m, [=](D& d) { d.S_SColRGB(r, g, b); });
}
jwwgaibu_status jwwgaibu_s_attr(jwwgaibu_model* m, int32_t flags) {
  return Run(m, [=](D& d) { d.S_Attr(flags); });
}

// Drawing.
jwwgaibu_status jwwgaibu_s_line(jwwgaibu_model* m, double x1, double y1, double x2, double y2) {
  return Run(m, [=](D& d) { d.S_Line(x1, y1, x2, y2); });
}
// The pline functions keep nothing in this layer. Whatever one call leaves for the next has to sit
// behind the model, so the calls of one sequence must all be given the same handle.
jwwgaibu_status jwwgaibu_s_pline_start(jwwgaibu_model* m) {
  return Run(m, [](D& d) { d.S_PLineStart(); });
}
jwwgaibu_status jwwgaibu_s_pline_end(jwwgaibu_model* m) {
  return Run(m, [](D& d) { d.S_PLineEnd(); });
}
jwwgaibu_status jwwgaibu_s_pline_set(jwwgaibu_model* m, double x1, double y1, double x2,
                                     double y2) {
  return Run(m, [=](D& d) { d.S_PLineSet(x1, y1, x2, y2); });
}
jwwgaibu_status jwwgaibu_s_pline(jwwgaibu_model* m) {
  return Run(m, [](D& d) { d.S_PLine(); });
}
jwwgaibu_status jwwgaibu_s_pline_reset(jwwgaibu_model* m) {
  return Run(m, [](D& d) { d.S_PLineReset(); });
}
jwwgaibu_status jwwgaibu_s_ten(jwwgaibu_model* m, double x, double y) {
  return Run(m, [=](D& d) { d.S_Ten(x, y); });
}
jwwgaibu_status jwwgaibu_s_mark(jwwgaibu_model* m, double x, double y, double bai, double ang,
                                int32_t cod) {
  return Run(m, [=](D& d) { d.S_Mark(x, y, bai, ang, cod); });
}
jwwgaibu_status jwwgaibu_s_circle(jwwgaibu_model* m, double x, double y, double r) {
  return Run(m, [=](D& d) { d.S_Circle(x, y, r); });
}
// The angles' place differs between the commands: here sa and ea come before h and ka, while the
// solid_c, solid_d, solid_o and solid_g functions take h and ka first. All are doubles, so a
// mix-up compiles.
jwwgaibu_status jwwgaibu_s_arc(jwwgaibu_model* m, double x, double y, double r, double sa,
                               double ea, double h, double ka) {
  return Run(m, [=](D& d) { d.S_Arc(x, y, r, sa, ea, h, ka); });
}
jwwgaibu_status jwwgaibu_s_text(jwwgaibu_model* m, int32_t no, double x1, double y1, double x2,
                                double y2, const char* text) {
  // [=] copies what the lambda uses, here the number and the coordinates; the raw `text` pointer
  // is not among them, as the converted `t` takes its place.
  return RunText(m, text, "jwwgaibu_s_text",
                 [=](D& d, const std::u16string& t) { d.S_Text(no, x1, y1, x2, y2, t); });
}
jwwgaibu_status jwwgaibu_s_dim(jwwgaibu_model* m, double lx1, double ly1, double lx2, double ly2,
                               double tx1, double ty1, double tx2, double ty2, const char* text) {
  return RunText(m, text, "jwwgaibu_s_dim", [=](D& d, const std::u16string& t) {
    d.S_Dim(lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2, t);
  });
}
jwwgaibu_status jwwgaibu_s_solid2(jwwgaibu_model* m, double x1, double y1, double x2, double y2) {
  return Run(m, [=](D& d) { d.S_Solid2(x1, y1, x2, y2); });
}
jwwgaibu_status jwwgaibu_s_solid3(jwwgaibu_model* m, double x1, double y1, double x2, double y2,
                                  double x3, double y3) {
  return Run(m, [=](D& d) { d.S_Solid3(x1, y1, x2, y2, x3, y3); });
}
jwwgaibu_status jwwgaibu_s_solid4(jwwgaibu_model* m, double x1, double y1, double x2, double y2,
                                  double x3, double y3, double x4, double y4) {
  return Run(m, [=](D& d) { d.S_Solid4(x1, y1, x2, y2, x3, y3, x4, y4); });
}
// Ends in the int32_t `cod`, like jwwgaibu_s_solid_d, whereas the o and g variants end in the
// double `ri`. C converts between the two silently, so a call moved from one variant to another
// needs its last argument looked at.
jwwgaibu_status jwwgaibu_s_solid_c(jwwgaibu_model* m, double x, double y, double r, double h,
                                   double ka, double sa, double da, int32_t cod) {
  return Run(m, [=](D& d) { d.S_SolidC(x, y, r, h, ka, sa, da, cod); });
}
jwwgaibu_status jwwgaibu_s_solid_d(jwwgaibu_model* m, double x, double y, double r, double h,
                                   double ka, double sa, double da, int32_t cod) {
  return Run(m, [=](D& d) { d.S_SolidD(x, y, r, h, ka, sa, da, cod); });
}
jwwgaibu_status jwwgaibu_s_solid_o(jwwgaibu_model* m, double x, double y, double r, double h,
                                   double ka, double sa, double da, double ri) {
  return Run(m, [=](D& d) { d.S_SolidO(x, y, r, h, ka, sa, da, ri); });
}
jwwgaibu_status jwwgaibu_s_solid_g(jwwgaibu_model* m, double x, double y, double r, double h,
                                   double ka, double sa, double da, double ri) {
  return Run(m, [=](D& d) { d.S_SolidG(x, y, r, h, ka, sa, da, ri); });
}

}  // extern "C"
