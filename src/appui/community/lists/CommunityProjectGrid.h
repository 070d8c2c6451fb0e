#pragma once

#include <string_view>

#include "appui/projects/cards/VexlorPublishedProjectCard.h"
#include "data/projects/ProjectItem.h"
#include "widgets/cards/TableViewAdapter.h"

namespace data {
struct BlockedProjects;
class SampleHttpContext;
class ScreenshotHttpContext;
}

namespace appui {

class BackStackState;
class VexlorLayer;

/// The grid of community project cards that every community list shows, and what its cards do: a tap plays the
/// project, downloading it first; a like shows at once and is sent; a screenshot or a download that arrives redraws
/// its card. The owner (a tab panel or a screen) keeps one, is the cards' listener, and forwards the store's replies.
///
/// A stranger's project is only ever read from the list's own cache folder, and an id that is not one folder name
/// is never asked for.
class CommunityProjectGrid {
public:
    using Adapter = TableViewAdapter<data::ProjectList, data::ProjectItem, VexlorPublishedProjectCard,
                                     VexlorPublishedProjectCardListener>;
    /// In points.
    static constexpr engine::Size kCellSize{307.2f, 305.5f};

    /// What one fill showed of what it was given.
    struct Fill {
        size_t offered = 0;
        size_t shown = 0;
        bool allBlocked() const { return offered > 0 && shown == 0; }
    };

    /// Makes the table view, with its lower left corner at the owner's origin, and adds it to `owner`. The view
    /// takes its place from `state` at its first `end`. `state` may be null.
    VexlorMultiColumnTableView* build(engine::Node* owner, engine::Size viewSize,
                                      VexlorPublishedProjectCardListener* listener, const BackStackState* state);
    VexlorMultiColumnTableView* table() const { return m_pTable; }
    const data::ProjectList& items() const { return m_vItems; }

    /// Empties the list and removes the table's message; `keepFromEnd` as for `startRefresh`.
    void begin(bool keepFromEnd);
    /// Adds those of `projects` that are not blocked, as strangers' projects (their cards name the publisher), and
    /// reloads the table when there are any.
    Fill add(const data::ProjectList& projects, const data::BlockedProjects& blocked);
    void end();

    /// The visible card of that project, or null.
    VexlorPublishedProjectCard* findCard(std::string_view projectId) const;
    void updateCellForId(std::string_view projectId);

    // Opening a project. While one is being opened, a second tap is ignored.

    bool isOpening() const { return m_bOpening; }
    void clearOpeningGuard() { m_bOpening = false; }
    /// Plays a downloaded project at once, or shows the busy spinner and has `downloader` fetch it into the cache
    /// folder of the category that it holds. No project is ignored.
    void open(data::ProjectItem* project, data::ProjectItem* downloader);
    /// The reply to a download: a context when it arrived, null when it failed. Hides the spinner; an arrived
    /// project is read again and opened. Answers false for a failure, after which the owner rebuilds its grid.
    bool downloaded(data::SampleHttpContext* context);
    /// Opens the project of the context if its card is still shown.
    void openDownloaded(data::SampleHttpContext* context);
    void screenshotArrived(data::ScreenshotHttpContext* context);

    /// Offline the user is told and nothing changes; online the card shows the like at once and it is sent.
    void like(VexlorPublishedProjectCard* card);

private:
    /// Plays a valid project, or shows why it cannot be opened.
    void _go(data::ProjectItem* project);
    VexlorLayer* _screen() const;

    engine::Node* m_pOwner = nullptr;
    data::ProjectList m_vItems;
    engine::Ref<Adapter> m_pAdapter;
    engine::Ref<VexlorMultiColumnTableView> m_pTable;
    bool m_bOpening = false;
};

}
