// slipmark_pak: packs a data tree into the game's archive, or lists an archive.
//
//   slipmark_pak [--depfile FILE] OUTPUT ROOT   pack every file under ROOT into OUTPUT
//   slipmark_pak --list ARCHIVE                 print each file's size and path
//
// Exits 0, or 1 with one line on stderr.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/archive_format.hpp"
#include "engine/data/data_error.hpp"
#include "engine/data/data_path.hpp"
#include "engine/data/data_tree.hpp"
#include "engine/data/file_bytes.hpp"
#include "tools/pak/atomic_file.hpp"
#include "tools/pak/depfile.hpp"

namespace {

constexpr const char* kUsage =
    "usage: slipmark_pak [--depfile FILE] OUTPUT ROOT | slipmark_pak --list ARCHIVE";

// Derives from std::runtime_error, so main must catch it before std::exception; in the other order
// a bad command line would lose the usage text.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An archive inside the tree it packs would hold its own previous version on the next run.
void CheckOutputOutsideRoot(const std::filesystem::path& output, const std::filesystem::path& root) {
  // The output may not exist yet, so weakly_canonical resolves the part that does and normalises
  // the rest. The root must exist, or canonical throws.
  const std::filesystem::path outputPath =
      std::filesystem::weakly_canonical(std::filesystem::absolute(output));
  const std::filesystem::path rootPath = std::filesystem::canonical(root);
  // The paths are compared part by part, not as text. With root /data/pack, the output
  // /data/pack/a.bin matches the whole root and is refused, while /data/packs/a.bin differs at the
  // second name and passes. An output equal to the root is refused too.
  if (std::mismatch(rootPath.begin(), rootPath.end(), outputPath.begin(), outputPath.end()).first ==
      rootPath.end()) {
    throw std::runtime_error("the archive " + output.string() + " would lie inside the tree it packs");
  }
}

void Pack(const std::filesystem::path& output, const std::filesystem::path& root,
          const std::optional<std::filesystem::path>& depfile) {
  const engine::detail::DataTree tree = engine::detail::ScanDataTree(root);
  CheckOutputOutsideRoot(output, root);
  std::vector<engine::ArchiveFile> files;
  files.reserve(tree.files.size());
  std::vector<std::string> dependencies;
  // A folder's modification time changes when an entry is added or removed, so listing folders
  // lets a build notice a new file, which no earlier depfile could have named.
  for (const std::filesystem::path& folder : tree.folders) dependencies.push_back(folder.string());
  for (const std::string& path : tree.files) {
    const std::filesystem::path file = root / path;
    try {
      // The archive keeps the path as the scan gives it; the read and the depfile use it joined to
      // the root.
      files.push_back({path, engine::detail::ReadFileBytes(file)});
    } catch (const engine::DataError& failure) {
      throw std::runtime_error("cannot read " + engine::detail::QuotePath(file.string()) + ": " +
                               failure.what());
    }
    dependencies.push_back(file.string());
  }
  // Everything that can fail comes before the first write, so a failure leaves both files as they were.
  const std::string depfileText = depfile ? pak::FormatDepfile(output.string(), dependencies) : "";
  // PackArchive finishes as the argument before the write begins, so a throw from it leaves the
  // old archive in place.
  pak::WriteFileAtomically(output, engine::PackArchive(std::move(files)));
  if (depfile) pak::WriteFileAtomically(*depfile, depfileText);
}

void List(const std::filesystem::path& archive) {
  const engine::ArchiveContents contents = engine::UnpackArchiveFile(archive);
  std::size_t total = 0;
  for (const std::string& path : contents.Paths()) {
    // Each path comes from the same contents' own list, so the lookup is expected to succeed.
    const std::size_t size = contents.Find(path)->size();
    total += size;
    std::printf("%12zu  %s\n", size, path.c_str());
  }
  std::printf("%zu files, %zu bytes\n", contents.Paths().size(), total);
}

// Returns 0 or throws; main turns a throw into exit code 1. Help counts only as the sole argument
// and --list only as the first; anywhere else they end as unknown options, unless --depfile takes
// them as its value.
int Run(const std::vector<std::string>& arguments) {
  if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
    std::printf("%s\n", kUsage);
    return 0;
  }
  if (!arguments.empty() && arguments[0] == "--list") {
    if (arguments.size() != 2) throw UsageError("--list takes one archive");
    List(arguments[1]);
    return 0;
  }
  std::optional<std::filesystem::path> depfile;
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "--depfile") {
      if (i + 1 == arguments.size()) throw UsageError("--depfile needs a file");
      // Stepping i here consumes the value, so it may itself begin with '-'. When the option is
      // repeated, the last file wins.
      depfile = arguments[++i];
    } else if (arguments[i].starts_with("-")) {
      throw UsageError("unknown option " + arguments[i]);
    } else {
      positional.push_back(arguments[i]);
    }
  }
  if (positional.size() != 2) throw UsageError("expected an OUTPUT archive and a ROOT folder");
  Pack(positional[0], positional[1], depfile);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& error) {
    std::cerr << "slipmark_pak: " << error.what() << " (" << kUsage << ")\n";
  } catch (const std::exception& error) {
    std::cerr << "slipmark_pak: " << error.what() << "\n";
  }
  return 1;
}
