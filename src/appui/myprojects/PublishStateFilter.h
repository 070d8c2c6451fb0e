#pragma once

// The drop-down above the user's own lists: all, unpublished, published, or the projects the user liked.

#include "widgets/buttons/ButtonDropdown.h"

namespace appui {

/// The positions of the entries, in the order they are listed.
enum class PublishState { All = 0, Unpublished = 1, Published = 2, MyLikes = 3 };

class PublishStateFilterListener {
public:
    virtual void onFilterChanged(PublishState state) = 0;

protected:
    ~PublishStateFilterListener() = default;
};

/// Holds no list: it shows a choice and tells its listener of every pick, also of the entry already shown.
class PublishStateFilter : public ButtonDropdown {
public:
    static PublishStateFilter* create(engine::Size size) { return engine::create<PublishStateFilter>(size); }
    using ButtonDropdown::init;
    bool init(engine::Size size);

    /// Does not tell the listener. A value out of range shows "all".
    void setPublishState(int state);
    void setPublishState(PublishState state) { setPublishState(static_cast<int>(state)); }
    /// The first entry whose text is the one shown, since the state is not kept apart from the text.
    PublishState getPublishState() const;
    /// Not owned; null clears it.
    void setListener(PublishStateFilterListener* listener) { m_pListener = listener; }

protected:
    void _onMenuItemSelected(engine::MenuItem* entry) override;

private:
    static PublishState _clamp(int state);

    PublishStateFilterListener* m_pListener = nullptr;
};

}
