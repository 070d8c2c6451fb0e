/*
 * Writes the new content to a sibling in the target's own folder and renames it over the target at
 * the end. The first failure stays in `m_iError` and stops every later step, while a non-empty
 * `m_sSibling` tells the destructor that there is still a file to remove.
 */
#include "util/files/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "engine/core/DurableFiles.h"
#include "util/files/Listing.h"

namespace util {

FileReplacement::FileReplacement(std::string_view path)
    : m_sPath(path), m_sSibling(unfinishedPathIn(parentDir(path))), m_file(m_sSibling, O_WRONLY | O_CREAT | O_TRUNC) {
    struct stat old {};
    // The rename puts the sibling in the old file's place, so an existing target's permission bits
    // are carried over first.
    if (_check(m_file.isOpen()) && stat(m_sPath.c_str(), &old) == 0) {
        fchmod(m_file.descriptor(), old.st_mode & ACCESSPERMS);
    }
}

FileReplacement::~FileReplacement() {
    // `unlink` may change `errno`, which callers read after a failed `commit`.
    const int reason = errno;
    if (!m_sSibling.empty()) unlink(m_sSibling.c_str());
    errno = reason;
}

bool FileReplacement::write(std::string_view bytes) {
    return m_iError == 0 && _check(m_file.write(bytes));
}

bool FileReplacement::commit() {
    if (m_iError == 0 && _check(m_file.sync() && m_file.close() && engine::durable::rename(m_sSibling, m_sPath))) {
        m_sSibling.clear();
        return true;
    }
    errno = m_iError;
    return false;
}

bool FileReplacement::_check(bool succeeded) {
    if (!succeeded) m_iError = errno;
    return succeeded;
}

}
