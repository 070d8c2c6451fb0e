#include "editor/gif/GifGenerator.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/Actions.h"
#include "platform/CppUtil.h"
#include "runtime/stage/ViewerLayer.h"

namespace appui {

namespace {

// The frame is this size times two, whatever the screen.
constexpr int kBaseWidth = 280;
constexpr int kBaseHeight = 200;
constexpr int kFactor = 2;

}

GifGenerator* GifGenerator::sharedInstance() {
    // Kept to the end of the process, past the engine's own singletons.
    static auto* instance = new engine::Ref<GifGenerator>(engine::create<GifGenerator>());
    return instance->get();
}

bool GifGenerator::init() {
    return Node::init();
}

GifGenerator::~GifGenerator() {
    endCreationAndSaveGif();
}

engine::Size GifGenerator::_getDefaultScreenshotSize() const {
    return {static_cast<float>(kBaseWidth * kFactor), static_cast<float>(kBaseHeight * kFactor)};
}

void GifGenerator::runGifCreation() {
    if (m_bRunning) return;
    m_sOutputPath = getOutputPath();
    // Set here, so that a second call in the same frame starts nothing.
    m_bRunning = true;
    engine::act::Parts steps{engine::act::call(this, &GifGenerator::startGifWriter)};
    const float delay = kFrameDelay / 100.f;
    for (int i = 0; i < kFrameCount; ++i) {
        steps.push_back(engine::act::call(this, &GifGenerator::takeGifFrame));
        steps.push_back(engine::act::delay(delay));
    }
    steps.push_back(engine::act::call(this, &GifGenerator::endGifWriter));
    engine::Action* recording = engine::act::sequence(std::move(steps));
    recording->setTag(kActionTag);
    engine::ActionManager::sharedInstance()->addAction(recording, this, false);
}

std::string GifGenerator::getOutputPath() const {
    // The app may have moved its data folder since the last recording.
    return m_bRunning ? m_sOutputPath : data::CppUtil::getUserDataDir() + kFileName;
}

void GifGenerator::startGifWriter() {
    m_sOutputPath = getOutputPath();
    m_bRunning = true;
    const engine::Size size = _getDefaultScreenshotSize();
    // A file that cannot be made gives no frames, and the recording runs its course all the same.
    m_writer.begin(m_sOutputPath, static_cast<int>(size.width), static_cast<int>(size.height), kFrameDelay);
}

void GifGenerator::_saveGifFrame() {
    const engine::Size size = _getDefaultScreenshotSize();
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    runtime::ViewerLayer::Screenshot shot =
        runtime::ViewerLayer::sharedInstance()->saveScreenshotWithWatermark(width, height);
    if (!m_writer.isOpen()) return;
    // The picture covers the frame and may be larger: its first rows and columns are taken, and what it lacks is
    // white.
    std::vector<uint8_t> frame(static_cast<size_t>(width) * height * 4, 0xFF);
    if (shot.pixels) {
        const int columns = std::min(width, shot.width);
        const int rows = std::min(height, shot.height);
        for (int y = 0; y < rows; ++y) {
            std::memcpy(frame.data() + static_cast<size_t>(y) * width * 4,
                        shot.pixels.get() + static_cast<size_t>(y) * shot.width * 4, static_cast<size_t>(columns) * 4);
        }
    }
    m_writer.writeFrame(frame.data(), kFrameDelay);
}

void GifGenerator::endGifWriter() {
    m_bRunning = false;
    m_writer.end();
    data::CppUtil::saveGifToPhotos(m_sOutputPath);
}

void GifGenerator::endCreationAndSaveGif() {
    engine::ActionManager* actions = engine::ActionManager::sharedInstance();
    if (!actions || !actions->getActionByTag(kActionTag, this)) return;
    actions->removeActionByTag(kActionTag, this);
    endGifWriter();
}

}
