#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "widgets/screen/VexlorLayer.h"

namespace data {
class ProjectCategory;
class ProjectItem;
class SampleHttpContext;
}

namespace appui {

/// What the screens that list the templates of one category share: the category and its title, the handle that keeps
/// the list in step with the service while the screen shows, and the category kept in the back stack.
class TemplateListScreen : public VexlorLayer {
public:
    std::string getTitle() const override;
    void onSaveInstanceState(BackStackState& state) override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    /// Shows the list that the device holds.
    virtual void refreshList(bool keepScrollPosition) = 0;
    virtual void templateListReceived(data::ProjectItem* sender) = 0;
    virtual void templateReceived(data::SampleHttpContext* sender) = 0;

protected:
    /// Takes the category of `state`, when it holds one, over `category`. `state` may be null.
    void _takeCategory(data::ProjectCategory* category, const BackStackState* state);
    /// Keeps where the list was scrolled to.
    virtual void _saveListState(BackStackState& state) = 0;
    /// Whether leaving cancels the downloads as at shutdown.
    virtual bool _cancelsAsShutdown() const = 0;
    /// The text key for an empty list while online: waiting for the service, or what it answered.
    const char* _emptyListKey() const;

    engine::Ref<data::ProjectItem> m_pProjectHandle;
    engine::Ref<data::ProjectCategory> m_pCategory;
    bool m_bCameBack = false;

private:
    enum class ListReply { Awaited, Received, Failed };

    void _listReceived(data::ProjectItem* sender);

    ListReply m_listReply = ListReply::Awaited;
};

}
