#pragma once

#include <rapidjson/document.h>

#include <vector>

#include "util/json/JsonFwd.h"

namespace util {

/// Does what `root.Accept(handler)` does, with a stack of its own, so that the depth does not matter.
/// The handler is told to copy every text.
template <class Handler>
bool walkJson(const JsonValue& root, Handler& handler) {
    struct Level {
        const JsonValue* container;
        rapidjson::SizeType next = 0;
    };
    std::vector<Level> levels;

    const auto enter = [&](const JsonValue& value) {
        if (value.IsString()) return handler.String(value.GetString(), value.GetStringLength(), true);
        if (!value.IsObject() && !value.IsArray()) return value.Accept(handler);
        levels.push_back({&value});
        return value.IsObject() ? handler.StartObject() : handler.StartArray();
    };
    const auto advance = [&] {
        const JsonValue& container = *levels.back().container;
        const rapidjson::SizeType index = levels.back().next++;
        if (index == (container.IsObject() ? container.MemberCount() : container.Size())) {
            levels.pop_back();
            return container.IsObject() ? handler.EndObject(index) : handler.EndArray(index);
        }
        if (container.IsArray()) return enter(container[index]);
        const auto& [name, value] = container.MemberBegin()[index];
        return handler.Key(name.GetString(), name.GetStringLength(), true) && enter(value);
    };

    bool accepted = enter(root);
    while (accepted && !levels.empty()) accepted = advance();
    return accepted;
}

}
