// Reads a stranger's tutorial page, the small subset of HTML that a project's notes carry, with the blocks that its
// pictures describe. Nothing may crash, hang or leak, and a picture comes out with its image or not at all.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "runtime/format/Serialize.h"
#include "runtime/model/Block.h"
#include "runtime/tutorial/TutorialElement.h"
#include "runtime/tutorial/TutorialStep.h"
#include "tests/engine/support/TempFolder.h"
#include "tests/fuzz/support/Fuzzing.h"
#include "util/JsonUtils.h"

namespace {

using Kind = data::TutorialElement::Kind;

bool setUp() {
    static const test::TempFolder folder;
    engine::FileUtils::sharedInstance()->setWritablePath(folder.path());
    return true;
}

/// The block of an element's "data-block", read as the tutorial window reads it.
void readBlock(std::string_view code) {
    util::JsonDocument document;
    document.Parse(code.data(), code.size());
    if (document.HasParseError() || !document.IsObject()) return;
    const engine::Ref<runtime::Block> block(runtime::Serialize::deserializeScriptStep(document));
    if (!block) return;
    util::JsonDocument written;
    const util::JsonValue again = runtime::Serialize::genScriptObj(nullptr, block, written.GetAllocator());
    fuzz::require(again.IsObject(), "a block that reads does not write");
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = setUp();
    static_cast<void>(ready);

    const engine::AutoreleasePool pool;
    const engine::Ref<data::TutorialStep> step(
        data::TutorialStep::create(std::string(reinterpret_cast<const char*>(data), size), "voice.mp3"));
    for (const data::TutorialElement& element : step->createContentArray()) {
        fuzz::require(element.kind != Kind::Image || element.image, "a picture without its image");
        fuzz::require(element.kind == Kind::Image || !element.image, "an image on an element of another kind");
        // Any element may carry the attribute as the page wrote it; the window reads it where it shows a block.
        if (const std::string_view code = element.attribute("data-block"); !code.empty()) readBlock(code);
    }
    return 0;
}
