#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Control.h"
#include "engine/ui/EditableText.h"
#include "engine/ui/TextLine.h"

namespace engine {

class EditBox;
class NineSlice;

/// The box outlives each of these calls, whatever they remove.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;

    virtual void editBoxEditingDidBegin(EditBox*) {}
    /// After each change that the user makes.
    virtual void editBoxTextChanged(EditBox*, const std::string& /*text*/) {}
    /// However the editing ends: by a key, a touch elsewhere, or the box being hidden, disabled or removed.
    virtual void editBoxEditingDidEnd(EditBox*) {}
    /// Follows `editBoxEditingDidEnd` when it was the return key.
    virtual void editBoxReturn(EditBox*) {}
};

/// A field for one line of text. A tap starts the editing.
///
/// The text is drawn like any other node, so it follows the scale of the box and its ancestors with no change of font.
class EditBox : public Control, public TextReceiver {
public:
    /// The backgrounds are stretched to the size; any may be null.
    static EditBox* create(Size size, NineSlice* normal, NineSlice* editing = nullptr, NineSlice* disabled = nullptr) {
        return engine::create<EditBox>(size, normal, editing, disabled);
    }
    ~EditBox() override;
    using Control::init;
    bool init(Size size, NineSlice* normal, NineSlice* editing = nullptr, NineSlice* disabled = nullptr);

    void setDelegate(EditBoxDelegate* delegate) { m_pDelegate = delegate; }
    EditBoxDelegate* getDelegate() const { return m_pDelegate; }

    /// Reports nothing.
    void setText(std::string_view text);
    const std::string& getText() const { return m_text.getText(); }
    /// White by default.
    void setFontColor(Color color);
    /// For the placeholder too, unless that has been given its own.
    void setFont(std::string_view name, float size);

    /// Shown while the text is empty.
    void setPlaceHolder(std::string_view text);
    const std::string& getPlaceHolder() const { return m_sPlaceholder; }
    void setPlaceholderFont(std::string_view name, float size);
    void setPlaceholderFontColor(Color color);

    /// The modes for numbers let only their own characters be typed.
    void setInputMode(InputMode mode) { m_keyboard.mode = mode; }
    void setInputFlag(InputFlag flag);
    void setReturnType(ReturnType type) { m_keyboard.returnType = type; }

    /// Opens the keyboard as a tap does, with the caret at the end.
    void beginEditing();
    void endEditing();
    bool isEditing() const { return m_bEditing; }

    void setContentSize(Size size) override;
    void setPreferredSize(Size size) { setContentSize(size); }
    void setEnabled(bool enabled) override;
    void onExit() override;

    void insertText(std::string_view text) override;
    void setComposition(std::string_view text) override;
    void perform(EditCommand command, bool selecting) override;

protected:
    void pressed(Point point) override { _moveCaretTo(point, false); }
    void dragged(Point point) override { _moveCaretTo(point, true); }
    void released(Point point) override;

private:
    /// Sees every touch first while the box is being edited, and takes none.
    class OutsideWatcher : public TouchHandler {
    public:
        explicit OutsideWatcher(EditBox& box) : m_box(box) {}
        bool onTouchBegan(const Touch& touch) override;

    private:
        EditBox& m_box;
    };

    void _releaseKeyboard();
    void _moveCaretTo(Point point, bool selecting);
    void _copySelection() const;
    template <class Change>
    void _edit(Change change);
    void _tell(void (EditBoxDelegate::*event)(EditBox*));

    void _refresh();
    void _showBackground();
    TextLine::Contents _lineContents() const;

    WeakRef<EditBoxDelegate> m_pDelegate;
    OutsideWatcher m_outsideWatcher{*this};
    KeyboardOptions m_keyboard;
    bool m_bEditing = false;

    EditableText m_text;
    std::string m_sComposition;  // shown at the caret, but not yet part of the text
    std::string m_sPlaceholder;
    TextLine::Style m_style;
    TextLine::Style m_placeholderStyle;  // with no font until it is given its own

    Ref<NineSlice> m_pNormalBackground;
    Ref<NineSlice> m_pEditingBackground;
    Ref<NineSlice> m_pDisabledBackground;
    TextLine* m_pLine = nullptr;
};

}
