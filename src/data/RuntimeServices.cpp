/*
 * Hands out the installed services through one process-wide, non-owning pointer. While that is
 * null, `current()` falls back to a default instance whose do-nothing methods stand in, so callers
 * always get an object.
 */
#include "data/RuntimeServices.h"

#include "engine/core/Immortal.h"

namespace data {

namespace {

RuntimeServices* g_pInstalled = nullptr;

}

RuntimeServices& RuntimeServices::current() {
    return g_pInstalled ? *g_pInstalled : engine::immortal<RuntimeServices>();
}

void RuntimeServices::install(RuntimeServices* services) {
    g_pInstalled = services;
}

engine::Ref<runtime::ProjectMetadata> RuntimeServices::readMetadata(const util::JsonValue&, std::string_view) {
    return nullptr;
}

engine::Ref<engine::Texture> RuntimeServices::renderSkeleton(const util::JsonValue&) {
    return nullptr;
}

}
