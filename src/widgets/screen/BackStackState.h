/*
 * Stores a screen's id, up to four model objects and a map of named values, to be read back when
 * the screen is rebuilt. Writes pass through `_set` or `_hold`, which ignore them on the shared
 * invalid state, so callers can write without checking which state they were given. Reads of named
 * values pass through `_get`, which answers with the caller's fallback when it finds nothing
 * suitable.
 */
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Ref.h"
#include "widgets/screen/SceneId.h"

namespace data {
class MCAddonCategory;
class MCCommunityAddon;
class ProjectCategory;
class ProjectItem;
}

namespace appui {

/// What a screen must show again when the user comes back to it. The screen itself is destroyed when it is left.
class BackStackState {
public:
    /// The state of no screen. It stays empty, whatever is written to it.
    static BackStackState& invalidState();

    // Sets the id directly, without asking `_isWritable`, so that building the shared state does
    // not call `invalidState` again.
    explicit BackStackState(SceneId id = SceneId::Invalid) { m_contents.id = id; }
    /// Leaves `other` invalid and empty.
    BackStackState(BackStackState&& other) noexcept : m_contents(std::exchange(other.m_contents, {})) {}
    BackStackState& operator=(BackStackState&& other) noexcept;

    SceneId getId() const { return m_contents.id; }

    void setInteger(std::string_view key, int value) { _set(key, value); }
    void setFloat(std::string_view key, float value) { _set(key, value); }
    void setBool(std::string_view key, bool value) { _set(key, value); }
    void setString(std::string_view key, std::string_view value) { _set(key, std::string(value)); }

    // A value of another type counts as absent.
    int getInteger(std::string_view key, int fallback = 0) const { return _get(key, fallback); }
    float getFloat(std::string_view key, float fallback = 0) const { return _get(key, fallback); }
    bool getBool(std::string_view key, bool fallback = false) const { return _get(key, fallback); }
    std::string getString(std::string_view key, std::string_view fallback = {}) const {
        return _get(key, std::string(fallback));
    }

    // The state shares ownership of the object, which therefore outlives the screen that saved it.
    // The getters below hand out plain pointers; a caller that outlasts the state needs a `Ref` of
    // its own.
    void setCategory(engine::Ref<data::ProjectCategory> category) { _hold(m_contents.category, category); }
    void setMCAddonCategory(engine::Ref<data::MCAddonCategory> category) { _hold(m_contents.addonCategory, category); }
    void setProject(engine::Ref<data::ProjectItem> project) { _hold(m_contents.project, project); }
    void setCommunityAddon(engine::Ref<data::MCCommunityAddon> addon) { _hold(m_contents.addon, addon); }

    data::ProjectCategory* getCategory() const { return m_contents.category; }
    data::MCAddonCategory* getMCAddonCategory() const { return m_contents.addonCategory; }
    data::ProjectItem* getProject() const { return m_contents.project; }
    data::MCCommunityAddon* getCommunityAddon() const { return m_contents.addon; }

private:
    using Value = std::variant<int, float, bool, std::string>;

    // Everything that a move transfers. One exchange with a fresh `Contents` takes it all and
    // resets the source, so a field added here is covered too.
    struct Contents {
        SceneId id = SceneId::Invalid;
        engine::Ref<data::ProjectCategory> category;
        engine::Ref<data::MCAddonCategory> addonCategory;
        engine::Ref<data::ProjectItem> project;
        engine::Ref<data::MCCommunityAddon> addon;
        std::map<std::string, Value, std::less<>> values;
    };

    // Compares addresses, not ids: an ordinary state whose id is `Invalid` can still be written.
    bool _isWritable() const { return this != &invalidState(); }
    void _set(std::string_view key, Value value);

    template <class T>
    T _get(std::string_view key, T fallback) const {
        const auto found = m_contents.values.find(key);
        // The stored type must match exactly, with no conversion: after `setInteger("page", 3)`,
        // `getFloat("page", 1)` gives 1.
        const T* value = found == m_contents.values.end() ? nullptr : std::get_if<T>(&found->second);
        return value ? *value : fallback;
    }

    template <class T>
    void _hold(engine::Ref<T>& slot, const engine::Ref<T>& object) {
        if (_isWritable()) slot = object;
    }

    Contents m_contents;
};

}
