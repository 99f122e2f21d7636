// The floor of the process benchmark: the file traffic of a run by the host
// and nothing else. Beside its executable it reads the settings file and
// JWC_TEMP.TXT, then replaces each as the tool does: a new file written, its
// data flushed to the disk, renamed over the old one. The answer is the
// exchange file's own bytes, of the same order of size as the tool's.
#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace {

std::string ReadAll(const std::string& path) {
  std::string out;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return out;
  char buf[1 << 16];
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
  ::close(fd);
  return out;
}

bool Replace(const std::string& path, const std::string& bytes) {
  const std::string temp = path + ".floor.tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  const bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                  ::fsync(fd) == 0;
  return ::close(fd) == 0 && ok && ::rename(temp.c_str(), path.c_str()) == 0;
}

}  // namespace

int main() {
  char self[4096];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return 1;
  std::string dir(self, static_cast<size_t>(n));
  dir.resize(dir.rfind('/') + 1);
  const std::string settings = ReadAll(dir + "k274_bench_floor.dat");
  const std::string exchange = ReadAll(dir + "JWC_TEMP.TXT");
  const bool ok = Replace(dir + "JWC_TEMP.TXT", exchange) &&
                  Replace(dir + "k274_bench_floor.dat", "50\r\n50\r\n1\r\n2\r\n0\r\n0\r\n-1\r\n");
  return ok && !exchange.empty() ? 0 : 1;
}
