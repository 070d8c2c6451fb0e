#pragma once

#include <string_view>

#include "appui/community/lists/CommunityGrid.h"
#include "appui/projects/cards/VexlorPublishedProjectCard.h"
#include "data/projects/ProjectItem.h"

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
class CommunityProjectGrid
    : public CommunityGrid<data::ProjectItem, VexlorPublishedProjectCard, VexlorPublishedProjectCardListener> {
public:
    /// Adds those of `projects` that are not blocked, as strangers' projects (their cards name the publisher), and
    /// reloads the table when there are any.
    Fill add(const data::ProjectList& projects, const data::BlockedProjects& blocked);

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

    bool m_bOpening = false;
};

}
