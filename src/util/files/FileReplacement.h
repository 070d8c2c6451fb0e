#pragma once

#include <string>
#include <string_view>

#include "util/files/OpenFile.h"

namespace util {

/// Replaces or creates a file so that, whatever fails and whenever the process dies, it holds either all of the
/// old content or all of the new: the bytes go to a sibling, which is synced and renamed by `commit`.
/// For content that is already in memory, `runtime::Utils::write` is the one call.
class FileReplacement {
public:
    explicit FileReplacement(std::string_view path);
    /// Without a `commit` the sibling is removed.
    ~FileReplacement();

    /// False from the first failure on; `commit` then fails too, so the result may be left unchecked.
    bool write(std::string_view bytes);
    /// On failure `errno` says why.
    [[nodiscard]] bool commit();

private:
    bool _check(bool succeeded);

    std::string m_sPath;
    std::string m_sSibling;
    OpenFile m_file;
    int m_iError = 0;
};

}
