#pragma once

#include <string>

#include "util/json/JsonFwd.h"

namespace desktop {

/// A claim about one field of a reply, such as `vars.score >= 3`.
///
/// The field is a path of names and indices joined by dots; "length" gives the size of a list. The relation is one of
/// `== != < <= > >=`, `has` and `lacks` (an element of a list, a member of an object or a part of a text), or `like`
/// (a pattern with `*` and `?`).
struct Expectation {
    std::string field;
    std::string relation;
    std::string value;

    /// False when the field is absent. Throws an `AutomationError` for an unknown relation.
    bool holdsFor(const util::JsonValue& reply) const;
    /// What was expected and what was found.
    std::string explain(const util::JsonValue& reply) const;
};

}
