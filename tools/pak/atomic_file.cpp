/*
 * Replaces a file in one step, so a reader sees the old content or the new, not a half-written
 * mix. The bytes go to a temporary file beside the target, which is synced, closed and then
 * renamed over it. If a step throws, the destructor removes the temporary file.
 */
#include "tools/pak/atomic_file.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace pak {
namespace {

// The temporary file is removed unless it was renamed into place.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::filesystem::path& target) : target_(target.string()) {
    // It shares the target's folder because rename cannot cross filesystems.
    std::string pattern =
        (target.parent_path() / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
    fd_ = ::mkstemp(pattern.data());
    if (fd_ < 0) Fail(errno);
    path_ = pattern;
  }
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  void Write(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
      if (written < 0) {
        if (errno == EINTR) continue;
        Fail(errno);
      }
      // write may accept only part of the bytes, so the loop goes on with the rest.
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    // mkstemp makes the file private; the result is an ordinary file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // A umask of 022 gives mode 0644. Syncing before the rename puts the data on disk before the
    // new name points to it.
    if (::fchmod(fd_, 0666 & ~mask) != 0 || ::fsync(fd_) != 0) Fail(errno);
    const int fd = fd_;
    // Cleared first, so the destructor does not close the descriptor again if close fails.
    fd_ = -1;
    if (::close(fd) != 0) Fail(errno);
  }

  void RenameTo(const std::filesystem::path& file) {
    if (::rename(path_.c_str(), file.c_str()) != 0) Fail(errno);
    // An empty path tells the destructor there is nothing to remove.
    path_.clear();
  }

 private:
  [[noreturn]] void Fail(int error) const {
    throw std::runtime_error("cannot write " + target_ + ": " + std::system_category().message(error));
  }

  std::string target_;
  int fd_ = -1;
  std::string path_;
};

}  // namespace

void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  if (error) throw std::runtime_error("cannot write " + file.string() + ": " + error.message());
  TemporaryFile temporary(file);
  temporary.Write(bytes);
  temporary.RenameTo(file);
}

}  // namespace pak
