/* The C interface as a C program uses it: every check prints what failed,
 * and the exit status is the number of failures (capped).
 *
 *   capi_test EVERY_KIND.TXT EXPECTED_MOVE.TXT WORKDIR EXPECTED_COPY_MOVE.TXT
 *
 * EVERY_KIND.TXT holds one entity of every kind, EXPECTED_MOVE.TXT its
 * answer after a move by (10, -5) with every entity re-emitted,
 * EXPECTED_COPY_MOVE.TXT the same with the originals written first; WORKDIR
 * a folder the program may write in. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "jwwgaibu.h"

/* Exercises the library's C functions in one pass and counts failed checks in this shared counter,
   so one failure does not stop the rest. The null, output and similarity checks work on models or
   values of their own. After them, main takes a single model through failed loads, a good load, a
   move, two saved answers compared with expected files, and an append. A second model then reads
   the last answer back. The stages of that main model depend on their order, because each starts
   from the entities and the send buffer that the one before left behind. */
static int failures = 0;

/* The do/while(0) makes the macro one statement, so it can follow an if without braces. A failed
   check only counts and execution goes on, so code that relies on the condition needs its own
   guard. */
#define CHECK(cond)                                                     \
  do {                                                                  \
    if (!(cond)) {                                                      \
      fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #cond); \
      ++failures;                                                       \
    }                                                                   \
  } while (0)

/* A call's status, and its message when it is not the one expected. */
#define CHECK_STATUS(m, call, want)                                                  \
  do {                                                                               \
    jwwgaibu_status got_ = (call);                                                   \
    if (got_ != (want)) {                                                            \
      fprintf(stderr, "%s:%d: %s gave %d (%s: %s), not %d\n", __FILE__, __LINE__, #call, \
              (int)got_, jwwgaibu_status_text(got_), jwwgaibu_message(m), (int)(want));  \
      ++failures;                                                                    \
    }                                                                                \
  } while (0)

/* A null s counts as not containing the part, so a missing message fails the check instead of
   crashing strstr. */
static int contains(const char* s, const char* part) { return s && strstr(s, part) != NULL; }

/* Returns the file's bytes in a malloc'd buffer that the caller frees. When the file cannot be
   opened or measured, or memory runs out, the result is NULL and *size stays -1. */
static char* read_all(const char* path, long* size) {
  FILE* f = fopen(path, "rb");
  char* buf = NULL;
  *size = -1;
  if (!f) return NULL;
  if (fseek(f, 0, SEEK_END) == 0) {
    long n = ftell(f);
    /* The && order matters: buf is assigned only after the size is known and the position is back
       at the start, so it stays NULL on an earlier failure. The extra byte holds the terminator
       and keeps the request above zero for an empty file. */
    if (n >= 0 && fseek(f, 0, SEEK_SET) == 0 && (buf = malloc((size_t)n + 1)) != NULL) {
      *size = (long)fread(buf, 1, (size_t)n, f);
      /* Terminates at the count actually read, which may be below n after a short read. */
      buf[*size] = 0;
    }
  }
  fclose(f);
  return buf;
}

static int32_t sent_count(jwwgaibu_model* m) {
  /* Starts at -1, which matches no expected count, so a refused call cannot look like an empty
     buffer. */
  int32_t n = -1;
  CHECK_STATUS(m, jwwgaibu_sent_count(m, &n), JWWGAIBU_OK);
  return n;
}

static const char* sent_line(jwwgaibu_model* m, int32_t k) {
  const char* s = NULL;
  CHECK_STATUS(m, jwwgaibu_sent_get(m, k, &s), JWWGAIBU_OK);
  /* Gives "" for a null line, so callers can hand the result straight to strcmp. */
  return s ? s : "";
}

