#include "desktop/host/LeakChecking.h"

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

/// Fontconfig refers to its memory by offsets, which the leak checker cannot follow.
extern "C" const char* __lsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier): the checker's hook
    return "leak:libfontconfig\n";
}

namespace desktop {

void keepLibrariesLoaded() {
    using Names = std::vector<std::string>;
    Names names;
    const auto note = [](dl_phdr_info* library, size_t, void* list) {
        static_cast<Names*>(list)->emplace_back(library->dlpi_name);
        return 0;
    };
    dl_iterate_phdr(note, &names);
    for (const std::string& name : names) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

}
