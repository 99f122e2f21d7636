/* jwwgaibu.h: the exchange library's C interface (C99), for tools written
 * in C or in any language that calls C (Python's ctypes, .NET, ...).
 *
 * It is the C++ library of exchange/JwwGaibu.h behind an opaque handle, as
 * a shared library: libjwwgaibu.so, or jwwgaibu.dll with its import library
 * libjwwgaibu.dll.a (no DLL beyond the system's). Function names are the
 * C++ operations': jwwgaibu_s_line is TJGdata::S_Line, jwwgaibu_a_col is
 * A_Col, jwwgaibu_s_ent_allp is S_EntAllp; docs/library.md says what each
 * does.
 *
 *   jwwgaibu_model* m = NULL;
 *   if (jwwgaibu_new(&m) != JWWGAIBU_OK) return 1;
 *   if (jwwgaibu_load(m, "JWC_TEMP.TXT", NULL) != JWWGAIBU_OK)
 *     fprintf(stderr, "%s\n", jwwgaibu_message(m));
 *   jwwgaibu_s_init(m);
 *   jwwgaibu_s_line(m, 0, 0, 100, 50);
 *   jwwgaibu_save(m, "JWC_TEMP.TXT", NULL);
 *   jwwgaibu_free(m);
 *
 * Errors: every call that can fail returns a jwwgaibu_status; JWWGAIBU_OK
 * (0) is success, and after any other value jwwgaibu_message(m) says what
 * went wrong, naming the file or the index. A call refused for its
 * arguments changes nothing in the model. No C++ exception leaves the
 * library.
 *
 * Texts are UTF-8 both ways. A text passed in that is not well-formed UTF-8
 * is refused (JWWGAIBU_ERR_UTF8). File names are UTF-8 too, on Windows as
 * well.
 *
 * Ownership: the caller frees the model it made (jwwgaibu_free) and nothing
 * else; no string handed out is the caller's. jwwgaibu_version, jwwgaibu_status_text and
 * jwwgaibu_kind_name give static strings. Every other string (the texts in
 * a record, layer names, sent lines, report texts, the message) belongs to
 * the model and stays valid until the next call on the same model other
 * than jwwgaibu_message, or until jwwgaibu_free: copy it to keep it.
 *
 * Indices: entities are numbered from 0 in the order they entered the model
 * (reading, then appending); indicated points from 1 to 99, text kinds from
 * 1 to 10, RGB slots from 1 to 356, layer groups and layers from 0 to 15.
 *
 * A model is used by one thread at a time; distinct models are independent.
 */
#ifndef JWWGAIBU_H
#define JWWGAIBU_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#if defined(JWWGAIBU_C_BUILDING)
#define JWWGAIBU_API __declspec(dllexport)
#else
#define JWWGAIBU_API __declspec(dllimport)
#endif
#elif defined(__GNUC__)
#define JWWGAIBU_API __attribute__((visibility("default")))
#else
#define JWWGAIBU_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* One exchange: what was read, the running attribute state, the output. */
typedef struct jwwgaibu_model jwwgaibu_model;

/* ---- status, version ----------------------------------------------------- */

typedef int32_t jwwgaibu_status;
enum {
  JWWGAIBU_OK = 0,
  JWWGAIBU_ERR_NULL = 1,    /* a null model handle or a null pointer argument */
  JWWGAIBU_ERR_RANGE = 2,   /* an index out of range */
  JWWGAIBU_ERR_UTF8 = 3,    /* a text that is not well-formed UTF-8 */
  JWWGAIBU_ERR_READ = 4,    /* a file that cannot be read */
  JWWGAIBU_ERR_WRITE = 5,   /* a file that cannot be written; nothing half-written is left */
  JWWGAIBU_ERR_MEMORY = 6,  /* out of memory */
  JWWGAIBU_ERR_INTERNAL = 7 /* a fault of the library itself */
};

/* The release, e.g. "1.0.0". */
JWWGAIBU_API const char* jwwgaibu_version(void);
/* One English phrase per status ("index out of range"); "unknown status"
 * for any other value. */
