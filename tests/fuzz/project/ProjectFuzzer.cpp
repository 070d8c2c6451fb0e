// Reads a project document from a stranger, runs it for some frames and writes it back. Nothing may crash, hang or
// leak into memory errors, whatever the document holds.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/java/StaticMethods.h"
#include "platform/VexlorJavaBridge.h"
#include "runtime/format/Serialize.h"
#include "tests/engine/support/TempFolder.h"
#include "tests/runtime/support/ProgramRunner.h"
#include "util/JsonUtils.h"

namespace {

constexpr int kFrames = 30;

/// Once for the whole run: a folder of its own, and a device that is offline, so that no block reaches a network.
bool setUp() {
    static const test::TempFolder folder;
    engine::FileUtils::sharedInstance()->setWritablePath(folder.path());
    engine::java::defineStatic(data::cppVexlorHelper.classPath(), "isConnected", [] { return false; });
    return true;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = setUp();
    static_cast<void>(ready);

    const engine::AutoreleasePool pool;
    const test::ProgramRunner runner;
    runtime::Serialize::deserialize(std::string_view(reinterpret_cast<const char*>(data), size), {});
    runner.runtime().startScripts();
    runner.runFrames(kFrames);

    util::JsonDocument document;
    runtime::Serialize::serialize(document, {});
    util::JsonUtils::json2string(document);
    return 0;
}
