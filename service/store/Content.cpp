#include "service/store/Content.h"

#include "service/http/ApiError.h"
#include "service/support/Files.h"
#include "service/support/Secrets.h"

#include <fmt/format.h>

#include <algorithm>

namespace fs = std::filesystem;

namespace service {

bool Content::has(std::string_view name) const {
    return fs::is_regular_file(_status(name));
}

fs::path Content::path(std::string_view name) const {
    if (!has(name)) throw ApiError(Status::NotFound, "There is no such file.");
    return m_folder / name;
}

std::string Content::read(std::string_view name) const {
    return readFile(path(name));
}

std::vector<std::string> Content::list(std::string_view folder) const {
    if (!fs::is_directory(_status(folder))) return {};
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_folder / folder)) names.push_back(entry.path().filename());
    std::ranges::sort(names);
    return names;
}

std::vector<std::string> Content::filesBelow(std::string_view folder) const {
    if (!fs::is_directory(_status(folder))) return {};
    const fs::path root = m_folder / folder;
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) names.push_back(entry.path().lexically_relative(root));
    }
    std::ranges::sort(names);
    return names;
}

std::string Content::fingerprint(std::string_view folder) const {
    std::string facts;
    for (const std::string& name : filesBelow(folder)) {
        const fs::path file = m_folder / folder / name;
        facts +=
            fmt::format("{} {} {}\n", name, fs::file_size(file), fs::last_write_time(file).time_since_epoch().count());
    }
    return digestOf(facts);
}

fs::file_status Content::_status(std::string_view name) const {
    if (m_folder.empty() || !isSafeRelativePath(name)) return fs::file_status(fs::file_type::not_found);
    std::error_code ignored;
    return fs::status(m_folder / name, ignored);
}

}
