#pragma once
// Ogg pages inside a file's bytes, for tests and the fuzzer that edit a movie:
// finding them, and setting a page's checksum after an edit, so that the
// edited page still reads and the edit reaches the Theora layer.

#include <cstddef>
#include <string>
#include <vector>

namespace movie_test {

// Where each page starts that lies whole in the file, walking from page to
// page (so a capture pattern inside a page's data is passed over).
std::vector<std::size_t> PageStarts(const std::string& file);
// Where the page's data starts, after its header and segment table.
std::size_t PageBody(const std::string& file, std::size_t page);
// The page must lie whole in the file.
void FixPageChecksum(std::string& file, std::size_t page);

}  // namespace movie_test
