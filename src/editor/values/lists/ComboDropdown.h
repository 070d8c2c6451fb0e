/*
 * Declares a dialog that gives a socket its value from a list of texts or from a text field. init
 * builds all of it; after that the touch methods drive the list, and submit or menuSelected
 * commits and closes. Field and spec are both optional, so code that uses them has to check for
 * null.
 */
#pragma once

#include <string>
#include <vector>
#include "editor/blocks/RenderLabelInput.h"
#include "editor/values/ScrolledMenuTouches.h"

#include "engine/ui/EditBox.h"
#include "widgets/dialogs/Dialog.h"

namespace engine {
class ScrollView;
}

namespace editor {

class MediaChooserSpec;

/// A value that may be picked from a list or typed: a field with an OK button over a scrolling list. A spec adds a
/// last entry that adds new media.
class ComboDropdown : public Dialog, public engine::EditBoxDelegate {
public:
    static ComboDropdown* create(std::string_view title, RenderLabelInput* socket,
                                 const std::vector<std::string>& choices, bool editable, MediaChooserSpec* spec) {
        return engine::create<ComboDropdown>(title, socket, choices, editable, spec);
    }
    using Dialog::init;
    // A null spec leaves out the last entry. With a null socket the dialog still opens, but a pick
    // or the OK button only closes it.
    bool init(std::string_view title, RenderLabelInput* socket, const std::vector<std::string>& choices, bool editable,
              MediaChooserSpec* spec);

    void submit(Node* sender);
    void menuSelected(engine::MenuItem* entry);

    engine::EditBox* getEditBox() const { return m_pEditBox; }
    engine::ScrollView* getScrollView() const { return m_pScrollView; }
    engine::Menu* getListMenu() const { return m_pListMenu; }

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch* touch) override;

    void editBoxEditingDidBegin(engine::EditBox* box) override { box->setPosition(box->getPosition()); }

    static constexpr float kWidth = 400;
    // Negative, so that it cannot clash with the indexes that tag the choices.
    static constexpr int kAddEntryTag = -1;

private:
    void _commit(const std::string& text);

    // Stays null unless the dialog is editable.
    engine::EditBox* m_pEditBox = nullptr;
    engine::ScrollView* m_pScrollView = nullptr;
    engine::Menu* m_pListMenu = nullptr;
    ScrolledMenuTouches m_touches;
    // Counted references, since socket and spec are not nodes below the dialog and could otherwise
    // go away while it is open.
    engine::Ref<RenderLabelInput> m_pInput;
    engine::Ref<MediaChooserSpec> m_pSpec;
};

}
