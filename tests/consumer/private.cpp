// Includes a header of the library's own build, named by PRIVATE_HEADER: a
// consumer must not reach it, so this never builds (run.sh checks that the
// compiler did not find the header).
#include PRIVATE_HEADER

int main() {
  return 0;
}
