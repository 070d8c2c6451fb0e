/*
 * Shows two grids of add-on cards, the templates of one resource kind and the tutorials, and opens
 * the editor for a touched card. The template screen reads its list from a JSON file in init; for
 * the kinds flagged as listed by the service, the stored answer then cuts and reorders that list
 * on entry and when new auth info arrives. The tutorial screen takes its whole list from the
 * manager, in init and after a search answer. In both, the adapter points at the screen's own item
 * vector, so a change to the vector has to be followed by reloadData.
 */
#include "appui/mcaddons/QVMCAddonSelector.h"

#include <cmath>

#include "appui/projects/finders/QVFinder.h"
#include "appui/shell/UIController.h"
#include "data/AppFeatureFlags.h"
#include "data/i18n/VexlorI18N.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/community/ProjectCategory.h"
#include "engine/core/FileUtils.h"
#include "engine/render/Label.h"
#include "util/JsonUtils.h"
#include "widgets/screen/PermissionsUIConfig.h"

using namespace engine;
using util::JsonUtils;

namespace appui {

namespace {

constexpr Size kTemplateCell{230.4f, 238.5f};  // points
constexpr Size kTutorialCell{307.2f, 300};
constexpr float kSideMargin = 25;
constexpr float kTopRoom = 16;
constexpr float kEmptyFont = 30;

// Ties a category id to its title, its list file and whether the service has a say in the list.
// Kinds without the flag show the file's list unchanged.
struct Kind {
    std::string_view id;
    const char* titleKey;
    const char* file;
    bool listedByService;
};

constexpr Kind kKinds[] = {
    {"resource:block", "TEXT_QVMCADDON_BLOCKS_TITLE", "mcaddons/blocks/blocks.json", false},
    {"resource:item", "TEXT_QVMCADDON_ITEMS_TITLE", "mcaddons/items/items.json", false},
    {"resource:mob", "TEXT_QVMCADDON_MOBS_TITLE", "mcaddons/mobs/mobs.json", true},
    {"resource:skin", "TEXT_QVMCADDON_SKINS_TITLE", "mcaddons/skins/skins.json", true},
};

// Compares the category's id with the table exactly. A null category or an id outside the table
// gives null, and the template screen then has an empty title, reads no file and asks no service.
const Kind* kindOf(const data::ProjectCategory* category) {
    if (!category) return nullptr;
    const std::string id = category->getCategoryId();
    for (const Kind& kind : kKinds) {
        if (kind.id == id) return &kind;
    }
    return nullptr;
}

/// The subcategories that the sign-in dialog may name as unlocked besides.
const std::vector<std::string>& allowedSubcategories() {
    static const std::vector<std::string> names{"animation", "drawing", "painting", "game_elements",
                                                "motion",    "music",   "physics",  "storytelling"};
    return names;
}

/// The screen's grid: below the toolbar, inside the side and bottom margins.
VexlorMultiColumnTableView* makeGrid(VexlorLayer& screen, TableViewDataSource* source, TableViewDelegate* delegate,
                                     int columns, float contentHeight) {
    const float side = VexlorLayer::_getSafeMargin(dp(kSideMargin));
    const float bottom = VexlorLayer::_getSafeBottomMargin(0);
    // The side margin comes off twice, once for each edge, while the height loses the toolbar, the
    // top room and the bottom margin.
    const Size view{windowSize().width - 2 * side, screen.getSizeExcludingToolbar().height - dp(kTopRoom) - bottom};
    auto* table = VexlorMultiColumnTableView::create(source, view);
    table->setDelegate(delegate);
    table->setColCount(columns);
    table->configureVexlorMultiColumnTableView({side, bottom});
    table->setContentSize({view.width, contentHeight});
    return table;
}

}

std::string lockedSubcategoryName() {
    const std::string finder = FileUtils::sharedInstance()->fullPathForFilename(
        VexlorI18N::getFinderResourceFile(QVFinder::staticGetCategoryFilename()));
    // The file names its categories by their text keys.
    return tr(data::ProjectCategory::getRandomCategory(finder, allowedSubcategories(), {}));
}

// Two gates stand before the editor: the permissions first, then the connection. With the
// registration wall supported, _handleObjectWithPermissions decides, and true from it ends the
// touch here. Without the wall, only a tutorial that is not in the list is refused; a null
// template item goes on to the connection check.
void openAddonEditorBehindWall(VexlorLayer& screen, const vxlrapp::data::ObjectWithPrivileges* item,
                               std::string_view id, std::string_view reasonKey, std::string_view lockedKey,
                               std::string_view offlineKey) {
    if (data::AppFeatureFlags::appSupportsRegistrationWall()) {
        const vxlrapp::appui::PermissionsUIConfig texts{
            .errorMessage = tr("TEXT_MVO_LOGINREG_DEFAULT_ERROR"),
            .reasonMessage = tr(reasonKey),
            .subjectName = tr("TEXT_MVO_LOGINREG_SUBTITLE_MINECRAFT"),
            .otherName = lockedSubcategoryName(),
        };
        if (screen._handleObjectWithPermissions(item, texts, lockedKey)) return;
    } else if (!item && lockedKey == "lockedmctutorial") {
        screen._okPrompt(tr("TEXT_MCADDON_UNKNOWN_LOCKED_REASON_TEMPLATE_ERROR"));
        return;
    }
    if (!VexlorLayer::isConnected()) {
        screen._okPrompt(tr(offlineKey));
        return;
    }
    UIController::sharedInstance()->goQVMCAddonEditor(id);
}

// QVMCAddonSelector

QVMCAddonSelector::~QVMCAddonSelector() {
    // The table holds the adapter's raw pointers to the items and to this screen.
    if (m_pTable) {
        m_pTable->setDataSource(nullptr);
        m_pTable->setDelegate(nullptr);
    }
    // onEnter registers this screen with the manager, so the pointer is withdrawn before the
    // screen is gone. The manager is null when init gave up before making it.
    if (m_pManager) m_pManager->setSearchResourceListener(nullptr);
}

bool QVMCAddonSelector::init(BackStackState* state, data::ProjectCategory* category) {
    // A category saved in the state wins over the argument, so a restored screen comes back with
    // the kind it showed.
    if (state && state->getCategory()) category = state->getCategory();
    m_pCategory = category;
    const Kind* kind = kindOf(category);
    m_sTitle = kind ? tr(kind->titleKey) : std::string();
    if (!VexlorLayer::init()) return false;
    m_pManager = data::MyMCAddonManager::create();

    if (kind) {
        util::JsonDocument document;
        const std::string path = FileUtils::sharedInstance()->fullPathForFilename(kind->file);
        // A file that is missing, unreadable or not an array leaves the grid empty; init still
        // succeeds.
        if (!path.empty() && JsonUtils::read(document, path) && document.IsArray()) deserializeResourceJson(document);
    }

    setTouchEnabled(true);
    setKeypadEnabled(true);
    _configureBackground({.fallbackImage = "common/my-projects-bg.png", .opacity = 255});
    addMenuItem(MenuId::Login);
    addMenuItem(MenuId::Logout);
    addMCPermissionsMenuItems();
    addSoundMenuItems();

    const Size cell = dpSize(kTemplateCell.width, kTemplateCell.height);
    // The adapter gets the address of m_vTemplates, so later changes to the vector reach the grid
    // through reloadData without a new adapter.
    m_pAdapter = Adapter::create(&m_vTemplates, cell, this);
    m_pTable = makeGrid(*this, m_pAdapter, m_pAdapter, 4, cell.height * static_cast<float>(m_vTemplates.size()));
    m_pTable->onRestoreInstanceState(state);
    addChild(m_pTable, depth::kContent);
    m_pTable->reloadData();
    return true;
}

// Worked out from the category on each call: true for mobs and skins, false for blocks, items, an
// unknown id and no category.
bool QVMCAddonSelector::asksService() const {
    const Kind* kind = kindOf(m_pCategory);
    return kind && kind->listedByService;
}

// Puts the same objects into the vector, which gives the order on screen, and into the map, by
// which deserializeAuthJson finds them again. An entry without "auth" counts as "ok". The ids a,
// b, a give two templates, the first a and b.
void QVMCAddonSelector::deserializeResourceJson(const util::JsonValue& array) {
    if (!array.IsArray()) return;
    const std::string type = m_pCategory ? m_pCategory->getCategoryId() : std::string();
    for (const util::JsonValue& element : array.GetArray()) {
        const std::string id = JsonUtils::getString(element, "id");
        if (m_templateMap.contains(id)) continue;  // the first of an id counts
        Ref<data::MCAddon> addon =
            data::MCAddon::create(JsonUtils::getString(element, "name"), id, JsonUtils::getString(element, "image"),
                                  type, JsonUtils::getString(element, "auth", "ok"));
        m_templateMap.emplace(id, addon);
        m_vTemplates.push_back(addon);
    }
}

// Rebuilds the shown list in the order of the answer, keeping only ids that the map knows. With a,
// b and c in the map and an answer of c, x, a, the grid shows c and then a. The map itself is not
// cut, so a later answer can bring b back. An empty answer, or one that is not an array, empties
// the grid.
void QVMCAddonSelector::deserializeAuthJson(const util::JsonValue& array) {
    m_vTemplates.clear();
    if (array.IsArray()) {
        for (const util::JsonValue& element : array.GetArray()) {
            const auto found = m_templateMap.find(JsonUtils::getString(element, "id"));
            if (found == m_templateMap.end()) continue;
            found->second->setPrivilege(JsonUtils::getString(element, "auth"));
            m_vTemplates.push_back(found->second);
        }
    }
    // Before init has made the table, only the list changes; there is nothing to reload yet.
    if (!m_pTable) return;
    // The rows keep their place from the end.
    m_pTable->startRefresh(true);
    m_pTable->reloadData();
    m_pTable->endRefresh();
}

// Works from the answer stored in the category's directory, not from the network. That lets it
// serve both the answer kept from earlier, on entry, and a new one, when onAuthInfoReceived
// reports it.
void QVMCAddonSelector::_applyStoredAuth(const data::MCAddonCategory* category) {
    // The locks change the grid, which waits for a finger on a card to lift.
    const auto again = [this, held = Ref<const data::MCAddonCategory>(category)](bool) { _applyStoredAuth(held); };
    // True means that the table has put the refresh off and will call back. The lambda holds its
    // own reference to the category, because the caller's may be gone by then.
    if (m_pTable && m_pTable->holdRefresh(true, again)) return;
    util::JsonDocument stored;
    // A failed read keeps the list as it is. A file that can be read but has no "list" array is
    // treated as an empty answer, which clears the grid.
    if (!JsonUtils::read(stored, category->getDir() + std::string(data::MyMCAddonManager::kResourceListFile))) return;
    util::JsonValue empty(rapidjson::kArrayType);
    const util::JsonValue* list = JsonUtils::getArray(stored, "list");
    deserializeAuthJson(list && list->IsArray() ? *list : empty);
}

// Searches the shown list and not the map, so a template that the service's answer left out gives
// null.
data::MCAddon* QVMCAddonSelector::_findMCAddon(std::string_view id) const {
    for (const Ref<data::MCAddon>& addon : m_vTemplates) {
        if (addon->getId() == id) return addon;
    }
    return nullptr;
}

float QVMCAddonSelector::getScrollState() const {
    return m_pTable ? m_pTable->getContentOffset().y : 0;
}

// With keep set there is nothing to do, so the grid is left alone; otherwise it is reloaded
// without holding its place.
void QVMCAddonSelector::refreshList(bool keep) {
    if (keep || !m_pTable) return;
    m_pTable->startRefresh(false);
    m_pTable->reloadData();
    m_pTable->endRefresh();
}

void QVMCAddonSelector::onEnter() {
    VexlorLayer::onEnter();
    if (asksService()) {
        // m_pCategory cannot be null here, because asksService is false without a category.
        const std::string id = m_pCategory->getCategoryId();
        const Ref<data::MCAddonCategory> category = data::MCAddonCategory::create(id, id, false);
        // The listener is in place before the search goes out, so an early answer finds it. The
        // stored answer then fills the grid while the new one is on its way.
        m_pManager->setSearchResourceListener(this);
        m_pManager->searchMCAddonsResources(category);
        _applyStoredAuth(category);
    }
    // A screen come back to goes to where it was left, once.
    refreshList(false);
}

void QVMCAddonSelector::onAuthInfoReceived(data::MCAddonCategory* category) {
    if (category) _applyStoredAuth(category);
}

void QVMCAddonSelector::onSaveInstanceState(BackStackState& state) {
    state.setFloat("scroll", getScrollState());
    // init prefers the category in the state to its argument, so this is what brings the same kind
    // back.
    state.setCategory(m_pCategory);
}

void QVMCAddonSelector::onExit() {
    VexlorLayer::onExit();
    data::ProjectItem::cancelAllPendingStatic(true);
    // An answer that comes after the screen has left is no longer delivered to it; onEnter
    // registers again.
    m_pManager->setSearchResourceListener(nullptr);
    m_templateMap.clear();
}

void QVMCAddonSelector::onCardTouched(std::string id) {
    openAddonEditorBehindWall(*this, _findMCAddon(id), id, "TEXT_MVO_LOGINREG_REASON_MCADDON_MSG", "lockedmcaddon",
                              "TEXT_MCADDON_OFFLINE_ERROR");
}

// QVMCServerControlledAddonSelector

data::MCAddonCategory* QVMCServerControlledAddonSelector::tutorialCategory() {
    // Both _fill and the search in onEnter take their category from here, so the list that is read
    // belongs to the search that was sent.
    return data::MCAddonCategory::create("tutorials", "Add-On Tutorials", false);
}

QVMCServerControlledAddonSelector::~QVMCServerControlledAddonSelector() {
    if (m_pTable) {
        m_pTable->setDataSource(nullptr);
        m_pTable->setDelegate(nullptr);
    }
    if (m_pManager) m_pManager->setSearchListener(nullptr);
}

std::string QVMCServerControlledAddonSelector::getTitle() const {
    return tr("TEXT_QVMCADDON_TUTORIALS_TITLE");
}

bool QVMCServerControlledAddonSelector::init(BackStackState* state, data::ProjectCategory* category) {
    if (!VexlorLayer::init()) return false;
    m_pManager = data::MyMCAddonManager::create();
    m_pManager->setSearchListener(this);
    m_pCategory = state && state->getCategory() ? state->getCategory() : category;

    setTouchEnabled(true);
    setKeypadEnabled(true);
    _configureBackground({.fallbackImage = "common/my-projects-bg.png", .opacity = 255});
    addMenuItem(MenuId::Login);
    addMenuItem(MenuId::Logout);
    addMCPermissionsMenuItems();
    addSoundMenuItems();

    // Has to run before the grid is made, since the content height is worked out from the number
    // of tutorials.
    _fill();
    const Size cell = dpSize(kTutorialCell.width, kTutorialCell.height);
    m_pAdapter = Adapter::create(&m_vTutorials, cell, this);
    // Rows are rounded up: 7 tutorials in 3 columns give 7 / 3 = 2.33, so 3 rows. The cast
    // matters, because an integer division would give 2 and lose the partly filled last row.
    m_pTable = makeGrid(*this, m_pAdapter, m_pAdapter, 3,
                        cell.height * std::ceil(static_cast<float>(m_vTutorials.size()) / 3));
    addChild(m_pTable, depth::kContent);
    m_pTable->reloadData();
    _showZeroResultMessage();
    if (state) {
        // The default of -1 stands for no saved offset and leaves the table where it is. A saved
        // offset is set after reloadData, so the rows it refers to are already there.
        const float offset = state->getFloat("scroll", -1);
        if (offset != -1) m_pTable->setContentOffset({0, offset});
    }
    return true;
}

void QVMCServerControlledAddonSelector::_fill() {
    m_vTutorials = m_pManager->getSearchMCAddons(tutorialCategory());
}

void QVMCServerControlledAddonSelector::onEnter() {
    VexlorLayer::onEnter();
    // onExit took the listener off, so a screen that is come back to has to register again before
    // it searches.
    m_pManager->setSearchListener(this);
    m_pManager->searchMCAddons(tutorialCategory());
}

void QVMCServerControlledAddonSelector::onExit() {
    VexlorLayer::onExit();
    m_pManager->cancelAllPendingRequests(false);
    m_pManager->setSearchListener(nullptr);
}

void QVMCServerControlledAddonSelector::onSaveInstanceState(BackStackState& state) {
    state.setCategory(m_pCategory);
    state.setFloat("scroll", m_pTable->getContentOffset().y);
}

void QVMCServerControlledAddonSelector::onSearchMCAddonsReceived() {
    // When the table puts the refresh off, this whole method runs again later. The list is
    // therefore not replaced under a touched card, and _fill reads whatever the manager holds at
    // that later time.
    if (m_pTable->holdRefresh(true, [this](bool) { onSearchMCAddonsReceived(); })) return;
    _fill();
    // The rows keep their place from the end.
    m_pTable->startRefresh(true);
    m_pTable->reloadData();
    m_pTable->endRefresh();
    _showZeroResultMessage();
}

// Updates the one card in place instead of reloading the grid. An id that is no longer in the list
// is ignored.
void QVMCServerControlledAddonSelector::onMCAddonScreenshotReceived(const std::string& id) {
    for (size_t i = 0; i < m_vTutorials.size(); ++i) {
        if (m_vTutorials[i]->getId() != id) continue;
        m_pTable->updateCardAtIndex(static_cast<int>(i));
        return;
    }
}

void QVMCServerControlledAddonSelector::_showZeroResultMessage() {
    if (!m_vTutorials.empty()) {
        if (m_pEmptyMessage) m_pEmptyMessage->removeFromParent();
        // Dropping the reference makes the next empty list build a new label, as the old one has
        // left the screen.
        m_pEmptyMessage.reset();
        return;
    }
    if (!m_pEmptyMessage) {
        m_pEmptyMessage = makeLabel(tr("TEXT_PLACEHOLDER"), dp(kEmptyFont), {.font = fonts::kPlain});
        m_pEmptyMessage->setAnchorPoint(Anchor::Center);
        const Size window = windowSize();
        // The middle across, two thirds of the way up.
        m_pEmptyMessage->setPosition({window.width / 2, window.height * 2 / 3});
        addChild(m_pEmptyMessage, depth::kControls);
    }
    // Set on each call with an empty list, also when the label is already up, so the text follows
    // the connection: downloading while there is one, an error when there is none.
    m_pEmptyMessage->setString(
        tr(isConnected() ? "TEXT_QVMCADDON_TUTORIALS_DOWNLOADING" : "TEXT_QVMCADDON_TUTORIALS_DOWNLOAD_ERROR"));
}

void QVMCServerControlledAddonSelector::onCardTouched(std::string id) {
    // Stays null when the touched id has left the list. Where the wall is not supported,
    // openAddonEditorBehindWall answers that with its unknown reason prompt.
    data::SearchMCAddon* found = nullptr;
    for (const Ref<data::SearchMCAddon>& tutorial : m_vTutorials) {
        if (tutorial->getId() == id) {
            found = tutorial;
            break;
        }
    }
    openAddonEditorBehindWall(*this, found, id, "TEXT_MVO_LOGINREG_REASON_MCTUTORIAL_MSG", "lockedmctutorial",
                              "TEXT_MCADDON_TUTORIAL_OFFLINE_ERROR");
}

}
