#pragma once

#include <map>
#include <optional>
#include <string>

#include "editor/values/DropDownItem.h"
#include "editor/values/inline/InputBase.h"

namespace engine {
class MenuItem;
}

namespace editor {

/// A short list of choices that opens on the canvas under its socket (or above it, near the bottom of the view).
/// A touch anywhere else closes it, and goes on to the canvas.
class InputDropDown : public InputBase {
public:
    static InputDropDown* create(RenderLabelInput* socket, const DropDownItems& items) {
        return engine::create<InputDropDown>(socket, items);
    }
    /// Null when the type has no list.
    static InputDropDown* create(RenderLabelInput* socket, std::string_view type);
    using InputBase::init;
    bool init(RenderLabelInput* socket, const DropDownItems& items);

    /// The choices of a socket type: a registered replacement, or else the built-in list in the current language.
    static std::optional<DropDownItems> getType(std::string_view type);
    /// Puzzles and projects may replace the lists of some types, until they reset them.
    static void addOverride(std::string type, DropDownItems items);
    static void resetOverrides() { m_overrides.clear(); }
    static bool hasOverrides() { return !m_overrides.empty(); }

    void menuSelected(engine::MenuItem* item);
    /// The top left corner, in the space of the canvas's content.
    engine::Point getPositionWithinCanvas() const;
    bool extendsOffBottom(engine::Point corner) const;
    bool extendsOffTop(engine::Point corner, float& overflow) const;
    int getAdjustedUpperLeftX(engine::Point corner) const;

    const DropDownItems& getItems() const { return m_vItems; }

    bool onTouchBegan(const engine::Touch& touch) override;

private:
    DropDownItems m_vItems;
    static inline std::map<std::string, DropDownItems, std::less<>> m_overrides;
};

}
