/*
 * Builds a dialog with a scrolling list of texts and, if editable, a field with an OK button above
 * it, and commits the typed or picked text to the socket. init measures the list, shares the body
 * between field and list, and fills the menu from the top down. The scroll view and the list menu
 * take no touches themselves; the dialog receives them and works both through m_touches. submit
 * and menuSelected end by dismissing the dialog, and the entry tagged kAddEntryTag starts the
 * media chooser instead of committing a text.
 */
#include "editor/values/lists/ComboDropdown.h"

#include <algorithm>

#include "editor/blocks/BlockStyle.h"
#include "editor/values/ValueCommit.h"
#include "editor/values/lists/MediaChooserSpec.h"
#include "engine/ui/ScrollView.h"
#include "widgets/buttons/SpriteButton.h"
#include "widgets/buttons/SystemButton.h"

using namespace engine;

namespace editor {

namespace {

// In points.
constexpr float kFontSize = 40;
constexpr float kRowGap = 10;
constexpr float kVisibleRowGap = 20;
constexpr int kVisibleRows = 6;
constexpr float kFieldFontSize = 28;
constexpr float kFieldGap = 10;

constexpr float kOkScale = 0.8f;
constexpr float kOkPressedZoom = 1.1f;

// Measures a sample label, so that the rows follow the real height of the font. The result must
// use the same font and size as the entries.
float lineHeight() {
    return heightOf(Label::create("TEST", RenderBlockConstants::getLabelFontFamily(), dp(kFontSize)));
}

}

bool ComboDropdown::init(std::string_view title, RenderLabelInput* socket, const std::vector<std::string>& choices,
                         bool editable, MediaChooserSpec* spec) {
    m_pInput = socket;
    m_pSpec = spec;
    const float width = dp(kWidth);
    // The square size is provisional; setBodySize replaces it once the height of the list is
    // known.
    if (!Dialog::init({width, width}, {.title = std::string(title), .padding = 10, .clip = true})) return false;
    setTouchMode(TouchMode::OneByOne);

    m_pScrollView = ScrollView::create({width, width});
    m_pScrollView->setPosition({});
    m_pScrollView->setDirection(ScrollDirection::Vertical);
    addChild(m_pScrollView);

    const float line = lineHeight();
    const float pitch = dp(kRowGap) + line;
    const size_t rows = choices.size() + (spec ? 1 : 0);
    const float contentHeight = pitch * static_cast<float>(rows);
    // The limit uses a wider gap than the rows do. With a line of 50 and one unit per point, a row
    // takes 60 and the limit is 6 * 70 = 420: seven rows still fit whole, and eight need 480 and
    // scroll.
    const float visibleHeight = std::min(kVisibleRows * (dp(kVisibleRowGap) + line), contentHeight);
    m_pScrollView->setViewSize({width, visibleHeight});
    m_pScrollView->setContentSize({width, contentHeight});

    if (editable) {
        auto* ok = SystemButton::create(SystemButtonType::Primary, tr("TEXT_OK"), fonts::kBold, dp(kFieldFontSize),
                                        colors::kBlack);
        ok->setTarget(this, &ComboDropdown::submit);
        ok->setSelectedScaleFactor(kOkPressedZoom);
        ok->setScale(kOkScale);
        addMenu(this, {ok}, priority::kDialog);

        // The field gets the width that gap and button leave. Of 400, a gap of 10 and a button 90
        // wide leave 300, so the button's centre comes to 355 and its right edge to 400.
        const Size field{width - dp(kFieldGap) - widthOf(ok), line};
        m_pEditBox = EditBox::create(field, makeFrame("parentgate/input.png", field));
        m_pEditBox->setTouchPriority(priority::kDialog);
        m_pEditBox->setDelegate(this);
        m_pEditBox->setFont(fonts::kPlain, static_cast<int>(dp(kFieldFontSize)));
        m_pEditBox->setFontColor(colors::kBlack);
        m_pEditBox->setInputMode(InputMode::SingleLine);
        m_pEditBox->setInputFlag(InputFlag::Sensitive);
        m_pEditBox->setReturnType(ReturnType::Done);
        if (m_pInput) m_pEditBox->setText(m_pInput->getValue().getString());
        addAt(this, m_pEditBox, Anchor::BottomLeft, {0, visibleHeight});

        setBodySize({width, visibleHeight + field.height});
        // Read back instead of reusing the requested height, so that the layout holds if the
        // dialog settles on another one. The field keeps to the top of the body and the list gets
        // the rest.
        const float bodyHeight = getBodySize().height;
        m_pEditBox->setPosition({0, bodyHeight - field.height});
        place(ok, Anchor::Center, {dp(kFieldGap) + field.width + widthOf(ok) / 2, bodyHeight - field.height / 2});
        m_pScrollView->setViewSize({width, bodyHeight - field.height});
    } else {
        setBodySize({width, visibleHeight});
        m_pScrollView->setViewSize({width, getBodySize().height});
    }

    Menu::Items entries;
    float cursor = contentHeight;
    const auto addEntry = [&](std::string_view text, int tag) {
        // The cursor is the lower edge of the row. It starts at the content height, so three rows
        // of 60 stand at 120, 60 and 0, and the last one ends exactly at the bottom.
        cursor -= pitch;
        Label* label = makeLabel(text, dp(kFontSize), {.font = RenderBlockConstants::getLabelFontFamily()});
        shrinkToFit(label, {width, 0});
        auto* entry = SpriteButton::create(label, label, true);
        entry->setTarget(this, &ComboDropdown::menuSelected);
        entry->setTag(tag);
        place(entry, Anchor::Center, {widthOf(entry) / 2, cursor + heightOf(entry) / 2});
        entries.emplace_back(entry);
    };
    for (size_t i = 0; i < choices.size(); ++i) addEntry(choices[i], static_cast<int>(i));
    if (spec) addEntry(spec->getLabel(), kAddEntryTag);

    m_pListMenu = makeMenu(entries, priority::kDialogControls);
    m_pListMenu->setTouchEnabled(false);
    m_pScrollView->getContainer()->addChild(m_pListMenu);
    // The lowest offset brings the top of the content, where the first choice stands, into view.
    // It depends on the view and content sizes, so both must be final by now.
    m_pScrollView->setContentOffset(m_pScrollView->minContainerOffset());
    m_pScrollView->setTouchEnabled(false);
    setTouchPriority(priority::kDialogControls);

    showCentered();
    return true;
}

bool ComboDropdown::onTouchBegan(const Touch& touch) {
    return m_touches.began(*m_pScrollView, *m_pListMenu, touch);
}

void ComboDropdown::onTouchMoved(const Touch& touch) {
    ScrolledMenuTouches::moved(*m_pScrollView, touch);
}

void ComboDropdown::onTouchEnded(const Touch& touch) {
    // Ending a touch can select an entry and dismiss the dialog, so the dialog is held until
    // m_touches, one of its members, has finished.
    const Ref self = this;
    m_touches.ended(*m_pScrollView, touch);
}

void ComboDropdown::onTouchCancelled(const Touch* touch) {
    m_touches.cancelled(*m_pScrollView, touch);
}

void ComboDropdown::_commit(const std::string& text) {
    commitValue(m_pInput, runtime::BlockValue(text));
}

void ComboDropdown::submit(Node* sender) {
    const Ref self = this;
    // Without a socket there is nothing to write to, and the button just closes the dialog.
    if (m_pInput && m_pEditBox) _commit(m_pEditBox->getText());
    dismiss(sender);
}

void ComboDropdown::menuSelected(MenuItem* entry) {
    const Ref self = this;
    if (m_pInput && entry) {
        // Tags from zero up are choices; the negative tag is the entry that adds media.
        if (entry->getTag() >= 0) {
            // The value is read back from the label, so the text shown and the text stored are the
            // same.
            if (auto* label = dynamic_cast<Label*>(static_cast<SpriteButton*>(entry)->getNormalImage()))
                _commit(label->getString());
        } else if (entry->getTag() == kAddEntryTag && m_pSpec) {
            // The dialog is dismissed right after this. The spec survives, because the chooser's
            // callback holds a reference to it.
            m_pSpec->launchChooser();
        }
    }
    dismiss(entry);
}

}
