#pragma once

#include <string>

#include "appui/community/search/SearchWidgets.h"
#include "widgets/screen/VexlorLayer.h"

namespace appui {

/// The base of the community's search screens: the search field at the top, up to four suggestions under it while
/// the user types, and the refinement tags above the results. Every suggestion, tag or popular search that is tapped
/// becomes a new query. The footer is the subclass's to place.
class QVSearchBase : public VexlorLayer,
                     public AutosuggestResultsListener,
                     public SearchTagsListener,
                     public SearchFooterListener,
                     public SearchBoxListener {
public:
    static constexpr const char* kQueryKey = "SearchQuery";

    using VexlorLayer::init;
    /// The query, or else the one that `state` saved. `state` may be null.
    bool init(BackStackState* state, std::string_view query);

    void onExit() override;
    void onSaveInstanceState(BackStackState& state) override;

    float calculateNewViewHeight() const;
    void switchToInputMode();
    void switchToResultsMode();

    void onAutosuggestResultSelected(const std::string& text) override;
    void onSearchTagSelected(const std::string& tag) override;
    void onTopSearchSelected(const std::string& text) override;
    virtual void switchToTableViewInputMode() = 0;
    virtual void switchToTableViewResultsMode() = 0;

    const std::string& getQuery() const { return m_sQuery; }
    // For tests.
    SearchBox* getSearchBox() const { return m_pSearchBox; }
    AutosuggestResults* getSuggestions() const { return m_pSuggestions; }
    SearchTags* getTags() const { return m_pTags; }
    SearchFooter* getFooter() const { return m_pFooter; }

protected:
    engine::Ref<SearchBox> m_pSearchBox;
    engine::Ref<AutosuggestResults> m_pSuggestions;
    engine::Ref<SearchTags> m_pTags;
    engine::Ref<SearchFooter> m_pFooter;
    std::string m_sQuery;
    std::string m_sLastTypedText;
    float m_fResultsViewHeight = 0;
};

}
