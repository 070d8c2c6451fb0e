#include "runtime/format/StringExtractor.h"

#include <fmt/format.h>

#include "runtime/model/Costume.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "util/JsonUtils.h"

namespace util {

void StringExtractor::extractProjectStrings(JsonDocument& document) {
    const runtime::Runtime& project = *runtime::Runtime::sharedInstance();
    const auto add = [&](std::string_view key, std::string_view text) {
        JsonUtils::add(document, key, text, document.GetAllocator());
    };

    add("project:projectName", project.getTitle());
    for (int number = 0; const runtime::Costume* background : project.getBackground()->getCostumes())
        add(::fmt::format("bg:costume:{}:{}", number++, background->getName()), background->getName());

    for (int index = 0; index < project.getSpriteCount(); ++index) {
        const runtime::Sprite& actor = *project.getSprite(index);
        if (actor.isInstantiated()) continue;
        add(::fmt::format("sprite:{}:label", index), actor.getLabel());
        for (int number = 0; const runtime::Costume* costume : actor.getCostumes())
            add(::fmt::format("sprite:{}:costume:{}:", index, number++), costume->getName());
    }
}

}
