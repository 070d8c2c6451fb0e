/*
 * Lays out the classroom settings: an optional dashboard link, the check box for classroom mode,
 * and then the rows that `getDescription` lists, from the drone's name to the numbered
 * instructions. The stored mode decides whether the name field can be edited, and
 * `refreshClassroomSettings` applies it both after the layout and after each change of the check
 * box. The field reports to this panel, which stores the name when editing ends.
 */
#include "appui/settings/panels/SettingsPanelClassroom.h"

#include <algorithm>

#include "data/AppFeatureFlags.h"
#include "data/net/BrowserUrlUtils.h"
#include "data/storage/Prefs.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/controls/LabelledToggle.h"

using namespace engine;

namespace appui {

namespace {

constexpr Color kLabelColor = colors::kPaleBlueText;
constexpr Color kTextColor = Color::grey(238);
constexpr Color kGrey = Color::grey(85);
constexpr Color kPlaceholderColor = Color::grey(170);
constexpr float kIndent = 36;
constexpr float kStepIndent = 72;

float textSize() {
    // 18 points times the UI multiplier, then adjusted by the factor for the current language
    // settings.
    return dp(20 * 0.9f) * VexlorI18N::settingsClassroomTextScaleFactor();
}

}

std::vector<ClassroomRow> SettingsPanelClassroom::getDescription() {
    using enum ClassroomRow::Kind;
    // The rows are laid out in this order, and the last one carries the edit tag -1 that ends the
    // loop. `kUp` and `kDown` only shift the next row: a paragraph leaves 12 points below it,
    // which `kUp` cuts to 6 before the first step, and the 4 points after the last step become 10
    // with `kDown`.
    return {
        {kField, "TEXT_SETTINGS_LABEL_PAIRED_DRONE_NAME", "app.paired_drone_name", kDroneLabelTag, kDroneFieldTag,
         "TEXT_SETTINGS_EDIT_HINT_PAIRED_DRONE_NAME"},
        {kGap},
        {kParagraph, "TEXT_SETTINGS_LABEL_CLASSROOM_DESC_1"},
        {kParagraph, "TEXT_SETTINGS_LABEL_CLASSROOM_DESC_2"},
        {kUp},
        {kStep, "TEXT_SETTINGS_LABEL_CLASSROOM_STEP_1"},
        {kStep, "TEXT_SETTINGS_LABEL_CLASSROOM_STEP_2"},
        {kStep, "TEXT_SETTINGS_LABEL_CLASSROOM_STEP_3"},
        {kDown},
        {kParagraph, "TEXT_SETTINGS_LABEL_CLASSROOM_DESC_3"},
        {kEnd, "", "", 0, -1},
    };
}

float SettingsPanelClassroom::initScrollViewControls(ScrollViewWithMenuV2* scrollView) {
    const float width = getContentSize().width;
    float y = 0;
    if (data::AppFeatureFlags::appShouldEnableSchoolOnlyCapability()) {
        auto* link = SystemButton::create(SystemButtonType::Link, tr("TEXT_SCHOOL_TEACHER_DASHBOARD_LINK"),
                                          fonts::kBold, dp(24));
        link->setScaleDips(16);
        link->setCallback(weakCall(this, &SettingsPanelClassroom::teacherDashboardSelected));
        _addButton(link, 0, y);
        y -= heightOf(link) + dp(24);
    }

    m_pClassroom = VexlorCheckbox::createWithTarget(weakCall(this, &SettingsPanelClassroom::onClassroomModeChanged),
                                                    tr("TEXT_SETTINGS_CHECKBOX_LABEL_CLASSROOM_MODE"), dp(24));
    m_pClassroom->setChecked(data::Prefs::prefs()->isClassroomMode());
    _addButton(m_pClassroom.get(), 0, y);
    y -= heightOf(m_pClassroom) + dp(10);

    // Counts only the step rows, so other rows between them would not break the numbering.
    int step = 1;
    for (const ClassroomRow& row : getDescription()) {
        if (row.editTag == -1) break;
        switch (row.kind) {
            case ClassroomRow::kField: {
                Label* label = makeLabel(tr(row.text), dp(20), {.color = kLabelColor});
                label->setTag(row.labelTag);
                // Kept inside the panel where the screen is narrow.
                const float room = width - dp(kIndent) - widthOf(label) - dp(10);
                // With a multiplier of 1 the field would like to be 380 wide. In a panel 500 wide
                // with a label of 150, the room is 500 - 36 - 150 - 10 = 304, and the field gets
                // that.
                const Size size{std::min(dp(360 + 20 * dp(1)), room), dp(48)};
                auto* field = EditBox::create(size, makeFrame("controls/input.png", size));
                // `refreshClassroomSettings` and `editBoxEditingDidEnd` know the field by this
                // tag.
                field->setTag(row.editTag);
                field->setDelegate(this);
                field->setFont(fonts::kPlain, dp(20));
                field->setFontColor(colors::kWhite);
                const std::string stored = data::Prefs::prefs()->getValue(row.key);
                // The hint shows only while no name is stored.
                if (stored.empty()) {
                    field->setPlaceHolder(tr(row.hint));
                } else {
                    field->setText(stored);
                }
                field->setInputMode(InputMode::SingleLine);
                field->setInputFlag(InputFlag::Sensitive);
                field->setReturnType(ReturnType::Done);
                // The label and the field are centred on one line, so the taller of the two sets
                // the height of the row.
                const float height = std::max(heightOf(label), heightOf(field));
                scrollView->addStaticChild(place(label, Anchor::Left, {dp(kIndent), y - height / 2}));
                scrollView->addStaticChild(
                    place(field, Anchor::Left, {dp(kIndent) + widthOf(label) + dp(10), y - height / 2}));
                y -= height + dp(10);
                break;
            }
            case ClassroomRow::kGap: y -= dp(20); break;
            case ClassroomRow::kStep: {
                Label* number = makeLabel(tr("TEXT_SETTINGS_LIST_ITEM_FORMAT", step++), textSize(),
                                          {.color = kTextColor, .align = TextAlignment::Right});
                Label* text =
                    makeLabel(tr(row.text), textSize(),
                              {.color = kTextColor, .width = width - dp(kStepIndent), .align = TextAlignment::Left});
                // The number ends at 36 points and the text begins at 72, so the texts line up
                // however wide the number is.
                scrollView->addStaticChild(place(number, Anchor::TopRight, {dp(kIndent), y}));
                scrollView->addStaticChild(place(text, Anchor::TopLeft, {dp(kStepIndent), y}));
                // The text may wrap to several lines, so the taller label decides where the next
                // row starts.
                y -= std::max(heightOf(number), heightOf(text)) + dp(4);
                break;
            }
            case ClassroomRow::kParagraph: {
                Label* text = _addLabel(tr(row.text), textSize(), 0, y,
                                        {.color = kTextColor, .width = width, .align = TextAlignment::Left});
                y -= heightOf(text) + dp(12);
                break;
            }
            case ClassroomRow::kUp: y += dp(6); break;
            case ClassroomRow::kDown: y -= dp(6); break;
            default: break;
        }
    }
    // Looks up the field and its label by tag, so it can run only after the rows were added.
    refreshClassroomSettings();
    return y;
}

void SettingsPanelClassroom::refreshClassroomSettings() {
    // The stored mode is read here, not the check box, so a caller has to store a change first, as
    // `onClassroomModeChanged` does.
    const bool on = data::Prefs::prefs()->isClassroomMode();
    // The cast gives null if no such child is found, and that part is then skipped.
    if (auto* field = dynamic_cast<EditBox*>(getScrollViewChildByTag(kDroneFieldTag))) {
        field->setEnabled(on);
        // While the mode is off, the text and the hint both turn grey, since either may be the one
        // on show.
        field->setFontColor(on ? colors::kWhite : kGrey);
        field->setPlaceholderFontColor(on ? kPlaceholderColor : kGrey);
    }
    if (auto* label = dynamic_cast<Label*>(getScrollViewChildByTag(kDroneLabelTag))) {
        label->setColor(on ? kLabelColor : kGrey);
    }
}

void SettingsPanelClassroom::teacherDashboardSelected() {
    util::BrowserUrlUtils::openContentUrl(util::BrowserContentType::TeacherDashboard);
}

void SettingsPanelClassroom::onClassroomModeChanged() {
    data::Prefs::prefs()->setClassroomMode(m_pClassroom->isSelected());
    refreshClassroomSettings();
}

void SettingsPanelClassroom::editBoxEditingDidEnd(EditBox* editBox) {
    // Other edit boxes are ignored, as is a null one.
    if (!editBox || editBox->getTag() != kDroneFieldTag) return;
    // The key has to match the one in the field's row in `getDescription`, from which the name is
    // read back. If an empty text is stored, the hint appears again the next time the panel is
    // built.
    data::Prefs::prefs()->setValue("app.paired_drone_name", editBox->getText(), data::Prefs::Write::Flush);
}

}
