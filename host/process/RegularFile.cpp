#include "host/process/RegularFile.h"

namespace k274host::os {

std::string KindName(NodeKind kind) {
  switch (kind) {
    case NodeKind::Absent:
      return "missing";
    case NodeKind::File:
      return "a regular file";
    case NodeKind::Link:
      return "a symbolic link";
    case NodeKind::Folder:
      return "a folder";
    case NodeKind::Fifo:
      return "a FIFO";
    case NodeKind::Device:
      return "a device";
    case NodeKind::Other:
      break;
  }
  return "a special file";
}

}  // namespace k274host::os
