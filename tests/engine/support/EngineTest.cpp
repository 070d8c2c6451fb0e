#include "tests/engine/support/EngineTest.h"

#include "engine/core/MissingAssets.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/java/StaticMethods.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "entry/DisplaySetup.h"

namespace test {
namespace {

using engine::Director;

constexpr engine::Size kExactSize{400, 300};
constexpr std::chrono::seconds kPatience{15};
/// Longer than the mixer's buffer, so that what was asked for last is what is heard.
constexpr std::chrono::milliseconds kListeningTime{50};

/// Now to the second, so that what a test reads of the clock is the same at every run: a timer that counts whole
/// milliseconds reads the same after the same frames.
engine::Clock::Duration startTime() {
    return std::chrono::floor<std::chrono::seconds>(engine::Clock::now());
}

engine::Size frameSizeOf(Device device) {
    if (device == Device::Exact) return kExactSize;
    return device == Device::Phone ? desktop::kPhoneSize : desktop::kTabletSize;
}

}

EngineTest::EngineTest(Device device)
    : Robot(startTime()), m_host(desktop::SdlView::Kind::Offscreen, frameSizeOf(device), m_folder.path()) {
    const bool isPhone = device == Device::Phone;
    engine::java::defineStatic("com/vexlor/VexlorBlockCoding/Vexlor", "isPhone", [isPhone] { return isPhone; });
    entry::DisplaySetup{m_folder.path("_app/"), isPhone}.applyTo(m_host.getView());
    if (device == Device::Exact)
        m_host.getView().setDesignResolutionSize(kExactSize, engine::ResolutionPolicy::ShowAll);
    engine::MissingAssets::clear();
    setPatience(kPatience);

    Director* director = Director::sharedInstance();
    director->startAnimation();
    director->replaceScene(engine::Scene::create());
    // A first frame with nothing to show need not wake the GL driver.
    director->setDrawingOff(true);
    frames();
    // A scene that has just come in takes no input for a moment; the test begins after it.
    waitUntil([director] { return director->isTakingInput(); }, "the first scene to take input");
    director->setDrawingOff(false);
}

EngineTest::~EngineTest() {
    if (HasFailure() && Director::sharedInstance()->getOpenGLView()) shot("failed");
    engine::TouchDispatcher::sharedInstance()->cancelAllFingers();
    for (const engine::WeakRef<engine::Node>& shown : m_shown) {
        if (const engine::Ref<engine::Node> node = shown.lock()) node->removeFromParent();
    }
    // What the test gave the platform to answer may point into the test, which is gone.
    engine::java::undefineAll();
}

engine::Scene* EngineTest::scene() const {
    return Director::sharedInstance()->getRunningScene();
}

engine::Size EngineTest::winSize() const {
    return Director::sharedInstance()->getWinSize();
}

void EngineTest::shot(std::string_view name) {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string file =
        fmt::format("{}.{}{}{}.png", info->test_suite_name(), info->name(), name.empty() ? "" : ".", name);
    std::ranges::replace(file, '/', '-');
    saveShot(desktop::Host::getInstallFolder() / "shots" / file);
}

std::vector<engine::Color> EngineTest::pixelsAt(const std::vector<engine::Point>& points) {
    const engine::Ref<engine::Image> frame = capture();
    const engine::Director* director = engine::Director::sharedInstance();
    const engine::GLView& view = *director->getOpenGLView();
    const int height = static_cast<int>(view.getFrameSize().height);
    std::vector<engine::Color> colors;
    for (const engine::Point point : points) {
        const engine::Point pixel = view.viewToFrame(director->worldToView(point));
        // The frame's rows start at its top; those that `pixelAt` reads, at its bottom.
        const int rowFromBottom = static_cast<int>(view.getFrameSize().height - pixel.y);
        const engine::Color color = frame->getPixel(static_cast<int>(pixel.x), height - 1 - rowFromBottom);
        colors.push_back(color.withAlpha(255));
    }
    return colors;
}

float EngineTest::loudness() {
    int peak = 0;
    for (const int sample : m_host.getMixer().record(kListeningTime)) peak = std::max(peak, std::abs(sample));
    return static_cast<float>(peak) / INT16_MAX;
}

void EngineTest::loseContext() {
    m_host.getView().recreateContext();
    Director::sharedInstance()->contextRecreated();
}

std::string deviceName(const testing::TestParamInfo<Device>& info) {
    return info.param == Device::Phone ? "Phone" : "Tablet";
}

}
