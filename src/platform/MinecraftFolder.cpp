/*
 * Holds the host's installed folder in a file-local pointer, null until then.
 */
#include "platform/MinecraftFolder.h"

namespace platform {

namespace {

MinecraftFolder* g_pFolder = nullptr;

}

MinecraftFolder* MinecraftFolder::current() {
    return g_pFolder;
}

void MinecraftFolder::install(MinecraftFolder* folder) {
    g_pFolder = folder;
}

}
