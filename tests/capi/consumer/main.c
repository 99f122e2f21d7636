/* Circles the end of every line of the exchange file named first, and
 * saves the answer into it. */
#include <stdio.h>

#include "jwwgaibu.h"

int main(int argc, char** argv) {
  jwwgaibu_model* m = NULL;
  jwwgaibu_entity e;
  int32_t n = 0, k;
  if (argc != 2 || jwwgaibu_new(&m) != JWWGAIBU_OK) return 2;
  if (jwwgaibu_load(m, argv[1], NULL) != JWWGAIBU_OK) {
    fprintf(stderr, "%s\n", jwwgaibu_message(m));
    jwwgaibu_free(m);
    return 1;
  }
  jwwgaibu_s_init(m);
  jwwgaibu_entity_count(m, &n);
  for (k = 0; k < n; ++k) {
    if (jwwgaibu_entity_get(m, k, &e) == JWWGAIBU_OK && e.kind == JWWGAIBU_LINE) {
      jwwgaibu_s_circle(m, e.u.line.x2, e.u.line.y2, 5);
    }
  }
  k = jwwgaibu_save(m, argv[1], NULL) == JWWGAIBU_OK ? 0 : 1;
  jwwgaibu_free(m);
  return k;
}
