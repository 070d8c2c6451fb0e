/*
 * Shows one check box for each download group that the app offers, under a home and a school
 * heading. The table `kGroups` drives it all: its entries stand in the order of
 * `BulkDownloadCategory`, and the same index finds a group's box in `m_vBoxes`. Each box starts
 * with its group's default, is then overruled by a stored choice, and is stored again when the
 * panel leaves the scene.
 */
#include "appui/settings/panels/SettingsPanelBulkDownload.h"

#include "data/AppFeatureFlags.h"
#include "data/storage/Prefs.h"
#include "widgets/controls/LabelledToggle.h"

using namespace engine;

namespace appui {

namespace {

struct Group {
    // `text` is a translation key and `key` names the stored preference. The two functions are
    // called when the panel is built, so they see the edition and the features as they are then,
    // not as they were when the table was set up.
    const char* text;
    const char* key;
    bool (*offered)();
    bool (*checkedAtFirst)();
};

bool always() {
    return true;
}

bool never() {
    return false;
}

bool homeEdition() {
    return data::Prefs::prefs()->isHomeApp();
}

bool notHomeEdition() {
    return !data::Prefs::prefs()->isHomeApp();
}

// By `BulkDownloadCategory`.
constexpr Group kGroups[SettingsPanelBulkDownload::kCategories] = {
    {"TEXT_SETTINGS_BD_HOME_COURSES", "settings.bd.ipad", always, homeEdition},
    {"TEXT_SETTINGS_BD_DEVICE_COURSES", "settings.bd.dev", data::AppFeatureFlags::appSupportsHardware, never},
    {"TEXT_SETTINGS_BD_MINECRAFT_COURSES", "settings.bd.mc", data::AppFeatureFlags::appSupportsMinecraft, never},
    {"TEXT_SETTINGS_BD_SCHOOL_COURSES", "settings.bd.school", data::AppFeatureFlags::appSupportsSchoolMode,
     notHomeEdition},
    {"TEXT_SETTINGS_BD_TUTORIALS", "settings.bd.tutorials", always, always},
};

constexpr float kIndent = 40;

}

float SettingsPanelBulkDownload::initScrollViewControls(ScrollViewWithMenuV2* /*scrollView*/) {
    const float size = dp(20 * 0.9f) * VexlorI18N::settingsClassroomTextScaleFactor();
    float y = -dp(10);
    Label* description =
        _addLabel(tr("TEXT_SETTINGS_BD_DESCRIPTION"), size, 0, y,
                  {.color = Color::grey(238), .width = getContentSize().width, .align = TextAlignment::Left});
    y -= heightOf(description) + dp(20);

    using enum BulkDownloadCategory;
    Label* header = _addLabel(tr("TEXT_SETTINGS_BD_CATEGORY_1"), dp(kHeaderSize), 0, y);
    y -= heightOf(header) + dp(10);
    for (const auto category : {HomeTabletCourses, HomeDeviceCourses, HomeMinecraftCourses}) y = _addBox(category, y);

    y -= dp(10);
    header = _addLabel(tr("TEXT_SETTINGS_BD_CATEGORY_2"), dp(kHeaderSize), 0, y);
    y -= heightOf(header) + dp(10);
    for (const auto category : {SchoolCourses, TemplateCategories}) y = _addBox(category, y);

    // Must follow the last `_addBox`, because it only reaches boxes that exist, and their default
    // states serve as its fallback.
    restorePersistentInstanceState();
    return y;
}

float SettingsPanelBulkDownload::_addBox(BulkDownloadCategory category, float y) {
    const Group& group = kGroups[static_cast<size_t>(category)];
    // A group that is not offered takes no room, and its entry in `m_vBoxes` stays null. The other
    // methods test for that.
    if (!group.offered()) return y;
    // The box has no handler; its state is read when it is needed.
    auto* box = VexlorCheckbox::createWithTarget({}, tr(group.text), dp(20));
    box->setChecked(group.checkedAtFirst());
    _addButton(box, dp(kIndent), y);
    m_vBoxes[static_cast<size_t>(category)] = box;
    return y - heightOf(box) - dp(10);
}

std::deque<BulkDownloadCategory> SettingsPanelBulkDownload::getSettings() const {
    std::deque<BulkDownloadCategory> chosen;
    for (int i = 0; i < kCategories; ++i) {
        if (m_vBoxes[static_cast<size_t>(i)] && m_vBoxes[static_cast<size_t>(i)]->isSelected()) {
            chosen.push_back(static_cast<BulkDownloadCategory>(i));
        }
    }
    return chosen;
}

void SettingsPanelBulkDownload::restorePersistentInstanceState() {
    const data::Prefs* prefs = data::Prefs::prefs();
    for (size_t i = 0; i < m_vBoxes.size(); ++i) {
        // The current state is the fallback: with nothing stored, the tutorials box stays checked,
        // while a stored false unchecks it.
        if (m_vBoxes[i]) m_vBoxes[i]->setChecked(prefs->getBoolValue(kGroups[i].key, m_vBoxes[i]->isSelected()));
    }
}

void SettingsPanelBulkDownload::savePersistentInstanceState() const {
    data::Prefs* prefs = data::Prefs::prefs();
    for (size_t i = 0; i < m_vBoxes.size(); ++i) {
        // Groups without a box are skipped, so a choice stored for them earlier is left as it is.
        if (m_vBoxes[i]) prefs->setBoolValue(kGroups[i].key, m_vBoxes[i]->isSelected());
    }
}

void SettingsPanelBulkDownload::onExit() {
    SettingsPanelBase::onExit();
    // The boxes are held by this panel's own references, so they can still be read after the base
    // has handled the exit.
    savePersistentInstanceState();
}

}
