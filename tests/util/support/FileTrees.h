#pragma once

#include <map>
#include <string>

namespace test {

/// Contents by relative path.
using FileTree = std::map<std::string, std::string>;

/// Every regular file below `dir`, hidden ones too.
FileTree readTree(const std::string& dir);

/// Writes an archive of exactly these entries, however hostile their names, and gives its path back.
/// They are stored uncompressed, so that `damageFile` can find their content, unless `deflate` says otherwise.
std::string writeZip(const std::string& path, const FileTree& entries, bool deflate = false);

/// Changes one byte of the first occurrence of `bytes` in a file.
void damageFile(const std::string& path, const std::string& bytes);

}
