/*
 * Keeps each blob as one file and ties its fate to the transaction of the calling thread. `make`
 * writes the file at once and notes it in `m_pending`; `remove` only notes the path.
 * `_finishTransaction`, called on that same thread, then deletes the added files after a rollback
 * or moves the removed ones to the queue `m_removed` after a commit. `m_mutex` guards both lists,
 * while files are written and deleted outside it.
 */
#include "service/store/Blobs.h"

#include "service/support/Files.h"
#include "service/support/Secrets.h"

#include <stdexcept>

namespace service {
namespace {

// Written as 32 hexadecimal digits, the length that `path` insists on.
constexpr std::size_t kIdBytes = 16;
/// The first digits of an id name a subfolder, which keeps the folders small.
constexpr std::size_t kSubfolderDigits = 2;

}

std::string Blobs::put(std::string_view bytes) {
    return make([&](const std::filesystem::path& file) { writeFile(file, bytes); });
}

std::string Blobs::make(const std::function<void(const std::filesystem::path& file)>& write) {
    std::string id = randomHex(kIdBytes);
    const std::filesystem::path file = path(id);
    createPrivateFolders(file.parent_path());
    try {
        write(file);
        std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        // Before any row names it: its bytes, and its name in the folder.
        syncToDisk(file);
        syncToDisk(file.parent_path());
    } catch (...) {
        std::error_code ignored;  // what a full disk left of it
        std::filesystem::remove(file, ignored);
        throw;
    }
    // Taken only now, so that a slow write does not hold up other threads.
    const std::scoped_lock lock(m_mutex);
    _pending().added.push_back(file);
    return id;
}

std::string Blobs::read(std::string_view id) const {
    return readFile(path(id));
}

// The file stays readable until the commit and for `m_keptAfterRemoval` after it; a rollback just
// forgets the note.
void Blobs::remove(std::string_view id) {
    const std::filesystem::path file = path(id);
    const std::scoped_lock lock(m_mutex);
    _pending().removed.push_back(file);
}

// Digits alone cannot form a separator or "..", so no id leads out of the folder. An id that
// begins with "3f" lies in the subfolder "3f" under its full name. Whether the file exists is not
// checked.
std::filesystem::path Blobs::path(std::string_view id) const {
    if (id.size() != 2 * kIdBytes || id.find_first_not_of("0123456789abcdef") != std::string_view::npos) {
        throw std::invalid_argument("not the id of a blob");
    }
    return m_folder / id.substr(0, kSubfolderDigits) / id;
}

// A file still being written, or one whose row was committed after `named` was gathered, may be in
// neither set: only `age` spares it, so it must be longer than either takes.
Blobs::Swept Blobs::sweep(const std::set<std::string, std::less<>>& named, std::chrono::seconds age) {
    std::set<std::filesystem::path> busy;
    {
        const std::scoped_lock lock(m_mutex);
        for (const auto& [thread, pending] : m_pending) busy.insert(pending.added.begin(), pending.added.end());
        for (const auto& [time, file] : m_removed) busy.insert(file);
    }
    const auto oldest = std::filesystem::file_time_type::clock::now() - age;
    Swept swept;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_folder, error)) {
        std::error_code ignored;  // a file that another process removes meanwhile is gone all the same
        if (!entry.is_regular_file(ignored) || named.contains(entry.path().filename().string()) ||
            busy.contains(entry.path()) || entry.last_write_time(ignored) > oldest) {
            continue;
        }
        // Asked before the removal, since afterwards there is nothing to measure.
        const std::uintmax_t size = entry.file_size(ignored);
        if (std::filesystem::remove(entry.path(), ignored)) {
            ++swept.files;
            swept.bytes += size;
        }
    }
    return swept;
}

// The caller holds `m_mutex`. The first use in a transaction creates the entry.
Blobs::Pending& Blobs::_pending() {
    return m_pending[std::this_thread::get_id()];
}

Blobs::~Blobs() {
    std::error_code ignored;
    for (const auto& [time, file] : m_removed) std::filesystem::remove(file, ignored);
}

void Blobs::_finishTransaction(bool committed) {
    const auto now = std::chrono::steady_clock::now();
    std::vector<std::filesystem::path> gone;
    {
        const std::scoped_lock lock(m_mutex);
        if (const auto found = m_pending.find(std::this_thread::get_id()); found != m_pending.end()) {
            Pending& pending = found->second;
            if (committed) {
                for (auto& file : pending.removed) m_removed.emplace_back(now, std::move(file));
            } else {
                gone = std::move(pending.added);
            }
            m_pending.erase(found);
        }
        // No timer empties the queue: with 60 seconds, a file removed at second 100 goes when any
        // thread finishes a transaction from second 160 on. The oldest stand in front, so the loop
        // stops at the first that is too young.
        while (!m_removed.empty() && now - m_removed.front().first >= m_keptAfterRemoval) {
            gone.push_back(std::move(m_removed.front().second));
            m_removed.pop_front();
        }
    }
    std::error_code ignored;  // a file left behind costs only space
    for (const auto& file : gone) std::filesystem::remove(file, ignored);
}

}
