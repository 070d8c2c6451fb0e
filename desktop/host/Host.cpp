#include "desktop/host/Host.h"

#include <malloc.h>

#include "engine/audio/AudioEngine.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace desktop {

namespace {

/// Blocks from this size on (decoded pictures, the GL driver's textures, text bitmaps) get pages of their own, which
/// go back to the system when the block is freed. Left to itself, the allocator raises this bound after each such
/// free, until pictures of several megabytes come from its heaps, which then keep the space as free space.
constexpr int kOwnPagesFrom = 256 * 1024;

/// Gives back the free pages that the allocator's heaps keep, between blocks still in use as well.
void releaseFreeMemory() {
    malloc_trim(0);
}

}

Host::Host(SdlView::Kind kind, engine::Size size, const std::filesystem::path& writableFolder)
    : m_view(kind, size),
      m_mixer(kind == SdlView::Kind::Window ? MixerOutput::Device::Speakers : MixerOutput::Device::None) {
    mallopt(M_MMAP_THRESHOLD, kOwnPagesFrom);
    engine::Director::sharedInstance()->setReleaseFreeMemory(&releaseFreeMemory);
    auto* files = engine::FileUtils::sharedInstance();
    files->setPackagePath((getInstallFolder() / "assets").string());
    files->setWritablePath(writableFolder.string());
    engine::TextRasterizer::setSharedInstance(&m_rasterizer);
    engine::AudioEngine::sharedInstance()->setOutput(&m_mixer);
}

Host::~Host() {
    auto* director = engine::Director::sharedInstance();
    director->setReleaseFreeMemory({});
    director->dropScenes();
    engine::AutoreleasePool::current().drain();
    engine::TextureCache::sharedInstance()->removeAllTextures();
    engine::Renderer::sharedInstance()->contextLost();
    director->setOpenGLView(nullptr);
    engine::AudioEngine::sharedInstance()->setOutput(nullptr);
    engine::TextRasterizer::setSharedInstance(nullptr);
}

std::filesystem::path Host::getInstallFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
}

}