JWWGAIBU_API const char* jwwgaibu_status_text(jwwgaibu_status s);
/* What the last call on `m` that failed said, or "" after one that
 * succeeded; for a null `m`, the message of a null handle. */
JWWGAIBU_API const char* jwwgaibu_message(const jwwgaibu_model* m);

/* The size of the library's struct named `name` ("jwwgaibu_entity", ...),
 * 0 for a name it does not know: for bindings to check their copies of the
 * structs against the library they load. */
JWWGAIBU_API size_t jwwgaibu_struct_size(const char* name);
/* The offset of `field` in that struct ("jwwgaibu_line", "x1"; "u" for the
 * union of jwwgaibu_entity), (size_t)-1 for a name it does not know. */
JWWGAIBU_API size_t jwwgaibu_field_offset(const char* name, const char* field);

/* ---- the model ------------------------------------------------------------ */

/* A new, empty model in *out (NULL when it fails). */
JWWGAIBU_API jwwgaibu_status jwwgaibu_new(jwwgaibu_model** out);
/* Frees the model and every string it handed out; NULL is allowed. */
JWWGAIBU_API void jwwgaibu_free(jwwgaibu_model* m);
/* DataInit: every field to its default except the RGB table. */
JWWGAIBU_API jwwgaibu_status jwwgaibu_data_init(jwwgaibu_model* m);

/* Lines of a file, counted and the first few of them (numbered from 1). */
typedef struct jwwgaibu_losses {
  uint64_t count;
  int32_t first_count; /* how many of first_lines are used, at most 5 */
  uint64_t first_lines[5];
} jwwgaibu_losses;

typedef struct jwwgaibu_load_report {
  int32_t found;                   /* the file was found and read */
  jwwgaibu_losses unknown_lines;   /* lines fitting no command, ignored */
  jwwgaibu_losses undecoded_bytes; /* bytes decoding to no character (read as U+FFFD) */
  const char* text;                /* one English line per loss, "" when all came through */
  /* numbers with a fraction or an exponent in an integer field, read as 0 */
  jwwgaibu_losses fractional_integers;
} jwwgaibu_load_report;

typedef struct jwwgaibu_save_report {
  int32_t saved;              /* the file holds the whole answer */
  jwwgaibu_losses unwritable; /* characters the answer's encoding cannot hold */
  const char* text;
  /* held block references missing from the answer (re-emission writes
   * none), with the lines they were read from */
  jwwgaibu_losses blocks_left_out;
} jwwgaibu_save_report;

/* OpenTempFile: adds what `path` holds to the model (jwwgaibu_data_init
 * starts over). JWWGAIBU_ERR_READ when the file cannot be read. `report`
 * may be NULL; it is filled on JWWGAIBU_ERR_READ too. */
JWWGAIBU_API jwwgaibu_status jwwgaibu_load(jwwgaibu_model* m, const char* path,
                                           jwwgaibu_load_report* report);
/* SaveTempFile: writes the output buffer to `path` ("hq" when nothing was
 * sent). JWWGAIBU_ERR_WRITE when it could not be written; the file is then
 * deleted, or left as it was where that fails too. `report` may be NULL. */
JWWGAIBU_API jwwgaibu_status jwwgaibu_save(jwwgaibu_model* m, const char* path,
                                           jwwgaibu_save_report* report);

/* JWC_TEMP.TXT beside the running executable, where the host puts it for a
 * tool that is an executable (for a script, beside the script instead). */
JWWGAIBU_API jwwgaibu_status jwwgaibu_exchange_file_path(jwwgaibu_model* m, const char** out);

/* ---- header settings, layers, indicated points ---------------------------- */

typedef struct jwwgaibu_text_kind {
  double width, height, spacing;
  int32_t colour;
} jwwgaibu_text_kind;