/* A null handle or pointer is refused, never followed. */
static void null_arguments(void) {
  jwwgaibu_entity e;
  jwwgaibu_similarity t;
  jwwgaibu_model* m = NULL;
  int32_t n = 0;
  CHECK(jwwgaibu_new(NULL) == JWWGAIBU_ERR_NULL);
  CHECK(jwwgaibu_load(NULL, "x", NULL) == JWWGAIBU_ERR_NULL);
  CHECK(jwwgaibu_entity_get(NULL, 0, &e) == JWWGAIBU_ERR_NULL);
  CHECK(jwwgaibu_s_line(NULL, 0, 0, 1, 1) == JWWGAIBU_ERR_NULL);
  CHECK(jwwgaibu_rotation(90, 0, 0, NULL) == JWWGAIBU_ERR_NULL);
  CHECK(jwwgaibu_then(NULL, NULL, &t) == JWWGAIBU_ERR_NULL);
  /* Without a model there is still a message to read, and it has to mention the null. */
  CHECK(contains(jwwgaibu_message(NULL), "null"));
  jwwgaibu_free(NULL);

  CHECK_STATUS(m, jwwgaibu_new(&m), JWWGAIBU_OK);
  CHECK_STATUS(m, jwwgaibu_entity_count(m, NULL), JWWGAIBU_ERR_NULL);
  /* The message names the function that refused, so a caller can tell which call went wrong. */
  CHECK(contains(jwwgaibu_message(m), "jwwgaibu_entity_count"));
  CHECK_STATUS(m, jwwgaibu_load(m, NULL, NULL), JWWGAIBU_ERR_NULL);
  CHECK_STATUS(m, jwwgaibu_s_text(m, 0, 0, 0, 1, 0, NULL), JWWGAIBU_ERR_NULL);
  CHECK_STATUS(m, jwwgaibu_transform_all(m, NULL), JWWGAIBU_ERR_NULL);
  CHECK_STATUS(m, jwwgaibu_entity_count(m, &n), JWWGAIBU_OK);
  /* A successful call clears the message of the refusals before it. The zero count shows that the
     refused load and transform added no entity. */
  CHECK(n == 0 && strcmp(jwwgaibu_message(m), "") == 0);
  jwwgaibu_free(m);
}

