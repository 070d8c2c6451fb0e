/*
 * Declares the search widgets and the listener interfaces through which they report. Each widget
 * holds a plain pointer to one listener, which it does not own and which may be null. A static
 * create passes its arguments on to init, which builds the children, so the other methods are
 * meant for a widget that came from create. The list widgets keep their own copies of the texts
 * and replace them, along with their children, on each update; the listener stays set.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "util/scene/VexlorEditBox.h"
#include "widgets/menus/MenuInterfaces.h"

namespace appui {

// Whom the search widgets tell. Each gets the text as it was kept.

class AutosuggestResultsListener {
public:
    // Gets the full suggestion, even where the row shows a shortened one.
    virtual void onAutosuggestResultSelected(const std::string& text) = 0;

protected:
    // Protected and not virtual, so nobody can delete a listener through this interface. The
    // listener must outlive the widget or be taken out with setListener(nullptr).
    ~AutosuggestResultsListener() = default;
};

class SearchTagsListener {
public:
    // Gets the full tag, even if its button shows less of it.
    virtual void onSearchTagSelected(const std::string& text) = 0;

protected:
    ~SearchTagsListener() = default;
};

class SearchFooterListener {
public:
    // The text comes from the footer's kept list, not from the button's label.
    virtual void onTopSearchSelected(const std::string& text) = 0;

protected:
    ~SearchFooterListener() = default;
};

class SearchBoxListener {
public:
    // Called for the return key, the search button and setTextAndSendQuery alike.
    virtual void onSearchBoxSendQuery(const std::string& text) = 0;
    // Called from the field's change event, with the field's content after the change.
    virtual void onSearchBoxTextChanged(const std::string& text) = 0;
    virtual void onSearchBoxEditingDidBegin(const std::string& text) = 0;
    virtual void onSearchBoxEditingDidEnd(const std::string& text) = 0;

protected:
    ~SearchBoxListener() = default;
};

/// A text field with a search button beside it, which can be tapped only while there is text.
class SearchBox : public engine::Node, public engine::EditBoxDelegate {
public:
    static SearchBox* create() { return engine::create<SearchBox>(); }
    bool init() override;

    // Reads the field directly, so it needs a successful init first; the other one-line field
    // accessors do too.
    std::string getText() const { return m_pEditBox->getText(); }
    void setText(std::string_view text);
    /// Sends the text as the query, unless it is empty.
    void setTextAndSendQuery(std::string_view text);
    // The width of the field alone, without the gap and the button.
    float getSearchBoxInputWidth() const { return m_pEditBox->getContentSize().width; }
    void setPlaceholderText(std::string_view text) { m_pEditBox->setPlaceHolder(text); }
    void setDismissKeyboardWhenTouchedOutside(bool dismiss) {
        m_pEditBox->setDismissKeyboardWhenTouchedOutside(dismiss);
    }
    void switchToInputMode() { _openKeyboard(); }
    void setListener(SearchBoxListener* listener) { m_pListener = listener; }

    void editBoxEditingDidBegin(engine::EditBox*) override;
    void editBoxEditingDidEnd(engine::EditBox*) override;
    void editBoxTextChanged(engine::EditBox*, const std::string& text) override;
    void editBoxReturn(engine::EditBox*) override;

    // For tests.
    VexlorEditBox* getEditBox() const { return m_pEditBox; }
    engine::MenuItem* getSearchButton() const { return m_pSearchButton; }

private:
    void onSearchButtonSelected();
    void _searchButtonEnableOrDisable();
    void _openKeyboard() { m_pEditBox->openKeyboard(); }
    void _dismissKeyboard() { m_pEditBox->dismissKeyboard(); }

    // The search box holds its parts through Ref, whereas the list widgets below keep plain
    // pointers to children owned by the node tree.
    engine::Ref<VexlorEditBox> m_pEditBox;
    engine::Ref<engine::MenuItem> m_pSearchButton;
    engine::Ref<engine::Menu> m_pMenu;
    SearchBoxListener* m_pListener = nullptr;
};

/// One typed-ahead suggestion: a row that lights up while it is pressed.
class AutosuggestResultCard : public engine::MenuItem {
public:
    static AutosuggestResultCard* create(std::string_view text, engine::Size size) {
        return engine::create<AutosuggestResultCard>(text, size);
    }
    using MenuItem::init;
    bool init(std::string_view text, engine::Size size);

    // Fits the text to the card's current width; it does nothing before init has made the label.
    void setString(std::string_view text);
    std::string getString() const;
    void selected() override;
    void unselected() override;
    // True from the press until the fade after the release has ended, so for a while longer than
    // the touch itself.
    bool isHighlighted() const { return m_bHighlighted; }

private:
    engine::Label* m_pLabel = nullptr;
    // Made in init and used without a check by selected and unselected.
    engine::Node* m_pHighlight = nullptr;
    bool m_bHighlighted = false;
};

/// Up to four suggestions under the search field, in rows 75 points high.
class AutosuggestResults : public engine::Node {
public:
    // Empty texts do not count towards this. With rows of 75 points, the list is at most 300
    // points high.
    static constexpr size_t kMost = 4;

    static AutosuggestResults* create(const std::vector<std::string>& texts, float width) {
        return engine::create<AutosuggestResults>(texts, width);
    }
    using Node::init;
    bool init(const std::vector<std::string>& texts, float width);
    // Rebuilds all rows at the width given to init and changes the content size to fit their
    // number.
    void updateSuggestions(const std::vector<std::string>& texts);
    void setListener(AutosuggestResultsListener* listener) { m_pListener = listener; }
    // Refers to the widget's own list, so its content changes with the next update.
    const std::vector<std::string>& getSuggestions() const { return m_vSuggestions; }

private:
    void _build(const std::vector<std::string>& texts);

    engine::Menu* m_pMenu = nullptr;
    // The full texts. A row's tag and its callback's index are positions in this list.
    std::vector<std::string> m_vSuggestions;
    float m_fWidth = 0;
    AutosuggestResultsListener* m_pListener = nullptr;
};

/// Up to four tags that narrow the query down, in balanced rows.
class SearchTags : public engine::Node {
public:
    static constexpr size_t kMost = 4;

    static SearchTags* create(const std::vector<std::string>& texts) { return engine::create<SearchTags>(texts); }
    using Node::init;
    bool init(const std::vector<std::string>& texts);
    // Replaces all tags and recomputes the height, which becomes 0 when no text is left.
    void updateSearchTags(const std::vector<std::string>& texts);
    void setListener(SearchTagsListener* listener) { m_pListener = listener; }
    const std::vector<std::string>& getTags() const { return m_vTags; }

private:
    void _build(const std::vector<std::string>& texts);

    engine::Menu* m_pMenu = nullptr;
    // The full texts, in the order of the buttons' tags; at most kMost of them and none empty.
    std::vector<std::string> m_vTags;
    SearchTagsListener* m_pListener = nullptr;
};

/// Under few or no results: what was searched for, and up to nine popular searches to try.
class SearchFooter : public engine::Node, public ObjectWithMenu {
public:
    static constexpr size_t kMost = 9;

    static SearchFooter* create(std::string_view query, const std::vector<std::string>& topSearches, bool noResults) {
        return engine::create<SearchFooter>(query, topSearches, noResults);
    }
    using Node::init;
    bool init(std::string_view query, const std::vector<std::string>& topSearches, bool noResults);
    // Rebuilds the whole footer. noResults selects the wording of the message only; the top
    // searches appear either way.
    void updateSearchFooter(std::string_view query, const std::vector<std::string>& topSearches, bool noResults);
    // An update replaces the menu, so ask again after updateSearchFooter instead of keeping the
    // pointer.
    engine::Menu* getMenu() override { return m_pMenu; }
    void setListener(SearchFooterListener* listener) { m_pListener = listener; }
    const std::vector<std::string>& getTopSearches() const { return m_vTopSearches; }

private:
    void _build(std::string_view query, const std::vector<std::string>& topSearches, bool noResults);

    engine::Menu* m_pMenu = nullptr;
    // Filled before the buttons are made, because their indices point into it.
    std::vector<std::string> m_vTopSearches;
    SearchFooterListener* m_pListener = nullptr;
};

}
