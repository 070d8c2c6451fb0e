#include "desktop/app/DataFolder.h"

#include <fmt/core.h>
#include <sys/file.h>

#include "desktop/host/StartError.h"

namespace desktop {

namespace fs = std::filesystem;

DataFolder::DataFolder(const fs::path& path) {
    try {
        m_path = fs::weakly_canonical(fs::absolute(path));
        _create();
        _lock();
    } catch (const std::system_error& error) {
        throw StartError(fmt::format("Cannot use {} for data: {}.", path.string(), error.code().message()));
    }
}

void DataFolder::_create() const {
    // A folder that the user made may hold other things, so its permissions are theirs to choose.
    if (fs::create_directories(m_path)) fs::permissions(m_path, fs::perms::owner_all);
    fs::create_directories(getDevicePath());
    fs::permissions(getDevicePath(), fs::perms::owner_all);
}

/// The system drops the lock when the process ends in any way, so none is ever left behind.
void DataFolder::_lock() {
    m_pLock.reset(std::fopen((m_path / "lock").c_str(), "ae"));
    if (m_pLock && flock(fileno(m_pLock.get()), LOCK_EX | LOCK_NB) == 0) return;
    if (errno != EWOULDBLOCK) throw std::system_error(errno, std::generic_category());
    throw StartError(
        fmt::format("Vexlor is already running with the data in {}. Close it first, or give --data another folder.",
                    m_path.string()));
}

}