typedef struct jwwgaibu_header {
  int32_t utf8;             /* MojiCode: the file was UTF-8 with its mark; the answer is too */
  double axis_angle;        /* Jikukaku */
  const char* drawing_file; /* ZumenFile */
  double group_scale[16];   /* LGrpScale */
  double sheet_width, sheet_height; /* ZumenXsize, ZumenYsize */
  int32_t zusun;                    /* the file held "bz" */
  double area_x1, area_y1, area_x2, area_y2;
  /* The host's current attributes (CurLGrp ... CurFont). */
  int32_t cur_group, cur_layer, cur_colour, cur_line_type, cur_width;
  int32_t cur_text_kind;
  double cur_text_width, cur_text_height, cur_text_spacing;
  int32_t cur_text_colour;
  const char* cur_font;
  int32_t width_stated; /* WidF: only then does jwwgaibu_s_wid write */
  int32_t point_lines;  /* IPointN: "hp" lines read */
} jwwgaibu_header;

JWWGAIBU_API jwwgaibu_status jwwgaibu_header_get(jwwgaibu_model* m, jwwgaibu_header* out);
/* Text kind k (Mojisyu[k]), 1 to 10. */
JWWGAIBU_API jwwgaibu_status jwwgaibu_text_kind_get(jwwgaibu_model* m, int32_t k,
                                                    jwwgaibu_text_kind* out);
/* RGB slot k, 1 to 356, packed r + 256 g + 65536 b. */
JWWGAIBU_API jwwgaibu_status jwwgaibu_rgb_get(jwwgaibu_model* m, int32_t k, int32_t* out);
/* State and name of layer group g (LGrpStat, LGrpName); `name` may be NULL. */
JWWGAIBU_API jwwgaibu_status jwwgaibu_group_get(jwwgaibu_model* m, int32_t g, int32_t* state,
                                                const char** name);
/* State and name of layer `layer` of group g (LayStat, LayName). A name
 * written as a token of its own keeps the blank before it. */
JWWGAIBU_API jwwgaibu_status jwwgaibu_layer_get(jwwgaibu_model* m, int32_t g, int32_t layer,
                                                int32_t* state, const char** name);

typedef struct jwwgaibu_point {
  int32_t set; /* the host indicated it */
  double x, y;
  int32_t status; /* 0 none, 1 "-", 2 "ln", 3 "ci", 4 "ch" */
} jwwgaibu_point;

/* Indicated point k, 1 to 99; `set` is 0 for one the host did not give. */
JWWGAIBU_API jwwgaibu_status jwwgaibu_point_get(jwwgaibu_model* m, int32_t k, jwwgaibu_point* out);

/* ---- held entities ------------------------------------------------------- */

/* Entity kinds, as TJwwEntNo::yn. */
enum {
  JWWGAIBU_LINE = 1,
  JWWGAIBU_CIRCLE = 2,
  JWWGAIBU_ARC = 3,
  JWWGAIBU_TEXT = 4,
  JWWGAIBU_POINT = 5,
  JWWGAIBU_MARK = 6,
  JWWGAIBU_DIM = 7,
  JWWGAIBU_BLOCK = 8,
  JWWGAIBU_SOLID2 = 9,
  JWWGAIBU_SOLID3 = 10,
  JWWGAIBU_SOLID4 = 11,
  JWWGAIBU_SOLID_C = 12,
  JWWGAIBU_SOLID_E = 13,
  JWWGAIBU_SOLID_O = 14,
  JWWGAIBU_SOLID_G = 15
};

/* The kind's short name ("line", "sc solid", ...); "" for no kind. */
JWWGAIBU_API const char* jwwgaibu_kind_name(int32_t kind);

typedef struct jwwgaibu_attr {
  int32_t point; /* IPNo: the indicated point it is tied to, 0 none */
  int32_t group, layer, colour, line_type, width;
  int32_t flags; /* Attr: 1 z1, 2 z2, 4 z3, 8 z4, 16 z5 */
} jwwgaibu_attr;

typedef struct jwwgaibu_line {
  jwwgaibu_attr attr;
  int32_t crv_no; /* polyline number, 0 for a loose line */
  double x1, y1, x2, y2;
} jwwgaibu_line;

