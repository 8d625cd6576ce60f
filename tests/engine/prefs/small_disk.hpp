#pragma once
// A small tmpfs of the test's own, to fill up or make read-only. Mounting needs privileges that a test
// may not have: then mounted() is false and why() says what the system answered.

#include <string>

namespace prefs_test {

class SmallDisk {
 public:
  // Mounts a tmpfs of that many bytes on the folder, which must exist.
  SmallDisk(const std::string& folder, std::size_t bytes);
  // Unmounts, taking what is on it along.
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& why() const { return why_; }
  std::string File(const std::string& name) const { return folder_ + "/" + name; }

  // Writes a filler file until the disk is full; Free removes it.
  void Fill();
  void Free();
  void SetReadOnly(bool readOnly);

 private:
  std::string folder_;
  bool mounted_ = false;
  std::string why_;
};

}  // namespace prefs_test
