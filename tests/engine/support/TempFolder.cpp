/*
 * Makes a uniquely named folder in the system's temporary directory, writes files into it and
 * removes it with its contents.
 */
#include "tests/engine/support/TempFolder.h"

#include <cstdlib>
#include <fstream>

namespace test {

TempFolder::TempFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "vexlor-test-XXXXXX";
    // mkdtemp replaces the X's in place, so afterwards the pattern is the real path.
    if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), pattern);
    m_path = pattern;
}

TempFolder::~TempFolder() {
    // With an error code remove_all reports instead of throwing, which a destructor must not do.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string TempFolder::write(std::string_view name, std::string_view bytes) const {
    const std::filesystem::path file = m_path / name;
    std::filesystem::create_directories(file.parent_path());
    // Flushing makes a failed write show in the stream's state now.
    if (!(std::ofstream(file, std::ios::binary) << bytes << std::flush))
        throw std::runtime_error("cannot write " + file.string());
    return file;
}

}