typedef struct jwwgaibu_circle {
  jwwgaibu_attr attr;
  double cx, cy, cr;
} jwwgaibu_circle;

typedef struct jwwgaibu_arc {
  jwwgaibu_attr attr;
  double cx, cy, cr, sa, ea, he, ka;
} jwwgaibu_arc;

typedef struct jwwgaibu_text {
  jwwgaibu_attr attr;
  int32_t no, cc, cn; /* command 0 "ch" to 9 "c2", text option, text kind */
  double mw, mh, md;
  double x1, y1, x2, y2; /* base point and direction vector */
  const char* font;
  const char* text;
} jwwgaibu_text;

typedef struct jwwgaibu_pnt {
  jwwgaibu_attr attr;
  double px, py;
} jwwgaibu_pnt;

typedef struct jwwgaibu_mark {
  jwwgaibu_attr attr;
  double px, py, bai, ang;
  int32_t cod;
} jwwgaibu_mark;

typedef struct jwwgaibu_dim {
  jwwgaibu_attr attr;
  jwwgaibu_line line;
  jwwgaibu_text text;
} jwwgaibu_dim;

typedef struct jwwgaibu_block {
  jwwgaibu_attr attr;
  double px, py;
  const char* name;
} jwwgaibu_block;

typedef struct jwwgaibu_solid {
  jwwgaibu_attr attr;
  int32_t color; /* RGB of the solid colour */
  /* corners: two for kind 9, three for 10, four for 11; the rest are 0 */
  double x1, y1, x2, y2, x3, y3, x4, y4;
} jwwgaibu_solid;

typedef struct jwwgaibu_round_solid {
  jwwgaibu_attr attr;
  int32_t color;
  double cx, cy, cr, he, ka, sa, da;
  int32_t fl; /* kinds 12 and 13: the code */
  double ri;  /* kinds 14 and 15: the inner radius */
} jwwgaibu_round_solid;

typedef struct jwwgaibu_entity {
  int32_t kind; /* JWWGAIBU_LINE ... JWWGAIBU_SOLID_G */
  int32_t no;   /* index within its kind's array */
  union {
    jwwgaibu_line line;
    jwwgaibu_circle circle;
    jwwgaibu_arc arc;
    jwwgaibu_text text;
    jwwgaibu_pnt pnt;
    jwwgaibu_mark mark;
    jwwgaibu_dim dim;
    jwwgaibu_block block;
    jwwgaibu_solid solid;             /* kinds 9, 10, 11 */
    jwwgaibu_round_solid round_solid; /* kinds 12 to 15 */
  } u;
} jwwgaibu_entity;

/* How many entities the model holds (EntN). */
JWWGAIBU_API jwwgaibu_status jwwgaibu_entity_count(jwwgaibu_model* m, int32_t* out);
/* Entity `index` (0 to count - 1), its kind and fields. */
JWWGAIBU_API jwwgaibu_status jwwgaibu_entity_get(jwwgaibu_model* m, int32_t index,
                                                 jwwgaibu_entity* out);

/* ---- the output buffer ---------------------------------------------------- */

JWWGAIBU_API jwwgaibu_status jwwgaibu_s_init(jwwgaibu_model* m);
/* StopJwwGaibu: discards every line sent so far. */
JWWGAIBU_API jwwgaibu_status jwwgaibu_stop(jwwgaibu_model* m);
/* SendMem: one raw line. */
JWWGAIBU_API jwwgaibu_status jwwgaibu_send_mem(jwwgaibu_model* m, const char* line);
/* The lines sent so far (t_MemN, t_Mem), as entries of the buffer. */
JWWGAIBU_API jwwgaibu_status jwwgaibu_sent_count(jwwgaibu_model* m, int32_t* out);
JWWGAIBU_API jwwgaibu_status jwwgaibu_sent_get(jwwgaibu_model* m, int32_t index, const char** out);