/* Reading: header, points, layers and one entity of every kind. */
static void reading(jwwgaibu_model* m) {
  /* Expected kinds in the order of the file's entities. Its length, 24, is also the expected
     entity count, and the fixed indices below (1, 7, 11, 13, 16, 20) point into this order, so a
     new entity in the input file means changing all of them. */
  static const int32_t kinds[] = {1, 1, 1, 1, 2, 3, 3, 4, 4, 5, 6, 7, 7, 8, 9, 10, 11, 12, 13,
                                  14, 15, 14, 1, 1};
  jwwgaibu_header h;
  jwwgaibu_point p;
  jwwgaibu_entity e;
  jwwgaibu_text_kind tk;
  int32_t n = 0, k, state = -1;
  const char* name = NULL;

  CHECK_STATUS(m, jwwgaibu_header_get(m, &h), JWWGAIBU_OK);
  CHECK(h.utf8 == 1 && h.cur_group == 1 && h.cur_layer == 2 && h.width_stated == 1);
  CHECK(contains(h.drawing_file, "sample.jww"));
  CHECK(h.sheet_width == 420 && h.sheet_height == 297);
  CHECK_STATUS(m, jwwgaibu_text_kind_get(m, 10, &tk), JWWGAIBU_OK);
  CHECK(tk.width == 10 && tk.colour == 1);
  CHECK_STATUS(m, jwwgaibu_point_get(m, 2, &p), JWWGAIBU_OK);
  CHECK(p.set == 1 && p.x == 100 && p.y == 50);
  /* A point that is in range but not given is no error: the status is OK and set is 0. Numbers 0
     and 100 are refused further down. */
  CHECK_STATUS(m, jwwgaibu_point_get(m, 3, &p), JWWGAIBU_OK);
  CHECK(p.set == 0);
  CHECK_STATUS(m, jwwgaibu_layer_get(m, 1, 2, &state, &name), JWWGAIBU_OK);
  CHECK(name != NULL);

  CHECK_STATUS(m, jwwgaibu_entity_count(m, &n), JWWGAIBU_OK);
  CHECK(n == (int32_t)(sizeof kinds / sizeof kinds[0]));
  /* The second bound keeps kinds[k] inside the array if the model holds more entities than
     expected, since the count check above does not stop the run. */
  for (k = 0; k < n && k < (int32_t)(sizeof kinds / sizeof kinds[0]); ++k) {
    CHECK_STATUS(m, jwwgaibu_entity_get(m, k, &e), JWWGAIBU_OK);
    if (e.kind != kinds[k]) {
      fprintf(stderr, "entity %d: kind %d (%s), not %d\n", (int)k, (int)e.kind,
              jwwgaibu_kind_name(e.kind), (int)kinds[k]);
      ++failures;
    }
  }
  /* e.u is a union, so each block below reads the member that fits the kind expected at that
     index; the loop above has just checked those kinds. */
  CHECK_STATUS(m, jwwgaibu_entity_get(m, 1, &e), JWWGAIBU_OK);
  CHECK(e.u.line.crv_no == 1 && e.u.line.x2 == 50 && e.u.line.attr.group == 1 &&
        e.u.line.attr.colour == 2 && e.u.line.attr.width == 3);
  CHECK_STATUS(m, jwwgaibu_entity_get(m, 7, &e), JWWGAIBU_OK);
  CHECK(e.u.text.no == 2 && strcmp(e.u.text.text, "\xe7\xaa\x93 A") == 0 &&
        e.u.text.attr.flags == 1);
  CHECK_STATUS(m, jwwgaibu_entity_get(m, 11, &e), JWWGAIBU_OK);
  CHECK(e.u.dim.line.y1 == -10 && strcmp(e.u.dim.text.text, "100") == 0);
  CHECK_STATUS(m, jwwgaibu_entity_get(m, 13, &e), JWWGAIBU_OK);
  CHECK(strcmp(e.u.block.name, "part") == 0 && e.u.block.px == 10);
  CHECK_STATUS(m, jwwgaibu_entity_get(m, 16, &e), JWWGAIBU_OK);
  CHECK(e.u.solid.x4 == 0 && e.u.solid.y4 == 10 && e.u.solid.color == 16711680);
  CHECK_STATUS(m, jwwgaibu_entity_get(m, 20, &e), JWWGAIBU_OK);
  CHECK(e.u.round_solid.sa == 90 && e.u.round_solid.da == 180 && e.u.round_solid.ri == 2);

  /* Indices out of range name themselves and change nothing. */
  CHECK_STATUS(m, jwwgaibu_entity_get(m, n, &e), JWWGAIBU_ERR_RANGE);
  CHECK(contains(jwwgaibu_message(m), "24") && contains(jwwgaibu_message(m), "0 to 23"));
  CHECK_STATUS(m, jwwgaibu_entity_get(m, -1, &e), JWWGAIBU_ERR_RANGE);
  CHECK_STATUS(m, jwwgaibu_point_get(m, 0, &p), JWWGAIBU_ERR_RANGE);
  CHECK_STATUS(m, jwwgaibu_point_get(m, 100, &p), JWWGAIBU_ERR_RANGE);
  CHECK_STATUS(m, jwwgaibu_layer_get(m, 16, 0, &state, NULL), JWWGAIBU_ERR_RANGE);
  CHECK_STATUS(m, jwwgaibu_text_kind_get(m, 11, &tk), JWWGAIBU_ERR_RANGE);
  CHECK_STATUS(m, jwwgaibu_rgb_get(m, 357, &state), JWWGAIBU_ERR_RANGE);
  /* Both arguments are wrong here, the index and the null transform, and the null is the one
     reported. */
  CHECK_STATUS(m, jwwgaibu_transform_entity(m, n, NULL), JWWGAIBU_ERR_NULL);
  /* An unknown kind gives an empty string, not a null pointer. */
  CHECK(strcmp(jwwgaibu_kind_name(99), "") == 0 && strcmp(jwwgaibu_kind_name(12), "sc solid") == 0);
}

