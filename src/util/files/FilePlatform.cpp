/*
 * Keeps the platform object that the file helpers ask in one atomic pointer; while that is null, a
 * shared default object answers with the plain behaviour defined below.
 */
#include "util/files/FilePlatform.h"

#include <atomic>

#include "engine/core/Immortal.h"

namespace util {

namespace {

std::atomic<FilePlatform*> g_pInstalled = nullptr;

}

FilePlatform& FilePlatform::current() {
    // Read once into a local: a second read could find null if another thread calls
    // `install(nullptr)` after the test.
    FilePlatform* installed = g_pInstalled;
    return installed ? *installed : engine::immortal<FilePlatform>();
}

void FilePlatform::install(FilePlatform* platform) {
    g_pInstalled = platform;
}

std::string FilePlatform::decipher(std::string_view bytes) {
    return std::string(bytes);
}

std::vector<std::string> FilePlatform::packagedSubDirs(std::string_view) {
    return {};
}

void FilePlatform::setNoBackup(std::string_view, bool) {}

}