/* The `mode` of the colour, line-type and text-kind setters (0 and 1 mean
 * the same), and the `no` of jwwgaibu_s_text / jwwgaibu_a_text. */
enum { JWWGAIBU_HOST_NUMBER = 0, JWWGAIBU_LIST_POSITION = 1 };
enum {
  JWWGAIBU_TEXT_CH = 0,
  JWWGAIBU_TEXT_CV = 1,
  JWWGAIBU_TEXT_CS = 2,
  JWWGAIBU_TEXT_CR = 3,
  JWWGAIBU_TEXT_CO = 4,
  JWWGAIBU_TEXT_CP = 5,
  JWWGAIBU_TEXT_CT = 6,
  JWWGAIBU_TEXT_CK = 7,
  JWWGAIBU_TEXT_CZ = 8,
  JWWGAIBU_TEXT_C2 = 9
};

/* ---- attribute output ----------------------------------------------------- */

JWWGAIBU_API jwwgaibu_status jwwgaibu_s_comment(jwwgaibu_model* m, const char* text);
JWWGAIBU_API jwwgaibu_status jwwgaibu_s_area(jwwgaibu_model* m);
JWWGAIBU_API jwwgaibu_status jwwgaibu_s_lgrp(jwwgaibu_model* m, int32_t lgrp);
JWWGAIBU_API jwwgaibu_status jwwgaibu_s_lay(jwwgaibu_model* m, int32_t lay);
JWWGAIBU_API jwwgaibu_status jwwgaibu_s_col(jwwgaibu_model* m, int32_t col, int32_t mode);
JWWGAIBU_API jwwgaibu_status jwwgaibu_s_ltp(jwwgaibu_model* m, int32_t ltp, int32_t mode);
JWWGAIBU_API jwwgaibu_status jwwgaibu_s_wid(jwwgaibu_model* m, int32_t wid);
JWWGAIBU_API jwwgaibu_status jwwgaibu_s_mjs(jwwgaibu_model* m, int32_t mjs, double mw, double mh,
                                            double md, int32_t col, int32_t mode);
JWWGAIBU_API jwwgaibu_status jwwgaibu_s_mbs(jwwgaibu_model* m, int32_t mbs);
JWWGAIBU_API jwwgaibu_status jwwgaibu_s_font(jwwgaibu_model* m, const char* font);
JWWGAIBU_API jwwgaibu_status jwwgaibu_s_pcol(jwwgaibu_model* m, int32_t col, int32_t mode);
JWWGAIBU_API jwwgaibu_status jwwgaibu_s_scol(jwwgaibu_model* m, int32_t rgb);
JWWGAIBU_API jwwgaibu_status jwwgaibu_s_scol_rgb(jwwgaibu_model* m, int32_t r, int32_t g,
                                                 int32_t b);
/* Flags z1 to z5 as bits 1, 2, 4, 8, 16, for the next entity only. */
JWWGAIBU_API jwwgaibu_status jwwgaibu_s_attr(jwwgaibu_model* m, int32_t flags);

/* ---- drawing output ------------------------------------------------------- */

JWWGAIBU_API jwwgaibu_status jwwgaibu_s_line(jwwgaibu_model* m, double x1, double y1, double x2,
                                             double y2);
JWWGAIBU_API jwwgaibu_status jwwgaibu_s_pline_start(jwwgaibu_model* m);
JWWGAIBU_API jwwgaibu_status jwwgaibu_s_pline_end(jwwgaibu_model* m);
JWWGAIBU_API jwwgaibu_status jwwgaibu_s_pline_set(jwwgaibu_model* m, double x1, double y1,
                                                  double x2, double y2);
JWWGAIBU_API jwwgaibu_status jwwgaibu_s_pline(jwwgaibu_model* m);
JWWGAIBU_API jwwgaibu_status jwwgaibu_s_pline_reset(jwwgaibu_model* m);
JWWGAIBU_API jwwgaibu_status jwwgaibu_s_ten(jwwgaibu_model* m, double x, double y);
JWWGAIBU_API jwwgaibu_status jwwgaibu_s_mark(jwwgaibu_model* m, double x, double y, double bai,
                                             double ang, int32_t cod);
