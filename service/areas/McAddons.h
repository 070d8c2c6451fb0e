#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "service/Area.h"

namespace service {

/// The search suggestions among the community's add-ons ("type" "mcaddon").
Reply mcaddonSuggestions(const Request& request, Store& store);

/// One of a user's own add-ons.
struct UserAddon {
    std::string id;
    std::string name;
    std::string kind;  ///< "addon" or "skin"
};

/// What the add-on editor opens for `id`: the caller's own add-on of that id, or else a new one made from the
/// template or tutorial of that id. Nothing for an id that names neither, or a template that the caller may not use.
std::optional<UserAddon> openAddonInEditor(const Request& request, Store& store, std::string_view id);

}
