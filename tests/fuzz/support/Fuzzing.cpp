/*
 * Stops a fuzzer's process on a broken promise: the reason goes to stderr, then an abort ends the
 * run as a crash would. Files are compared by path alone, so a new name counts and a rewritten
 * file does not.
 */
#include "tests/fuzz/support/Fuzzing.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fuzz {

void require(bool holds, std::string_view what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

std::set<std::string> filesBelow(const std::string& root) {
    std::set<std::string> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error)) files.insert(it->path().string());
    }
    return files;
}

void requireNothingWrittenOutside(const std::string& root, const std::set<std::string>& before,
                                  std::initializer_list<std::string_view> allowed) {
    for (const std::string& file : filesBelow(root)) {
        if (before.contains(file)) continue;
        bool inside = false;
        // This compares plain text, so a folder needs its closing slash: "/t/app" would also admit
        // "/t/apple/x".
        for (const std::string_view folder : allowed) inside = inside || file.starts_with(folder);
        require(inside, "wrote outside its folder: " + file);
    }
}

}
