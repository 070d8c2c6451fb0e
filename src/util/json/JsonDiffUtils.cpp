#include "util/json/JsonDiffUtils.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "util/JsonUtils.h"

namespace util {

namespace {

bool isEmptyContainer(const JsonValue& value) {
    return (value.IsArray() && value.Empty()) || (value.IsObject() && value.ObjectEmpty());
}

/// A depth-first comparison with a stack of its own.
class Comparison {
public:
    Comparison(std::string_view path, const JsonDiffUtils::KeyPaths& expectedRemovals)
        : m_sPath(path), m_vExpectedRemovals(expectedRemovals) {}

    void run(const JsonValue& first, const JsonValue& second) {
        _compare(first, second);
        while (!m_vWaiting.empty()) {
            const Children children = std::move(m_vWaiting.back());
            m_vWaiting.pop_back();
            m_sPath.erase(children.parentPathLength).append(children.name).append("/");
            _compare(*children.first, *children.second);
        }
    }

private:
    struct Children {
        const JsonValue* first;
        const JsonValue* second;
        std::string name;
        size_t parentPathLength;
    };

    void _compare(const JsonValue& first, const JsonValue& second) {
        if (first.GetType() != second.GetType()) {
            if (isEmptyContainer(first) && isEmptyContainer(second)) return;
            engine::log("! type {}", m_sPath);
        }
        if (second.IsObject()) {
            _compareMembers(first, second);
        } else if (second.IsArray()) {
            if (first.IsArray()) _compareElements(first, second);
        } else if (!JsonUtils::equals(first, second)) {
            engine::log("! value {} {} {}", m_sPath, JsonUtils::json2string(first), JsonUtils::json2string(second));
        }
    }

    void _compareElements(const JsonValue& first, const JsonValue& second) {
        if (first.Size() != second.Size()) return engine::log("! size {}", m_sPath);
        for (rapidjson::SizeType index = first.Size(); index-- > 0;) {
            m_vWaiting.push_back({&first[index], &second[index], std::to_string(index), m_sPath.size()});
        }
    }

    void _compareMembers(const JsonValue& first, const JsonValue& second) {
        for (const std::string& key : JsonUtils::getKeysFromObject(second)) {
            if (!JsonUtils::find(first, key)) engine::log("+ key {}{}", m_sPath, key);
        }
        std::set<std::string, std::greater<>> shared;  // the last to wait is the first compared
        for (const std::string& key : JsonUtils::getKeysFromObject(first)) {
            if (JsonUtils::find(second, key)) {
                shared.insert(key);
            } else if (std::ranges::count(m_vExpectedRemovals, m_sPath + key) == 0) {
                engine::log("- key {}{}", m_sPath, key);
            }
        }
        for (const std::string& key : shared) {
            m_vWaiting.push_back({JsonUtils::find(first, key), JsonUtils::find(second, key), key, m_sPath.size()});
        }
    }

    std::string m_sPath;
    const JsonDiffUtils::KeyPaths& m_vExpectedRemovals;
    std::vector<Children> m_vWaiting;
};

}

void JsonDiffUtils::diff(const JsonValue& first, const JsonValue& second, std::string_view path,
                         const KeyPaths& expectedRemovals) {
    Comparison(path, expectedRemovals).run(first, second);
}

void JsonDiffUtils::diffJsonContent(std::string_view firstFile, std::string_view secondFile,
                                    const KeyPaths& expectedRemovals) {
    JsonDocument first;
    JsonDocument second;
    if (JsonUtils::read(second, secondFile) && JsonUtils::read(first, firstFile)) {
        diff(first, second, "/", expectedRemovals);
    }
}

}
