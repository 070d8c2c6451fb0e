#pragma once

#include <string>
#include <utility>
#include <vector>

#include "appui/community/search/SearchWidgets.h"
#include "widgets/screen/VexlorLayer.h"

namespace appui {

class VexlorMultiColumnTableView;

/// The base of the community's search screens: the search field at the top, up to four suggestions under it while
/// the user types, and the refinement tags above the results. Every suggestion, tag or popular search that is tapped
/// becomes a new query. Below them the subclass's grid shows the results, and the footer of popular searches or a
/// message says what they lack.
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

    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onSaveInstanceState(BackStackState& state) override;

    float calculateNewViewHeight() const;
    void switchToInputMode();
    void switchToResultsMode();

    void onAutosuggestResultSelected(const std::string& text) override;
    void onSearchTagSelected(const std::string& tag) override;
    void onTopSearchSelected(const std::string& text) override;
    virtual void switchToTableViewInputMode();
    virtual void switchToTableViewResultsMode();

    void onSearchBoxSendQuery(const std::string& text) override;
    void onSearchBoxTextChanged(const std::string& text) override;
    void onSearchBoxEditingDidBegin(const std::string& text) override;
    void onSearchBoxEditingDidEnd(const std::string& /*text*/) override {}

    /// Reads the results, refinements and popular searches that the store holds for the query.
    virtual void unpackSearchData() = 0;
    /// Fills the grid again; `keepPlace` keeps the place from the end.
    virtual void refreshList(bool keepPlace) = 0;
    bool hasReceivedReply() const { return m_bReplyReceived; }

    const std::string& getQuery() const { return m_sQuery; }
    // For tests.
    SearchBox* getSearchBox() const { return m_pSearchBox; }
    AutosuggestResults* getSuggestions() const { return m_pSuggestions; }
    SearchTags* getTags() const { return m_pTags; }
    SearchFooter* getFooter() const { return m_pFooter; }

protected:
    /// The texts of the messages in place of results.
    struct ResultTexts {
        const char* offline;  ///< no results held and no network
        const char* finding;  ///< the request is on its way; takes the query
        float findingWidth;   ///< of the window, the most that the query in it may take
    };

    virtual VexlorMultiColumnTableView* _resultsTable() const = 0;
    /// Asks the store for the query's results; `back` when the screen was rebuilt from its entry.
    virtual void _fetchResults(bool back) = 0;
    virtual void _requestSuggestions(const std::string& text) = 0;
    virtual void _cancelRequests() = 0;

    /// Adds the group that holds the results at the lower left of their place, with the size they may take there.
    std::pair<engine::Node*, engine::Size> _addResultsHolder();
    /// Fits the table between the tags and the bottom.
    void _fitResults();
    /// A reply came: reads it, shows its tags and fills the grid again in place.
    void _showReply();

    /// Fills `grid` (a community grid) through `add`, which answers its fill, and says below what the results lack.
    template <class Grid, class Add>
    void _fillResults(Grid& grid, bool keepPlace, bool anyHeld, const ResultTexts& texts, Add add) {
        grid.begin(keepPlace);
        grid.table()->removeHeader();
        grid.table()->removeFooter();
        const auto fill = add();
        _sayWhatResultsLack(anyHeld, fill.offered, fill.shown, texts);
        grid.end();
    }

    engine::Ref<SearchBox> m_pSearchBox;
    engine::Ref<AutosuggestResults> m_pSuggestions;
    engine::Ref<SearchTags> m_pTags;
    engine::Ref<SearchFooter> m_pFooter;
    std::string m_sQuery;
    std::string m_sLastTypedText;
    float m_fResultsViewHeight = 0;
    std::vector<std::string> m_vRefinements;
    std::vector<std::string> m_vTopSearches;
    bool m_bReplyReceived = false;
    bool m_bReplyFailed = false;

private:
    void _sayWhatResultsLack(bool anyHeld, size_t offered, size_t shown, const ResultTexts& texts);
};

}