JWWGAIBU_API jwwgaibu_status jwwgaibu_s_circle(jwwgaibu_model* m, double x, double y, double r);
JWWGAIBU_API jwwgaibu_status jwwgaibu_s_arc(jwwgaibu_model* m, double x, double y, double r,
                                            double sa, double ea, double h, double ka);
JWWGAIBU_API jwwgaibu_status jwwgaibu_s_text(jwwgaibu_model* m, int32_t no, double x1, double y1,
                                             double x2, double y2, const char* text);
JWWGAIBU_API jwwgaibu_status jwwgaibu_s_dim(jwwgaibu_model* m, double lx1, double ly1, double lx2,
                                            double ly2, double tx1, double ty1, double tx2,
                                            double ty2, const char* text);
JWWGAIBU_API jwwgaibu_status jwwgaibu_s_solid2(jwwgaibu_model* m, double x1, double y1, double x2,
                                               double y2);
JWWGAIBU_API jwwgaibu_status jwwgaibu_s_solid3(jwwgaibu_model* m, double x1, double y1, double x2,
                                               double y2, double x3, double y3);
JWWGAIBU_API jwwgaibu_status jwwgaibu_s_solid4(jwwgaibu_model* m, double x1, double y1, double x2,
                                               double y2, double x3, double y3, double x4,
                                               double y4);
JWWGAIBU_API jwwgaibu_status jwwgaibu_s_solid_c(jwwgaibu_model* m, double x, double y, double r,
                                                double h, double ka, double sa, double da,
                                                int32_t cod);
JWWGAIBU_API jwwgaibu_status jwwgaibu_s_solid_d(jwwgaibu_model* m, double x, double y, double r,
                                                double h, double ka, double sa, double da,
                                                int32_t cod);
JWWGAIBU_API jwwgaibu_status jwwgaibu_s_solid_o(jwwgaibu_model* m, double x, double y, double r,
                                                double h, double ka, double sa, double da,
                                                double ri);
JWWGAIBU_API jwwgaibu_status jwwgaibu_s_solid_g(jwwgaibu_model* m, double x, double y, double r,
                                                double h, double ka, double sa, double da,
                                                double ri);

/* ---- appending ------------------------------------------------------------ */

JWWGAIBU_API jwwgaibu_status jwwgaibu_a_lgrp(jwwgaibu_model* m, int32_t lgrp);
JWWGAIBU_API jwwgaibu_status jwwgaibu_a_lay(jwwgaibu_model* m, int32_t lay);
JWWGAIBU_API jwwgaibu_status jwwgaibu_a_col(jwwgaibu_model* m, int32_t col, int32_t mode);
JWWGAIBU_API jwwgaibu_status jwwgaibu_a_ltp(jwwgaibu_model* m, int32_t ltp, int32_t mode);
JWWGAIBU_API jwwgaibu_status jwwgaibu_a_wid(jwwgaibu_model* m, int32_t wid);
JWWGAIBU_API jwwgaibu_status jwwgaibu_a_mjs(jwwgaibu_model* m, int32_t mjs, double mw, double mh,
                                            double md, int32_t col, int32_t mode);
JWWGAIBU_API jwwgaibu_status jwwgaibu_a_mbs(jwwgaibu_model* m, int32_t mbs);
JWWGAIBU_API jwwgaibu_status jwwgaibu_a_font(jwwgaibu_model* m, const char* font);
JWWGAIBU_API jwwgaibu_status jwwgaibu_a_pcol(jwwgaibu_model* m, int32_t col, int32_t mode);
JWWGAIBU_API jwwgaibu_status jwwgaibu_a_scol(jwwgaibu_model* m, int32_t rgb);
JWWGAIBU_API jwwgaibu_status jwwgaibu_a_scol_rgb(jwwgaibu_model* m, int32_t r, int32_t g,
                                                 int32_t b);
