/*
 * Reads a whole regular file through POSIX calls. The descriptor is opened first and checked
 * afterwards, so the file that was checked is the one being read, even if the path changes
 * meanwhile. The wrapper closes it on every way out, exceptions included.
 */
#include "engine/data/file_bytes.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/data/data_error.hpp"

namespace engine::detail {
namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

[[noreturn]] void ThrowErrno(int error) { throw DataError(std::system_category().message(error)); }

}  // namespace

std::string ReadFileBytes(const std::filesystem::path& file) {
  // Without O_NONBLOCK, opening a pipe that has no writer would wait here, before the type check
  // could refuse it.
  const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) ThrowErrno(errno);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) ThrowErrno(errno);
  if (S_ISDIR(info.st_mode)) throw DataError("it is a folder");
  if (!S_ISREG(info.st_mode)) throw DataError("it is not a regular file");

  // The size is a hint only: the file may change while it is read.
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[64 * 1024];
  while (true) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got == 0) return bytes;
    if (got < 0) {
      // A signal interrupted the read before it delivered data, so it is simply tried again.
      if (errno == EINTR) continue;
      ThrowErrno(errno);
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
}

}  // namespace engine::detail
