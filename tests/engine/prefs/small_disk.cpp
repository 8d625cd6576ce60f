/*
 * Mounts a tmpfs of limited size over a folder, so that tests can meet a full or read-only disk. A
 * failed mount is only recorded, so callers must check mounted() first: without the mount, Fill
 * would write to the real disk until that is full.
 */
#include "tests/engine/prefs/small_disk.hpp"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace prefs_test {

SmallDisk::SmallDisk(const std::string& folder, std::size_t bytes) : folder_(folder) {
  const std::string options = "size=" + std::to_string(bytes);
  if (mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0) {
    mounted_ = true;
  } else {
    why_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
  }
}

SmallDisk::~SmallDisk() {
  // MNT_DETACH works even while files on the disk are open, where a plain unmount would be
  // refused.
  if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
}

void SmallDisk::Fill() {
  const int file = open(File("filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(file, 0) << std::strerror(errno);
  const std::vector<char> block(4096, 'f');
  while (write(file, block.data(), block.size()) > 0) {
  }
  // Kept at once, because close may overwrite errno.
  const int error = errno;
  close(file);
  ASSERT_EQ(error, ENOSPC) << std::strerror(error);
}

void SmallDisk::Free() { std::filesystem::remove(File("filler")); }

void SmallDisk::SetReadOnly(bool readOnly) {
  // A remount replaces the flags, so those of the first mount are repeated.
  const unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0);
  ASSERT_EQ(mount(nullptr, folder_.c_str(), nullptr, flags, nullptr), 0) << std::strerror(errno);
}

}  // namespace prefs_test
