/*
 * Learns by trial on one throwaway page whether writable memory may become executable; a failed
 * mapping also counts as no.
 */
#include "runtime/machine/ExecutableMemory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace runtime {

bool ExecutableMemory::mayBeMade() {
    const auto size = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    void* page = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) {
        engine::log("no memory for machine code: {}", std::strerror(errno));
        return false;
    }
    // Write access is dropped as execution is granted, so the page never has both.
    const bool made = mprotect(page, size, PROT_READ | PROT_EXEC) == 0;
    // Logged before munmap, which could overwrite errno.
    if (!made) engine::log("memory may not be made executable here: {}", std::strerror(errno));
    munmap(page, size);
    return made;
}

}
