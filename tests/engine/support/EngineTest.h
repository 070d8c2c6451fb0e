#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "desktop/host/Host.h"
#include "desktop/host/automation/Robot.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/Scene.h"
#include "tests/engine/support/Matchers.h"
#include "tests/engine/support/TempFolder.h"

namespace test {

enum class Device {
    Tablet,  ///< 1280 x 800 pixels, a design 1536 high, multiplier 2
    Phone,   ///< 1600 x 720 pixels, a design 1536 high, multiplier 3, and the platform says that it is a phone
    Exact,   ///< 400 x 300 pixels, one to a design unit: quick, and for tests of single pixels
};

/// The engine on a host with no window: real GL, text and mixer, a fresh writable folder, the built content on the
/// app's search paths, and an empty scene running. The test is the `Robot` that uses it:
///
///     TEST_F(DialogTest, ClosesOnOk) {
///         show(Dialog::create());
///         tap("OK");
///         seconds(0.5);
///         EXPECT_FALSE(shows("OK"));
///     }
class EngineTest : public testing::Test, public desktop::Robot {
protected:
    explicit EngineTest(Device device = Device::Tablet);
    ~EngineTest() override;

    engine::Scene* scene() const;
    engine::Size winSize() const;

    /// Adds `node` to the running scene, which keeps it alive, and gives it back. It leaves the scene when the test
    /// ends: a scene that the app keeps for good, such as the editor's, would otherwise hand the next test's touches to
    /// it.
    template <class T>
    T* show(T* node) {
        scene()->addChild(node);
        m_shown.emplace_back(node);
        return node;
    }
    template <class T>
    T* show(T* node, engine::Point position) {
        node->setPosition(position);
        return show(node);
    }

    /// Saves the frame as "BUILD/shots/SUITE.TEST[.name].png". A test that fails leaves one by itself.
    void shot(std::string_view name = {});
    /// The colours at points of the scene, read from one frame: drawing a frame for each of many points takes
    /// minutes on a busy machine.
    std::vector<engine::Color> pixelsAt(const std::vector<engine::Point>& points);
    /// How loud the mixer's output is over the next moment of real time, from 0 to 1.
    float loudness();
    /// Destroys the GL context, makes a new one and tells the director.
    void loseContext();

    /// The writable path.
    const TempFolder& folder() const { return m_folder; }
    desktop::Host& host() { return m_host; }

private:
    TempFolder m_folder;
    desktop::Host m_host;
    std::vector<engine::WeakRef<engine::Node>> m_shown;
};

/// Runs each `TEST_P` at both sizes, after `INSTANTIATE_TEST_SUITE_P(, MyTest, test::kBothDevices, test::deviceName)`.
/// `Fixture` takes the device in its constructor.
template <class Fixture = EngineTest>
class OnBothDevices : public testing::WithParamInterface<Device>, public Fixture {
protected:
    OnBothDevices() : Fixture(GetParam()) {}
};

inline const auto kBothDevices = testing::Values(Device::Tablet, Device::Phone);
std::string deviceName(const testing::TestParamInfo<Device>& info);

}
