/*
 * Starts each test with an empty screen as the director's scene, and fakes the platform's answer
 * about the connection.
 */
#include "tests/widgets/support/ScreenTest.h"

#include "engine/java/StaticMethods.h"
#include "engine/scene/Director.h"
#include "platform/VexlorJavaBridge.h"
#include "widgets/screen/VexlorSceneBase.h"

namespace test {

ScreenTest::ScreenTest(Device device) : EngineTest(device) {
    VexlorI18N::initAppLanguage();
    screen = engine::create<PlainScreen>();
    engine::Director::sharedInstance()->replaceScene(VexlorSceneBase::createWithLayer(screen));
    frames();
}

void ScreenTest::setConnected(bool connected) {
    // Captured by value, since the stub is called after this function has returned.
    engine::java::defineStatic(data::cppVexlorHelper.classPath(), "isConnected", [connected] { return connected; });
}

}