/* Output commands reach the buffer as the host's lines; an ill-formed text
 * is refused and sends nothing. */
static void output(void) {
  /* A model of its own starts with an empty buffer, so the counts below depend only on the calls
     made here. */
  jwwgaibu_model* m = NULL;
  CHECK_STATUS(m, jwwgaibu_new(&m), JWWGAIBU_OK);
  CHECK_STATUS(m, jwwgaibu_s_init(m), JWWGAIBU_OK);
  CHECK_STATUS(m, jwwgaibu_s_lgrp(m, 3), JWWGAIBU_OK);
  CHECK_STATUS(m, jwwgaibu_s_lay(m, 4), JWWGAIBU_OK);
  CHECK_STATUS(m, jwwgaibu_s_col(m, 5, 0), JWWGAIBU_OK);
  CHECK_STATUS(m, jwwgaibu_s_col(m, 5, 0), JWWGAIBU_OK); /* no change: nothing sent */
  CHECK_STATUS(m, jwwgaibu_s_line(m, 0, 0, 100, 50.5), JWWGAIBU_OK);
  CHECK_STATUS(m, jwwgaibu_s_circle(m, 1, 2, 3), JWWGAIBU_OK);
  CHECK_STATUS(m, jwwgaibu_s_text(m, 0, 1, 2, 1, 0, "\xe7\xaa\x93"), JWWGAIBU_OK);
  /* A text is two entries, saved as one line. */
  CHECK(sent_count(m) == 7);
  /* Seven entries: one each for group, layer, first colour, line and circle, and two for the text;
     the init and the repeated colour add none. The guard keeps a wrong count from also asking for
     entries that do not exist. */
  if (sent_count(m) == 7) {
    CHECK(strcmp(sent_line(m, 0), "lg3") == 0);
    CHECK(strcmp(sent_line(m, 1), "ly4") == 0);
    CHECK(strcmp(sent_line(m, 2), "lc5") == 0);
    CHECK(strcmp(sent_line(m, 3), "0 0 100 50.5") == 0);
    CHECK(strcmp(sent_line(m, 4), "ci 1 2 3") == 0);
    CHECK(strcmp(sent_line(m, 5), "ch 1 2 1 0 \"") == 0);
    CHECK(strcmp(sent_line(m, 6), "\xe7\xaa\x93") == 0);
  }
  /* Three ways to be ill-formed: a byte that never occurs in UTF-8, then an encoded surrogate,
     then an overlong form. */
  CHECK_STATUS(m, jwwgaibu_s_text(m, 0, 1, 2, 1, 0, "bad \xff"), JWWGAIBU_ERR_UTF8);
  CHECK(contains(jwwgaibu_message(m), "not UTF-8"));
  CHECK_STATUS(m, jwwgaibu_s_text(m, 0, 1, 2, 1, 0, "\xed\xa0\x80"), JWWGAIBU_ERR_UTF8);
  CHECK_STATUS(m, jwwgaibu_s_comment(m, "\xc0\xaf"), JWWGAIBU_ERR_UTF8);
  /* Still seven, so a refused text does not leave even the first of its two entries behind. */
  CHECK(sent_count(m) == 7);
  CHECK_STATUS(m, jwwgaibu_sent_get(m, 7, NULL), JWWGAIBU_ERR_NULL);
  CHECK_STATUS(m, jwwgaibu_stop(m), JWWGAIBU_OK);
  /* Stopping discards everything sent; main relies on this between its answers. */
  CHECK(sent_count(m) == 0);
  jwwgaibu_free(m);
}

