#pragma once

#include "appui/projects/finders/QVFinderBase.h"

namespace appui {

/// The English app's create screen where the platform's own is not used: a row of small tiles (the two blank ones and
/// the first two categories), a line, and the other categories as big tiles.
class QVFinder : public QVFinderBase {
public:
    static constexpr const char* kCategoryFile = "QVexplore.json";

    static QVFinder* create(BackStackState* state) { return engine::create<QVFinder>(state); }
    static std::string staticGetCategoryFilename() { return kCategoryFile; }
    static data::ProjectCategory* createProjectCategory(std::string_view id) {
        return QVFinderBase::createProjectCategory(id, kCategoryFile);
    }

    std::string getTitle() const override { return tr("TEXT_QVFINDER_TITLE"); }
    std::string logId() const override { return "qvfinder"; }

    void showSamples(engine::MenuItem* sender);
    void showMCAddonTutorials(engine::MenuItem* sender);
    void showMCAddonCategories(engine::MenuItem* sender);

    engine::Node* getSeparator() const { return m_pSeparator; }

protected:
    std::string getCategoryFilename() const override { return kCategoryFile; }
    float refreshList(const Categories& categories, float width) override;

private:
    engine::Ref<engine::Node> m_pSeparator;
    float m_fSeparatorY = 0;  ///< from the bottom of the content
};

/// The create screen for coding only: big tiles, with a line after the first row.
class QVFinderForCoding : public QVFinderBase {
public:
    static constexpr const char* kCategoryFile = "QVexploreforcoding.json";

    static QVFinderForCoding* create(BackStackState* state) { return engine::create<QVFinderForCoding>(state); }
    static std::string staticGetCategoryFilename() { return kCategoryFile; }
    static data::ProjectCategory* createProjectCategory(std::string_view id) {
        return QVFinderBase::createProjectCategory(id, kCategoryFile);
    }

    std::string getTitle() const override { return tr("TEXT_QVFINDERFOR_CODING_TITLE"); }
    std::string logId() const override { return "qvfinderforcoding"; }

    void showSamples(engine::MenuItem* sender);
    void showMCAddonCategories(engine::MenuItem* sender);

    engine::Node* getSeparator() const { return m_pSeparator; }

protected:
    std::string getCategoryFilename() const override { return kCategoryFile; }
    float refreshList(const Categories& categories, float width) override;

private:
    engine::Ref<engine::Node> m_pSeparator;
    float m_fSeparatorY = 0;
};

/// The chooser of the categories of Minecraft add-ons.
class QVMCAddonCategorySelector : public QVFinderBase {
public:
    static constexpr const char* kCategoryFile = "QVaddoncategories.json";

    static QVMCAddonCategorySelector* create(BackStackState* state) {
        return engine::create<QVMCAddonCategorySelector>(state);
    }
    static std::string staticGetCategoryFilename() { return kCategoryFile; }
    static data::ProjectCategory* createProjectCategory(std::string_view id) {
        return QVFinderBase::createProjectCategory(id, kCategoryFile);
    }

    std::string getTitle() const override { return tr("TEXT_QVFINDER_MC_RESOURCE_CATEGORY_TITLE"); }
    std::string logId() const override { return "qvmcaddoncategories"; }

    void showAddons(engine::MenuItem* sender);

protected:
    std::string getCategoryFilename() const override { return kCategoryFile; }
    float refreshList(const Categories& categories, float width) override;
};

}
