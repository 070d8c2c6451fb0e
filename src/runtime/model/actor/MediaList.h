#pragma once

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "data/i18n/VexlorI18N.h"
#include "engine/core/Ref.h"
#include "runtime/model/actor/UniqueName.h"
#include "util/text/Numbers.h"

namespace runtime {

/// The costumes or the sounds of an actor, each under a name of its own. Clones share the list of their source.
template <class Item>
class MediaList {
public:
    using Items = std::vector<engine::Ref<Item>>;

    Items& items() { return m_vItems; }
    int count() const { return static_cast<int>(m_vItems.size()); }
    bool empty() const { return m_vItems.empty(); }
    bool has(int index) const { return index >= 0 && index < count(); }
    /// Null outside the list.
    Item* at(int index) const { return has(index) ? m_vItems[index].get() : nullptr; }

    /// Any index as one inside the list: -1 is the last. 0 when the list is empty.
    int wrap(int64_t index) const { return empty() ? 0 : static_cast<int>((index % count() + count()) % count()); }

    std::optional<int> find(std::string_view name) const {
        const auto found = std::ranges::find(m_vItems, name, &Item::getName);
        return found == m_vItems.end() ? std::nullopt : std::optional<int>(found - m_vItems.begin());
    }
    /// A text that is no item's name counts as a number from 1, wrapped.
    int findByNameOrNumber(std::string_view text) const {
        const std::optional<int> named = find(text);
        return named ? *named : wrap(int64_t{Utils::parseInt(text)} - 1);
    }

    /// The first item whose name starts with `prefix`, going once around the list from `start`.
    std::optional<int> findInGroup(std::string_view prefix, int start) const {
        for (int offset = 0; offset < count(); ++offset) {
            const int index = wrap(start + offset);
            if (m_vItems[index]->getName().starts_with(prefix)) return index;
        }
        return std::nullopt;
    }

    /// Numbers the name with the text of `formatKey` when it is taken. An item without a name gets the text of
    /// `defaultKey`, and counts on from 2.
    void add(engine::Ref<Item> item, std::string_view defaultKey, std::string_view formatKey) {
        const bool named = !item->getName().empty();
        const auto isTaken = [this](std::string_view name) { return find(name).has_value(); };
        const std::string& base = named ? item->getName() : VexlorI18N::get(defaultKey);
        item->setName(uniqueName(base, formatKey, named ? 1 : 2, isTaken));
        m_vItems.push_back(std::move(item));
    }
    /// False when another item has the name.
    bool rename(Item& item, std::string_view name) {
        const auto isNamesake = [&](const Item* other) { return other != &item && other->getName() == name; };
        if (std::ranges::any_of(m_vItems, isNamesake)) return false;
        item.setName(std::string(name));
        return true;
    }
    /// Where the item was, if there was one.
    std::optional<int> remove(std::string_view name) {
        const std::optional<int> index = find(name);
        if (index) m_vItems.erase(m_vItems.begin() + *index);
        return index;
    }

private:
    Items m_vItems;
};

}
