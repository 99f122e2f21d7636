# Read by cpack before it packs: the file names of the archive are UTF-8 (as
# in the source tree), whatever the caller's locale, so that the archive
# writer takes them as such and marks them UTF-8 for Windows' unpacker.
set(ENV{LC_ALL} C.UTF-8)
