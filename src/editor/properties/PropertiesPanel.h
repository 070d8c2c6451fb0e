#pragma once

#include <string_view>

#include "engine/ui/MenuItem.h"
#include "widgets/layout/Layout.h"
#include "widgets/tabs/TabBarPanel.h"

namespace engine {
class EditBox;
class EditBoxDelegate;
class Label;
class ScrollView;
}

namespace editor {

/// The measures of the costume and sound lists, in points.
namespace rows {
inline constexpr float kRowPitch = 65;
inline constexpr float kFirstRowDrop = 45;
inline constexpr float kRowLine = 27.5f;
inline constexpr float kThumbnail = 55;
inline constexpr float kNameWidth = 240;
inline constexpr float kNameHeight = 48;
inline constexpr float kGap = 10;
inline constexpr float kAddHeight = 55;
inline constexpr float kMargin = 10;
}

/// The base of the property panels of an actor, its media and its device. Each lays itself out and shows its
/// actor's values anew on demand.
class PropertiesPanel : public appui::TabBarPanel {
public:
    /// The colour of the panels' labels.
    static constexpr engine::Color kLabelColor = colors::kPaleBlueText;
    /// Menus, edit boxes and lists of the panels.
    static constexpr int kTouchPriority = -138;
    /// The tag of a numeric field's text.
    static constexpr int kFieldTextTag = 111;

    enum class FieldMode { Integer = 2, Decimal = 5 };

    using TabBarPanel::init;

    virtual void layout() = 0;
    virtual void refresh() = 0;

    /// A label of the panels' look, added to `parent`.
    static engine::Label* makePanelLabel(engine::Node* parent, std::string_view text);
    /// The button above a list that adds to it: a plus and a dotted field with `text` in it, shrunk to fit.
    static engine::MenuItem* makeAddButton(std::string_view text, engine::MenuItem::Handler tapped);
    /// A field that shows a number and opens the number pad when tapped; its text is the child `kFieldTextTag`.
    static engine::MenuItem* makeNumericField(float width, engine::MenuItem::Handler tapped);
    static engine::Label* fieldText(engine::Node* field);
    /// A one-line name field in the panels' look.
    static engine::EditBox* makeNameBox(engine::Size size, std::string_view text, engine::EditBoxDelegate* delegate);
    /// Fits the list's content to its rows (the container's children, and those of its menu `menuTag`): as wide as
    /// `width`, as high as the rows or the view, the rows from its top and starting `left` from its left edge.
    static void fitRows(engine::ScrollView* list, float width, float left, int menuTag);
};

}
