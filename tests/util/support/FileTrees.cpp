/*
 * Turns a folder into a map of contents, such a map into a zip archive, and damages a file by one
 * bit.
 */
#include "tests/util/support/FileTrees.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>

#include "util/files/Files.h"

namespace test {

FileTree readTree(const std::string& dir) {
    FileTree tree;
    std::error_code missing;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, missing)) {
        if (!entry.is_regular_file()) continue;
        tree[entry.path().lexically_relative(dir)] = runtime::Utils::readFile(entry.path().string());
    }
    return tree;
}

std::string writeZip(const std::string& path, const FileTree& entries, bool deflate) {
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    for (const auto& [name, content] : entries) {
        // The source points into `content` without a copy, and zip_close reads it, so `entries`
        // must live until then.
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        zip_set_file_compression(archive, zip_file_add(archive, name.c_str(), source, 0),
                                 deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, deflate ? 9 : 0);
    }
    EXPECT_EQ(zip_close(archive), 0);
    return path;
}

void damageFile(const std::string& path, const std::string& bytes) {
    std::string content = runtime::Utils::readFile(path);
    // Flips the lowest bit, so the length stays. When `bytes` is not in the file, `at` throws and
    // nothing is written.
    content.at(content.find(bytes)) ^= 1;
    EXPECT_TRUE(runtime::Utils::write(path, content));
}

}