JWWGAIBU_API jwwgaibu_status jwwgaibu_a_attr(jwwgaibu_model* m, int32_t flags);
/* The RGB last chosen by the appending setters (aCol, aSCol). */
JWWGAIBU_API jwwgaibu_status jwwgaibu_a_rgb_get(jwwgaibu_model* m, int32_t* colour, int32_t* solid);

JWWGAIBU_API jwwgaibu_status jwwgaibu_a_line(jwwgaibu_model* m, double x1, double y1, double x2,
                                             double y2);
JWWGAIBU_API jwwgaibu_status jwwgaibu_a_ten(jwwgaibu_model* m, double x, double y);
JWWGAIBU_API jwwgaibu_status jwwgaibu_a_mark(jwwgaibu_model* m, double x, double y, double bai,
                                             double ang, int32_t cod);
JWWGAIBU_API jwwgaibu_status jwwgaibu_a_circle(jwwgaibu_model* m, double x, double y, double r);
JWWGAIBU_API jwwgaibu_status jwwgaibu_a_arc(jwwgaibu_model* m, double x, double y, double r,
                                            double sa, double ea, double h, double ka);
JWWGAIBU_API jwwgaibu_status jwwgaibu_a_text(jwwgaibu_model* m, int32_t no, double x1, double y1,
                                             double x2, double y2, const char* text);
JWWGAIBU_API jwwgaibu_status jwwgaibu_a_dim(jwwgaibu_model* m, double lx1, double ly1, double lx2,
                                            double ly2, double tx1, double ty1, double tx2,
                                            double ty2, const char* text);
JWWGAIBU_API jwwgaibu_status jwwgaibu_a_solid2(jwwgaibu_model* m, double x1, double y1, double x2,
                                               double y2);
JWWGAIBU_API jwwgaibu_status jwwgaibu_a_solid3(jwwgaibu_model* m, double x1, double y1, double x2,
                                               double y2, double x3, double y3);
JWWGAIBU_API jwwgaibu_status jwwgaibu_a_solid4(jwwgaibu_model* m, double x1, double y1, double x2,
                                               double y2, double x3, double y3, double x4,
                                               double y4);
JWWGAIBU_API jwwgaibu_status jwwgaibu_a_solid_c(jwwgaibu_model* m, double x, double y, double r,
                                                double h, double ka, double sa, double da,
                                                int32_t cod);
JWWGAIBU_API jwwgaibu_status jwwgaibu_a_solid_d(jwwgaibu_model* m, double x, double y, double r,
                                                double h, double ka, double sa, double da,
                                                int32_t cod);
JWWGAIBU_API jwwgaibu_status jwwgaibu_a_solid_o(jwwgaibu_model* m, double x, double y, double r,
                                                double h, double ka, double sa, double da,
                                                double ri);
JWWGAIBU_API jwwgaibu_status jwwgaibu_a_solid_g(jwwgaibu_model* m, double x, double y, double r,
                                                double h, double ka, double sa, double da,
                                                double ri);

/* ---- re-emission ---------------------------------------------------------- */

/* The values written in place of every entity's own; -1 keeps each
 * entity's own (for group and layer, so does anything outside 0 to 15). */
typedef struct jwwgaibu_overrides {
  int32_t group, layer, colour, line_type, width, text_colour, text_option, solid_rgb;
} jwwgaibu_overrides;
#define JWWGAIBU_KEEP_ALL \
  { -1, -1, -1, -1, -1, -1, -1, -1 }

/* S_EntAll and S_EntAllp (polylines kept); `o` NULL keeps every value. */
JWWGAIBU_API jwwgaibu_status jwwgaibu_s_ent_all(jwwgaibu_model* m, const jwwgaibu_overrides* o);
JWWGAIBU_API jwwgaibu_status jwwgaibu_s_ent_allp(jwwgaibu_model* m, const jwwgaibu_overrides* o);

/* ---- similarity transforms ------------------------------------------------ */

