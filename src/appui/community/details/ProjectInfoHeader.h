#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "widgets/menus/MenuInterfaces.h"

namespace data {
class ProjectItem;
}
namespace engine {
class Label;
class Menu;
}

class IconLabel;
class Separator;
class SystemButton;

namespace appui {

class ProjectInfoHeaderCard;

class ProjectInfoHeaderListener {
public:
    virtual void onPublisherNameClicked(data::ProjectItem* project) = 0;
    virtual void onCardClicked(data::ProjectItem* project) = 0;

protected:
    ~ProjectInfoHeaderListener() = default;
};

/// The top of a remix history: the project's card, who made or remixed it and when, its lines of code, views, likes
/// and remixes, and the caption of the list below. Until the remix list has been read its texts wait behind a
/// spinner.
class ProjectInfoHeader : public engine::Node, public ObjectWithMenu {
public:
    static constexpr int kMenuTag = 10;
    static constexpr int kSpinnerTag = 98;

    /// Null on failure.
    static ProjectInfoHeader* create(data::ProjectItem* project) { return engine::create<ProjectInfoHeader>(project); }
    ~ProjectInfoHeader() override;
    using Node::init;
    bool init(data::ProjectItem* project);

    /// After a newer remix list was read into the project: shows every text again with the new counts.
    void updateInfo();
    /// When no list can be had: the spinner goes, and only who made the project shows.
    void stopWaiting();
    void updateCardScreenshot();
    void layout();

    void onPublisherNameClicked();
    void onCardClicked();

    engine::Menu* getMenu() override { return m_pMenu; }
    /// Not kept alive: the listener clears it when it leaves.
    void setListener(ProjectInfoHeaderListener* listener) { m_pListener = listener; }

    /// The count texts: ONE below 2 (a negative count counts as 0), else N with thousands separators.
    static std::string countText(int count, std::string_view oneKey, std::string_view manyKey);

    // For tests.
    data::ProjectItem* getProject() const { return m_pProject; }
    engine::Label* getMadeByLabel() const { return m_pMadeBy; }
    engine::Label* getDateLabel() const { return m_pDate; }
    IconLabel* getSlocsLabel() const { return m_pSlocs; }
    IconLabel* getViewsLabel() const { return m_pViews; }
    IconLabel* getLikesLabel() const { return m_pLikes; }
    IconLabel* getRemixesLabel() const { return m_pRemixes; }
    SystemButton* getPublisherLink() const { return m_pPublisherLink; }
    ProjectInfoHeaderCard* getCard() const { return m_pCard; }
    bool isWaiting() const { return getChildByTag(kSpinnerTag) != nullptr; }

private:
    void _fillTexts();
    void _setTextsVisible(bool visible);

    engine::Ref<data::ProjectItem> m_pProject;
    engine::Ref<engine::Label> m_pMadeBy;
    engine::Ref<IconLabel> m_pSlocs;
    engine::Ref<IconLabel> m_pViews;
    engine::Ref<IconLabel> m_pLikes;
    engine::Ref<IconLabel> m_pRemixes;
    engine::Ref<Separator> m_pSeparator;
    engine::Ref<SystemButton> m_pPublisherLink;
    engine::Ref<engine::Menu> m_pMenu;
    engine::Ref<engine::Label> m_pTopRemixes;
    engine::Ref<ProjectInfoHeaderCard> m_pCard;
    engine::Ref<engine::Label> m_pDate;
    ProjectInfoHeaderListener* m_pListener = nullptr;
};

}