/* Transforms: exact quarter turns, composition and inverse. */
static void similarities(void) {
  jwwgaibu_similarity r, mv, both, inv;
  double x = 1, y = 0, f = 0, deg = 0;
  int32_t mirrors = -1;
  CHECK(jwwgaibu_rotation(90, 0, 0, &r) == JWWGAIBU_OK);
  CHECK(jwwgaibu_map_point(&r, &x, &y) == JWWGAIBU_OK);
  /* Compared with == on purpose: a turn computed from a rounded cosine of 90 degrees would leave x
     near 6e-17 instead of 0. */
  CHECK(x == 0 && y == 1);
  CHECK(jwwgaibu_translation(10, 0, &mv) == JWWGAIBU_OK);
  /* The first argument is applied first: (1, 0) turns to (0, 1) and then moves to (10, 1). The
     other order would move to (11, 0) and turn to (0, 11). */
  CHECK(jwwgaibu_then(&r, &mv, &both) == JWWGAIBU_OK);
  /* map_point writes its result over x and y, so the starting point has to be set again. */
  x = 1, y = 0;
  jwwgaibu_map_point(&both, &x, &y);
  CHECK(x == 10 && y == 1);
  CHECK(jwwgaibu_inverse(&both, &inv) == JWWGAIBU_OK);
  jwwgaibu_map_point(&inv, &x, &y);
  /* The inverse is held to a tolerance only, unlike the quarter turn above. */
  CHECK(x > 1 - 1e-12 && x < 1 + 1e-12 && y > -1e-12 && y < 1e-12);
  CHECK(jwwgaibu_mirror(0, 0, 1, 1, &r) == JWWGAIBU_OK);
  CHECK(jwwgaibu_similarity_parts(&r, &f, &deg, &mirrors) == JWWGAIBU_OK);
  CHECK(f == 1 && mirrors == 1);
}