/* A move, rotation, uniform scaling, mirror or a composition of them; a
 * value to copy freely, its contents private. Angles in degrees
 * counter-clockwise. The constructors cannot fail; a null `out` is
 * JWWGAIBU_ERR_NULL. */
typedef struct jwwgaibu_similarity {
  double opaque[12];
} jwwgaibu_similarity;

JWWGAIBU_API jwwgaibu_status jwwgaibu_identity(jwwgaibu_similarity* out);
JWWGAIBU_API jwwgaibu_status jwwgaibu_translation(double dx, double dy, jwwgaibu_similarity* out);
JWWGAIBU_API jwwgaibu_status jwwgaibu_rotation(double degrees, double cx, double cy,
                                               jwwgaibu_similarity* out);
/* A factor of 0 gives the identity. */
JWWGAIBU_API jwwgaibu_status jwwgaibu_scaling(double factor, double cx, double cy,
                                              jwwgaibu_similarity* out);
/* In the line through the two points; the identity when they coincide. */
JWWGAIBU_API jwwgaibu_status jwwgaibu_mirror(double x1, double y1, double x2, double y2,
                                             jwwgaibu_similarity* out);
/* `first`, then `next`. */
JWWGAIBU_API jwwgaibu_status jwwgaibu_then(const jwwgaibu_similarity* first,
                                           const jwwgaibu_similarity* next,
                                           jwwgaibu_similarity* out);
JWWGAIBU_API jwwgaibu_status jwwgaibu_inverse(const jwwgaibu_similarity* t,
                                              jwwgaibu_similarity* out);
/* The point (*x, *y) mapped, in place. */
JWWGAIBU_API jwwgaibu_status jwwgaibu_map_point(const jwwgaibu_similarity* t, double* x, double* y);
/* Factor, rotation in degrees, and 1 when it mirrors; any may be NULL. */
JWWGAIBU_API jwwgaibu_status jwwgaibu_similarity_parts(const jwwgaibu_similarity* t, double* factor,
                                                       double* degrees, int32_t* mirrors);
/* Every held entity, each once (indicated points and output untouched). */
JWWGAIBU_API jwwgaibu_status jwwgaibu_transform_all(jwwgaibu_model* m,
                                                    const jwwgaibu_similarity* t);
/* Entity `index` alone. */
JWWGAIBU_API jwwgaibu_status jwwgaibu_transform_entity(jwwgaibu_model* m, int32_t index,
                                                       const jwwgaibu_similarity* t);

/* ---- re-emission with copies ---------------------------------------------- */

/* How jwwgaibu_reemit writes: the overrides, polylines kept (as
 * jwwgaibu_s_ent_allp) or not, and whether the answer's first line ("bz"
 * when the file held it) and last lines (back to the current layer group
 * and layer) come with it. An answer holds one of each: a tool writing the
 * held entities twice leaves the epilogue out of the first write and the
 * prologue out of the second. */
typedef struct jwwgaibu_reemission {
  jwwgaibu_overrides overrides;
  int32_t polylines, prologue, epilogue;
} jwwgaibu_reemission;
#define JWWGAIBU_REEMISSION_DEFAULT \
  { JWWGAIBU_KEEP_ALL, 1, 1, 1 }

typedef struct jwwgaibu_reemission_report {
  int32_t stopped;                 /* Esc stopped it; the answer so far was thrown away */
  jwwgaibu_losses blocks_left_out; /* block references, as in the save report */
  const char* text;
} jwwgaibu_reemission_report;

/* Writes every held entity, mapped by `t` when it is not NULL (the held
 * entities stay as they are, so that originals and copies go in one
 * answer). `how` NULL is JWWGAIBU_REEMISSION_DEFAULT; `report` may be
 * NULL. Call jwwgaibu_s_init first, once per answer. */
JWWGAIBU_API jwwgaibu_status jwwgaibu_reemit(jwwgaibu_model* m, const jwwgaibu_similarity* t,
                                             const jwwgaibu_reemission* how,
                                             jwwgaibu_reemission_report* report);

#ifdef __cplusplus
}
#endif

#endif /* JWWGAIBU_H */
