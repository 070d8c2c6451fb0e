/*
 * Shows settings as rows in a scroll view and keeps the checkboxes in step with the values they
 * edit. The base class builds the rows from what a subclass puts in _loadSettings, then reads and
 * writes through _getConfigValue and _setConfigValue. A setting's id doubles as its checkbox's
 * tag, which leads from a tap back to the setting. Most values change at once, but giving up
 * several levels waits for the user's answer.
 */
#include "designer/dialogs/MVOProjectEditorPrefsPanel.h"

#include "designer/ProjectEditor.h"
#include "designer/dialogs/MVOProjectEditorPrefsDialog.h"
#include "engine/core/Log.h"
#include "widgets/controls/LabelledToggle.h"
#include "widgets/dialogs/Prompts.h"
#include "widgets/screen/VexlorLayer.h"
#include "widgets/scroll/ScrollViewWithMenuV2.h"

using namespace engine;

namespace editor {

namespace {

// In points.
constexpr float kFontSize = 20;
constexpr float kIndent = 50;
constexpr float kGap = 20;
constexpr float kCheckSpacing = 5;

}

bool MVOProjectEditorPrefsPanel::init(Size size, MVOPEPrefsData* data) {
    if (!Node::init()) return false;
    // Must be set before the rows are built, as _createCheckbox reads the values through it. The
    // pointer is not owned and has to outlive the panel.
    m_pData = data;
    setContentSize(size);
    setAnchorPoint(Anchor::Center);
    setIgnoreAnchorPointForPosition(false);
    _loadSettings(m_vSettings);

    m_pScroll = appui::ScrollViewWithMenuV2::create(size, true);
    addChild(m_pScroll.get());
    m_pScroll->startRefresh(false);
    // y runs downwards from 0 and marks the middle of the next row. Two rows 30 high are centred
    // at -20 and -70, which leaves a gap of 20 between them, and y ends at -120, giving a content
    // height of 120.
    float y = -dp(kGap);
    for (const appui::VexlorSetting& setting : m_vSettings) {
        Node* item = nullptr;
        if (setting.kind == appui::VexlorSetting::Text) {
            item = _createLabel(setting);
            m_pScroll->addStaticChild(item);
        } else if (setting.kind == appui::VexlorSetting::Checkbox) {
            VexlorCheckbox* box = _createCheckbox(setting);
            // Checkboxes go in as menu children, which is where _getCheckbox searches by tag.
            m_pScroll->addMenuChild(box);
            item = box;
        }
        if (item) place(item, Anchor::BottomLeft, {dp(kIndent), y - heightOf(item) / 2});
        y -= dp(kGap) + heightOf(item);
    }
    m_pScroll->endAddingChildren({size.width, -y});
    m_pScroll->endRefresh();
    return true;
}

VexlorCheckbox* MVOProjectEditorPrefsPanel::_createCheckbox(const appui::VexlorSetting& setting) {
    VexlorCheckbox* box =
        VexlorCheckbox::createWithTarget(weakCall(this, &MVOProjectEditorPrefsPanel::_onCheckboxChanged), setting.text,
                                         dp(kFontSize), colors::kWhite, fonts::kBold, kCheckSpacing);
    // Ids need to be unique only within one panel: the levels switch and the line editing switch
    // both use 1.
    box->setTag(setting.id);
    box->setChecked(_getConfigValue(setting.id) != 0);
    return box;
}

Node* MVOProjectEditorPrefsPanel::_createLabel(const appui::VexlorSetting& setting) {
    return makeLabel(setting.text, dp(kFontSize));
}

const appui::VexlorSetting& MVOProjectEditorPrefsPanel::_getSettingForTag(int tag) const {
    for (const appui::VexlorSetting& setting : m_vSettings) {
        if (setting.id == tag) return setting;
    }
    engine::log("ERROR: missing setting for tag {}", tag);
    // Needs at least one setting; _onCheckboxChanged returns early when the list is empty.
    return m_vSettings.front();
}

void MVOProjectEditorPrefsPanel::_onCheckboxChanged(MenuItem* sender) {
    auto* box = dynamic_cast<VexlorCheckbox*>(sender);
    if (!box || m_vSettings.empty()) return;
    _setConfigValue(_getSettingForTag(box->getTag()).id, box->isSelected() ? 1 : 0);
}

// Null when the panel has no such row, as with the levels switch when _loadSettings leaves it out,
// so callers test the result.
VexlorCheckbox* MVOProjectEditorPrefsPanel::_getCheckbox(int id) const {
    return dynamic_cast<VexlorCheckbox*>(m_pScroll->getMenuChildByTag(id));
}

// Finds nothing until the panel has been added below a dialog.
MVOProjectEditorPrefsDialog* MVOProjectEditorPrefsPanel::getParentDialog() const {
    for (Node* node = getParent(); node; node = node->getParent()) {
        if (auto* dialog = dynamic_cast<MVOProjectEditorPrefsDialog*>(node)) return dialog;
    }
    return nullptr;
}

void MVOProjectEditorPrefsPanel::_yesNoPrompt(std::string_view text, std::string_view yes, std::string_view no,
                                              Callback<> accept, Callback<> cancel, Callback<> dismiss) {
    Node* screen = getParent();
    while (screen && !dynamic_cast<appui::VexlorLayer*>(screen)) screen = screen->getParent();
    // In this case none of the three callbacks runs.
    if (!screen) return;
    appui::showYesNoPrompt(text, {.yes = std::string(yes),
                                  .no = std::string(no),
                                  .accepted = std::move(accept),
                                  .cancelled = std::move(cancel),
                                  .dismissed = std::move(dismiss),
                                  .touchPriority = priority::kPrompt,
                                  .parent = screen,
                                  // Apply may be tapped while the question still slides away.
                                  .answerAtOnce = true});
}

// The editor's tab

bool MVOProjectEditorPrefsEditorPanel::init(Size size, MVOPEPrefsData* data, ProjectEditor* editor) {
    // Comes before the base init, which calls _loadSettings, and that already looks at the editor.
    m_pEditor = editor;
    return MVOProjectEditorPrefsPanel::init(size, data);
}

void MVOProjectEditorPrefsEditorPanel::_loadSettings(std::vector<appui::VexlorSetting>& settings) {
    // Without an editor the levels row is shown. Where it is left out, m_bLevels keeps the value
    // the dialog was opened with.
    if (!m_pEditor || !m_pEditor->isInMinecraftMode()) {
        settings.push_back({.text = tr("TEXT_PEPREFS_LEVEL_EDITOR"), .id = kLevels});
    }
    settings.push_back({.text = tr("TEXT_PEPREFS_UI_SOUNDS"), .id = kUISounds});
}

int MVOProjectEditorPrefsEditorPanel::_getConfigValue(int id) {
    if (id == kLevels) return m_pData->m_bLevels ? 1 : 0;
    if (id == kUISounds) return m_pData->m_bUISounds ? 1 : 0;
    return 0;
}

void MVOProjectEditorPrefsEditorPanel::_setConfigValue(int id, int value) {
    if (id == kUISounds) {
        m_pData->m_bUISounds = value != 0;
        return;
    }
    if (id != kLevels) return;
    // Switching on is always immediate, and so is switching off with fewer than two levels or no
    // editor. With three levels, switching off leaves m_bLevels true while the question is open,
    // although the box already shows off.
    if (value == 1 || !m_pEditor || m_pEditor->getNumLevels() < 2) {
        m_pData->m_bLevels = value != 0;
        return;
    }
    // Switching levels off keeps only the first one: ask first.
    _yesNoPrompt(tr("TEXT_PEPREFS_DELETE_LEVELS_CONF_FMT", m_pEditor->getFirstLevelName()), tr("TEXT_CONTINUE"),
                 tr("TEXT_CANCEL"), weakCall(this, &MVOProjectEditorPrefsEditorPanel::_confirmDisableMultipleLevels),
                 weakCall(this, &MVOProjectEditorPrefsEditorPanel::_cancelDisableMultipleLevels),
                 weakCall(this, &MVOProjectEditorPrefsEditorPanel::_dismissDisableMultipleLevels));
}

void MVOProjectEditorPrefsEditorPanel::_confirmDisableMultipleLevels() {
    // Takes the box's present state rather than a fixed false, so a box that has been checked
    // again since the question keeps the levels.
    if (VexlorCheckbox* box = _getCheckbox(kLevels)) m_pData->m_bLevels = box->isSelected();
}

void MVOProjectEditorPrefsEditorPanel::_cancelDisableMultipleLevels() {
    // The tap had already cleared the box, so both the box and the value are put back. Dismissing
    // the question ends here too.
    if (VexlorCheckbox* box = _getCheckbox(kLevels)) box->setChecked(true);
    m_pData->m_bLevels = true;
}

// The other tabs

void MVOProjectEditorPrefsCodePanel::_loadSettings(std::vector<appui::VexlorSetting>& settings) {
    settings.push_back({.text = tr("TEXT_PEPREFS_ENABLE_LINE_EDITING"), .id = kLineEditing});
}

void MVOProjectEditorPrefsWarningsPanel::_loadSettings(std::vector<appui::VexlorSetting>& settings) {
    // A text row has no checkbox, so its id never reaches _getConfigValue or _setConfigValue.
    settings.push_back({.kind = appui::VexlorSetting::Text, .text = tr("TEXT_PEPREFS_COMING_SOON"), .id = 1});
}

}
