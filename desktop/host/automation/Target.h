#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "desktop/host/automation/ShownNodes.h"

namespace desktop {

/// A place on the screen as a script names it: a shown text, a text key, a picture's file name, or "X,Y" in design
/// units from the bottom left.
///
/// A line break in a shown text counts as a space, a picture's folders may be left out, and `*` stands for any text.
/// Of several matches the topmost is meant, unless "@N" after the name picks the Nth in drawing order, from 1.
class Target {
public:
    /// Gives the text of a key, or null.
    using TextLookup = std::function<const std::string*(std::string_view key)>;

    Target(std::string name);
    Target(const char* name) : Target(std::string(name)) {}
    Target(engine::Point point);

    /// Until this is set there are no text keys.
    static void setTextLookup(TextLookup lookup);

    const std::string& getName() const { return m_sName; }
    /// Nothing when it does not show. A point always does, with no node and a box of size 0.
    std::optional<ShownNode> find() const;

private:
    std::string m_sName;
    std::optional<engine::Point> m_point;
};

}
