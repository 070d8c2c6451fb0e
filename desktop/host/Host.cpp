#include "desktop/host/Host.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace desktop {

Host::Host(SdlView::Kind kind, engine::Size size, const std::filesystem::path& writableFolder)
    : m_view(kind, size),
      m_mixer(kind == SdlView::Kind::Window ? MixerOutput::Device::Speakers : MixerOutput::Device::None) {
    auto* files = engine::FileUtils::sharedInstance();
    files->setPackagePath((getInstallFolder() / "assets").string());
    files->setWritablePath(writableFolder.string());
    engine::TextRasterizer::setSharedInstance(&m_rasterizer);
    engine::AudioEngine::sharedInstance()->setOutput(&m_mixer);
}

Host::~Host() {
    auto* director = engine::Director::sharedInstance();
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
