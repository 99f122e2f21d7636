// The least a program can be: the baseline of the process benchmark.
int main() {
  return 0;
}