int main(int argc, char** argv) {
  jwwgaibu_model* m = NULL;
  jwwgaibu_model* back = NULL;
  jwwgaibu_load_report in;
  jwwgaibu_save_report out;
  jwwgaibu_similarity mv;
  /* Stays at its keep-everything value for the first answer, which must match the expected file;
     colour and layer are set only for the last one. */
  jwwgaibu_overrides keep = JWWGAIBU_KEEP_ALL;
  char answer[4096], missing[4096];
  char *want, *got;
  long want_size, got_size;
  int32_t n = 0;

  if (argc != 5) {
    fprintf(stderr, "usage: capi_test EVERY_KIND.TXT EXPECTED_MOVE.TXT WORKDIR EXPECTED_COPY.TXT\n");
    return 2;
  }
  snprintf(answer, sizeof answer, "%s/JWC_TEMP.TXT", argv[3]);
  /* Runs through a folder that must not exist in WORKDIR; the same path serves the failing load
     and the failing save. */
  snprintf(missing, sizeof missing, "%s/no such folder/JWC_TEMP.TXT", argv[3]);
  CHECK(strcmp(jwwgaibu_version(), JWWGAIBU_TEST_VERSION) == 0);
  CHECK(strcmp(jwwgaibu_status_text(JWWGAIBU_ERR_RANGE), "index out of range") == 0);
  /* The sizes a binding checks are this compiler's. */
  CHECK(jwwgaibu_struct_size("jwwgaibu_entity") == sizeof(jwwgaibu_entity));
  CHECK(jwwgaibu_struct_size("jwwgaibu_header") == sizeof(jwwgaibu_header));
  CHECK(jwwgaibu_struct_size("jwwgaibu_similarity") == sizeof(jwwgaibu_similarity));
  CHECK(jwwgaibu_struct_size("nothing") == 0 && jwwgaibu_struct_size(NULL) == 0);
  CHECK(jwwgaibu_field_offset("jwwgaibu_entity", "u") == offsetof(jwwgaibu_entity, u));
  CHECK(jwwgaibu_field_offset("jwwgaibu_text", "text") == offsetof(jwwgaibu_text, text));
  /* An unknown field gives (size_t)-1 because 0 is a valid offset, that of a first member. */
  CHECK(jwwgaibu_field_offset("jwwgaibu_text", "nothing") == (size_t)-1);

  null_arguments();
  output();
  similarities();

  CHECK_STATUS(m, jwwgaibu_new(&m), JWWGAIBU_OK);
  {
    const char* beside = NULL;
    size_t len;
    CHECK_STATUS(m, jwwgaibu_exchange_file_path(m, &beside), JWWGAIBU_OK);
    len = beside ? strlen(beside) : 0;
    /* 12 is the length of JWC_TEMP.TXT. Testing len > 12 first keeps len - 12 and len - 13 from
       wrapping around, as size_t is unsigned. */
    CHECK(len > 12 && strcmp(beside + len - 12, "JWC_TEMP.TXT") == 0 &&
          (beside[len - 13] == '/' || beside[len - 13] == '\\'));
  }
  /* A file that cannot be read: its name and the cause, the model unchanged. */
  CHECK_STATUS(m, jwwgaibu_load(m, missing, &in), JWWGAIBU_ERR_READ);
  CHECK(in.found == 0 && contains(jwwgaibu_message(m), missing) &&
        contains(jwwgaibu_message(m), "no such file"));
  CHECK_STATUS(m, jwwgaibu_load(m, argv[3], NULL), JWWGAIBU_ERR_READ);
  CHECK(contains(jwwgaibu_message(m), "folder"));
  CHECK_STATUS(m, jwwgaibu_load(m, "\xff.txt", NULL), JWWGAIBU_ERR_UTF8);
  CHECK_STATUS(m, jwwgaibu_entity_count(m, &n), JWWGAIBU_OK);
  CHECK(n == 0);

  CHECK_STATUS(m, jwwgaibu_load(m, argv[1], &in), JWWGAIBU_OK);
  CHECK(in.found == 1 && in.unknown_lines.count == 0 && strcmp(in.text, "") == 0);
  /* Has to run before the move, since it checks the coordinates as loaded. */
  reading(m);

  /* The transform example's answer, byte for byte. */
  CHECK_STATUS(m, jwwgaibu_s_init(m), JWWGAIBU_OK);
  jwwgaibu_translation(10, -5, &mv);
  /* Changes the held entities themselves, so they stay moved until the inverse is applied further
     down. */
  CHECK_STATUS(m, jwwgaibu_transform_all(m, &mv), JWWGAIBU_OK);
  CHECK_STATUS(m, jwwgaibu_s_ent_allp(m, &keep), JWWGAIBU_OK);
  /* A folder that does not exist: refused by name, nothing left behind. */
  CHECK_STATUS(m, jwwgaibu_save(m, missing, &out), JWWGAIBU_ERR_WRITE);
  CHECK(out.saved == 0 && contains(jwwgaibu_message(m), "folder does not exist"));
  /* Removes an answer left by an earlier run, so the comparison can only read what this save
     writes. The failed save before it must have kept the buffer, as nothing is sent again in
     between. */
  remove(answer);
  CHECK_STATUS(m, jwwgaibu_save(m, answer, &out), JWWGAIBU_OK);
  CHECK(out.saved == 1 && out.unwritable.count == 0);
  want = read_all(argv[2], &want_size);
  got = read_all(answer, &got_size);
  /* The sizes are compared before memcmp, so it never reads past the shorter buffer. */
  CHECK(want != NULL && got != NULL && want_size == got_size &&
        memcmp(want, got, (size_t)want_size) == 0);
  free(want);
  free(got);

  /* Originals and moved copies in one answer; the held entities unchanged. */
  {
    jwwgaibu_reemission first = JWWGAIBU_REEMISSION_DEFAULT;
    jwwgaibu_reemission second = JWWGAIBU_REEMISSION_DEFAULT;
    jwwgaibu_reemission_report rr;
    jwwgaibu_similarity back_again;
    /* The first pass leaves out its epilogue and the second its prologue, so that the two join
       into one answer. */
    first.epilogue = 0;
    second.prologue = 0;
    jwwgaibu_inverse(&mv, &back_again);
    /* Undoes the earlier move: an x of 50 had become 60 and is 50 again, so the first pass can
       write the originals. */
    CHECK_STATUS(m, jwwgaibu_transform_all(m, &back_again), JWWGAIBU_OK);
    CHECK_STATUS(m, jwwgaibu_stop(m), JWWGAIBU_OK);
    CHECK_STATUS(m, jwwgaibu_s_init(m), JWWGAIBU_OK);
    /* A null transform writes the entities where they are; the report pointer may be null too. */
    CHECK_STATUS(m, jwwgaibu_reemit(m, NULL, &first, NULL), JWWGAIBU_OK);
    CHECK_STATUS(m, jwwgaibu_reemit(m, &mv, &second, &rr), JWWGAIBU_OK);
    CHECK(rr.stopped == 0 && rr.blocks_left_out.count == 1 && contains(rr.text, "block"));
    CHECK_STATUS(m, jwwgaibu_save(m, answer, &out), JWWGAIBU_OK);
    /* The save's report counts one block reference, although two passes went over the same
       entities. */
    CHECK(out.blocks_left_out.count == 1);
    want = read_all(argv[4], &want_size);
    got = read_all(answer, &got_size);
    CHECK(want != NULL && got != NULL && want_size == got_size &&
          memcmp(want, got, (size_t)want_size) == 0);
    free(want);
    free(got);
  }

  /* Appending, and overrides in force for every entity. */
  CHECK_STATUS(m, jwwgaibu_a_lgrp(m, 5), JWWGAIBU_OK);
  CHECK_STATUS(m, jwwgaibu_a_line(m, 0, 0, 1, 1), JWWGAIBU_OK);
  CHECK_STATUS(m, jwwgaibu_entity_count(m, &n), JWWGAIBU_OK);
  /* The 24 loaded entities and the appended line; setting the group adds no entity but applies to
     the line after it. */
  CHECK(n == 25);
  CHECK_STATUS(m, jwwgaibu_stop(m), JWWGAIBU_OK);
  CHECK_STATUS(m, jwwgaibu_s_init(m), JWWGAIBU_OK);
  keep.colour = 7;
  keep.layer = 9;
  CHECK_STATUS(m, jwwgaibu_s_ent_all(m, &keep), JWWGAIBU_OK);
  CHECK_STATUS(m, jwwgaibu_save(m, answer, NULL), JWWGAIBU_OK);

  /* Read back: every entity but the block reference, which re-emission does
   * not write, the appended one included, in the overridden colour and
   * layer. */
  CHECK_STATUS(back, jwwgaibu_new(&back), JWWGAIBU_OK);
  CHECK_STATUS(back, jwwgaibu_load(back, answer, NULL), JWWGAIBU_OK);
  CHECK_STATUS(back, jwwgaibu_entity_count(back, &n), JWWGAIBU_OK);
  CHECK(n == 24);
  {
    jwwgaibu_entity e;
    int32_t k;
    for (k = 0; k < n; ++k) {
      CHECK_STATUS(back, jwwgaibu_entity_get(back, k, &e), JWWGAIBU_OK);
      /* Reads the layer through the line member whatever the kind, which relies on the attributes
         lying at the same place in every union member. */
      CHECK(e.u.line.attr.layer == 9);
      if (e.kind == JWWGAIBU_LINE) CHECK(e.u.line.attr.colour == 7);
    }
    CHECK_STATUS(back, jwwgaibu_entity_get(back, n - 1, &e), JWWGAIBU_OK);
    /* The appended line comes last and keeps group 5, because only colour and layer were
       overridden. */
    CHECK(e.kind == JWWGAIBU_LINE && e.u.line.attr.group == 5 && e.u.line.x2 == 1);
  }
  jwwgaibu_free(back);
  jwwgaibu_free(m);

  if (failures) fprintf(stderr, "%d check(s) failed\n", failures);
  else printf("capi_test: every check passed\n");
  /* POSIX systems keep only the low eight bits of an exit status, so without the cap 256 failures
     would read as success. */
  return failures > 100 ? 100 : failures;
}
