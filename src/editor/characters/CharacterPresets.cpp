/*
 * Builds a scrolling page of ready-made characters, the stored ones and the presets of the rigs in
 * the characters document, and hands the chosen one to a listener as a rig type and a skin for
 * each part. The buttons are made once in init; setContentSize then places them, either in
 * labelled rows or, when the page is not categorised, wrapped into lines. m_buttons ties each menu
 * item to what it stands for, and a tap is resolved through it. The page receives the touches
 * itself and forwards them, which lets it tell a tap from a drag. The document is kept by pointer
 * and read again when a preset is tapped, so it must outlive the page.
 */
#include "editor/characters/CharacterPresets.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "data/characters/Characters.h"
#include "data/content/Privileges.h"
#include "engine/core/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "runtime/stage/SkeletonUtils.h"
#include "util/JsonUtils.h"
#include "util/files/Paths.h"
#include "widgets/buttons/SpriteButton.h"
#include "widgets/dialogs/InfoDialog.h"
#include "widgets/layout/Layout.h"

namespace editor {

namespace {

using util::JsonUtils;

constexpr int kTouchPriority = -138;
constexpr int kInfoPriority = -140;
constexpr float kLabelFontSize = 28;
constexpr std::string_view kBlank = "blank";
constexpr std::string_view kCloudBadge = "projects/cloud-down-icon.png";

// The unit of the layout: gaps, button scales and the drag threshold are multiples of it, so they
// grow together.
float m() {
    return dp(1);
}

// Null or anything but an array counts as containing nothing, so callers can pass the result of a
// lookup without checking it first.
bool containsText(const util::JsonValue* array, std::string_view text) {
    if (!array || !array->IsArray()) return false;
    return std::ranges::any_of(array->GetArray(), [&](const util::JsonValue& value) {
        return value.IsString() && JsonUtils::view(value) == text;
    });
}

// Takes null and gives null for a member that is missing or no object, so that lookups can be
// nested: a rig without "presetexceptions" simply yields no exceptions.
const util::JsonValue* objectMember(const util::JsonValue* object, std::string_view key) {
    const util::JsonValue* member = object && object->IsObject() ? JsonUtils::find(*object, key) : nullptr;
    return member && member->IsObject() ? member : nullptr;
}

bool fileExists(const std::string& file) {
    return engine::FileUtils::sharedInstance()->find(file).has_value();
}

bool isInstalled(const std::string& type, const std::string& preset) {
    return data::Privileges::sharedInstance()->isCharacterInstalled(type, preset);
}

// Rows and lines are placed downwards from the full content height, so the smallest vertical
// offset is the one that shows the first of them. The clamp keeps the offset within what the view
// allows.
void scrollToTop(engine::ScrollView& view) {
    view.setContentOffset(view.clampOffset({0, view.minContainerOffset().y}));
}

}

// The page

CharacterPresets::CharacterPresets() = default;
CharacterPresets::~CharacterPresets() = default;

std::vector<CharacterPresetIdentifier> CharacterPresets::getPresetIdentifiers() {
    std::vector<CharacterPresetIdentifier> identifiers;
    for (auto& [type, preset] : data::Privileges::getPresetIdentifiers())
        identifiers.push_back({std::move(type), std::move(preset)});
    return identifiers;
}

// The order matters: the filter must be in place before the buttons are made, because both the
// stored characters and the presets depend on it, and the flat list's menu can only be built once
// m_buttons is filled.
bool CharacterPresets::init(const util::JsonDocument& document, const util::JsonValue* filter, bool categorised) {
    if (!Layer::init()) return false;
    m_pDocument = &document;
    m_bCategorised = categorised;
    if (filter) {
        m_pFilter = std::make_unique<util::JsonDocument>();
        // Copied with the page's own allocator, so the caller's filter need not outlive this call.
        static_cast<util::JsonValue&>(*m_pFilter) = JsonUtils::copy(*filter, m_pFilter->GetAllocator());
    }
    setTouchEnabled(true);
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);

    m_pScrollView = engine::ScrollView::create({100, 100});
    m_pScrollView->setIgnoreAnchorPointForPosition(false);
    m_pScrollView->setAnchorPoint(Anchor::BottomLeft);
    m_pScrollView->setPosition({0, 0});
    // The page forwards touches to the list by hand in its onTouch methods; with its own handling
    // on as well, the list would compete for the same touch.
    m_pScrollView->setTouchEnabled(false);
    m_pScrollView->setDirection(engine::ScrollDirection::Vertical);
    m_pScrollView->setDelegate(this);
    addChild(m_pScrollView);

    // Stored characters are left out altogether when a filter is given, since the filter speaks
    // only of presets.
    if (!m_pFilter) _addStoredCharacters();
    _addPresets();
    // In the flat list one menu holds all buttons. When categorised, each button has already been
    // added to its row instead.
    if (!m_bCategorised) {
        engine::Menu::Items items;
        for (const Button& button : m_buttons) items.push_back(button.item.get());
        m_pMenu = makeMenu(items, kTouchPriority);
        m_pMenu->setTouchEnabled(false);
        m_pScrollView->addChild(m_pMenu);
    }
    return true;
}

// Gives null for the flat list; _place and _finishRow accept that, so the code that makes the
// buttons is shared by both layouts.
MediaCategory* CharacterPresets::_makeRow(std::string_view label) {
    return m_bCategorised ? MediaCategory::create(false, label, kLabelFontSize) : nullptr;
}

// The height leaves a margin of 20 units below and above the tallest button, matching the 20 units
// by which the buttons are raised. The width of 100 is provisional, as setContentSize widens each
// row to the view.
void CharacterPresets::_finishRow(MediaCategory* row, float x, float tallest) {
    if (!row) return;
    row->setMenuContentSize({x, 40 * m() + tallest});
    row->setCategorySize({100, 40 * m() + tallest});
    m_rows.push_back(row);
    m_pScrollView->addChild(row);
    row->setDelegate(this, nullptr);
}

// Tells whether a stored character can still be drawn with the present document. Each of its parts
// must exist in the rig, and each skin other than "blank" must have the picture of the part's
// first attachment, which stands for the rest. For type "cat", skin "red" and attachments
// ["hat_a", "hat_b"], only skel/skins/cat/red/hat_a.png is looked for. A character without parts
// passes if the rig has a "parts" object.
bool CharacterPresets::_hasAssets(const std::string& type, const CharacterParts& parts) const {
    const util::JsonValue* rig = objectMember(m_pDocument, type);
    const util::JsonValue* slots = objectMember(rig, "parts");
    if (!slots) return false;
    for (const auto& [part, skin] : parts) {
        const util::JsonValue* attachments = JsonUtils::find(*slots, part);
        if (!attachments) return false;
        if (skin == kBlank) continue;
        if (!attachments->IsArray() || attachments->Empty() || !(*attachments)[0].IsString()) return false;
        const std::string_view attachment = JsonUtils::view((*attachments)[0]);
        // Both names become path components below, so they must pass this check before the path is
        // put together.
        if (!util::isSafeName(skin) || !util::isSafeName(attachment)) return false;
        if (!fileExists("skel/skins/" + type + "/" + skin + "/" + std::string(attachment) + ".png")) return false;
    }
    return true;
}

void CharacterPresets::_addStoredCharacters() {
    const std::vector<data::StoredCharacter> stored = data::Characters::getCharacters();
    if (stored.empty()) return;
    MediaCategory* row = _makeRow(tr("TEXT_CHARBUILDER_CUSTOM_LABEL"));
    float x = 10 * m();
    float tallest = 0;
    // Walks backwards, so the last stored character comes first. Deleting inside the loop does not
    // disturb it, because `stored` is a separate list.
    for (auto character = stored.rbegin(); character != stored.rend(); ++character) {
        if (!_hasAssets(character->type, character->parts)) {
            // A character that fails the check is erased from the store, not merely left out of
            // the page, so tightening _hasAssets would delete users' characters.
            data::Characters::deleteCharacter(character->id);
            continue;
        }
        engine::SkeletonAnimation* skeleton = util::SkeletonUtils::makeSkeleton(character->type, character->parts);
        SpriteButton* button = nullptr;
        if (m_bCategorised) {
            engine::Sprite* picture = util::SkeletonUtils::makeSkeletonImage(character->type, *skeleton);
            button = SpriteButton::create(picture, picture, true);
            button->setScale(m());
            const engine::Size size = sizeOf(button);
            const float scale = util::SkeletonUtils::getThumbnailScale(character->type);
            button->setPosition({x + scale * size.width * 0.5f, 20 * m() + size.height * 0.5f});
            row->addButton(button);
            x += 60 * m() + scale * size.width;
            tallest = std::max(tallest, size.height);
        } else {
            // Here the skeleton itself is the button's face. Its content size is divided by the
            // scale that the button then applies: a thumbnail 120 wide at scale 0.5 gets a content
            // width of 240, which shows as 120 units again. The position is left to _layOutFlat.
            const float scale = util::SkeletonUtils::getThumbnailSkeletonScale(character->type);
            const engine::Size thumbnail = util::SkeletonUtils::getThumbnailSize(character->type);
            skeleton->setContentSize({thumbnail.width / scale, thumbnail.height / scale});
            button = SpriteButton::create(skeleton, skeleton, true);
            button->setAnchorPoint({0, 0.5f});
            button->setScale(scale * m());
        }
        button->setTarget(this, &CharacterPresets::personalSelected);
        m_buttons.push_back({button, character->type, "", character->parts, true});
    }
    _finishRow(row, x, tallest);
}

// The badge marks a preset that is not installed at the time the button is made. The button works
// all the same; presetSelected asks again when it is tapped.
SpriteButton* CharacterPresets::_makePresetButton(const std::string& type, const std::string& preset) {
    engine::Sprite* picture = makeSprite("skel/previews/" + type + "/" + preset + "/index.png");
    if (!isInstalled(type, preset)) {
        engine::Sprite* badge = makeSprite(kCloudBadge);
        badge->setAnchorPoint(Anchor::Center);
        const float height = badge->getContentSize().height;
        // Brings the badge to a height of 24 in the picture's own coordinates, so one 48 high is
        // scaled by 0.5. As a child of the picture it also shrinks with the button. The test
        // avoids dividing by zero for an empty picture.
        if (height > 0) badge->setScale(24 / height);
        badge->setPosition({picture->getContentSize().width, heightOf(badge) * 0.5f});
        picture->addChild(badge);
    }
    SpriteButton* button = SpriteButton::create(picture, picture, true);
    button->setScale(util::SkeletonUtils::getThumbnailScale(type) * m());
    button->setTarget(this, &CharacterPresets::presetSelected);
    return button;
}

// `x` is the left edge of the next button and moves on by the width and a gap of 60 units. With a
// unit of 1, two buttons 100 wide are centred at 50 and 210 and leave `x` at 320, so the row's
// final width includes one trailing gap.
void CharacterPresets::_place(MediaCategory* row, SpriteButton* button, float /*width*/, float& x, float& tallest) {
    const engine::Size size = sizeOf(button);
    button->setPosition({x + size.width * 0.5f, 20 * m() + size.height * 0.5f});
    if (row) row->addButton(button);
    tallest = std::max(tallest, size.height);
    x += 60 * m() + size.width;
}

// Makes one button for each distinct preset of each rig that is not hidden. A rig needs a
// "presets" member to appear at all, even if it lists uninstalled ones.
void CharacterPresets::_addPresets() {
    if (!m_pDocument->IsObject()) return;
    for (const auto& member : m_pDocument->GetObject()) {
        const std::string type(JsonUtils::view(member.name));
        const util::JsonValue& rig = member.value;
        if (!rig.IsObject() || !JsonUtils::find(rig, "presets") || JsonUtils::getBoolean(rig, "hidden")) continue;
        // Stays null when the filter does not mention this rig. Since containsText finds nothing
        // in null, such a rig then offers no presets; without a filter the value is not consulted.
        const util::JsonValue* allowed =
            m_pFilter && m_pFilter->IsObject() ? JsonUtils::find(*m_pFilter, type) : nullptr;
        MediaCategory* row = _makeRow(tr(JsonUtils::getString(rig, "name")));
        float x = 0;
        float tallest = 0;
        std::set<std::string> seen;
        std::vector<std::string> presets = JsonUtils::getArrayOfStrings(rig, "presets");
        for (std::string& preset : JsonUtils::getArrayOfStrings(rig, "_uninstalledPresets")) presets.push_back(preset);
        for (const std::string& preset : presets) {
            // The two lists may name the same preset, and either may repeat one; the first mention
            // wins, so each preset gets a single button.
            if (!seen.insert(preset).second) continue;
            if (m_pFilter && !containsText(allowed, preset)) continue;
            SpriteButton* button = _makePresetButton(type, preset);
            _place(row, button, 0, x, tallest);
            // The parts stay empty for a preset, because presetSelected works them out from the
            // document at the tap.
            m_buttons.push_back({button, type, preset, {}, false});
        }
        // A row left without buttons, for instance because the filter refused them all, is never
        // added to the page, so no bare label shows.
        if (row && row->getCount() > 0) _finishRow(row, x, tallest);
    }
}

// Layout

void CharacterPresets::setContentSize(engine::Size size) {
    Layer::setContentSize(size);
    // Without a list there is nothing to lay out yet, so a call before init has made it only
    // records the size.
    if (!m_pScrollView) return;
    const engine::Size view{size.width - 40 * m(), size.height - 40 * m()};
    m_pScrollView->setViewSize(view);
    m_pScrollView->setPosition({20 * m(), 20 * m()});
    if (!m_bCategorised) {
        _layOutFlat(view);
    } else {
        // Two passes are needed: positions count from the bottom, so the full height must be known
        // before the first row can go on top. With a unit of 1 and two rows 100 high with labels
        // 30 high, the total is 300; the labels land at 250 and 100, the rows at 150 and 0. Both
        // passes must add up the same gaps.
        float total = 0;
        for (const auto& row : m_rows) {
            total += 20 * m();
            // The strip keeps its label; the page shows it above the strip, in the list.
            if (engine::Label* label = row->getLabel()) {
                if (label->getParent() != m_pScrollView->getContainer()) {
                    // Holds the label while it has no parent, as removing it could otherwise
                    // release the last reference. The parent check makes the move happen once, not
                    // at each layout.
                    const engine::Ref<engine::Label> held(label);
                    label->removeFromParent();
                    m_pScrollView->addChild(label);
                }
                total += heightOf(label);
            }
            const float height = row->getContentSize().height;
            total += height;
            // Each row as wide as the view, so that its last button can be scrolled into sight.
            row->setCategorySize({view.width, height});
        }
        m_pScrollView->setContentSize({view.width, total});
        float y = total;
        for (const auto& row : m_rows) {
            y -= 20 * m();
            if (engine::Label* label = row->getLabel()) {
                y -= heightOf(label);
                label->setPosition({0, y});
            }
            y -= row->getContentSize().height;
            row->setPosition({0, y});
        }
    }
    scrollToTop(*m_pScrollView);
    // Called directly so that the rows in sight are refreshed after each layout, even if the
    // offset did not change.
    scrollViewDidScroll(m_pScrollView);
}

// Breaks the visible buttons into lines first, then places the lines from the top down, since the
// total height is needed for that.
void CharacterPresets::_layOutFlat(engine::Size view) {
    struct Line {
        std::vector<SpriteButton*> buttons;
        float height = 0;
    };
    std::vector<Line> lines;
    float x = view.width;
    for (const Button& button : m_buttons) {
        if (!button.item->isVisible()) continue;
        const engine::Size size = sizeOf(button.item);
        // A button that fits exactly stays on the line, as the gap after it is not counted. With a
        // view 500 wide, a unit of 1 and buttons 200 wide, the second starts at 260 and ends at
        // 460; the third would start at 520 and opens a new line. A button wider than the view
        // gets a line to itself.
        if (lines.empty() || x + size.width > view.width) {
            lines.push_back({{}, 20 * m() + size.height});
            x = 0;
        }
        lines.back().buttons.push_back(button.item);
        x += size.width + 60 * m();
    }
    float total = 0;
    for (const Line& line : lines) total += line.height;
    m_pScrollView->setContentSize({view.width, total});
    float top = total;
    for (const Line& line : lines) {
        float left = 0;
        for (SpriteButton* button : line.buttons) {
            const engine::Size size = sizeOf(button);
            place(button, Anchor::Center, {left + size.width * 0.5f, top - line.height * 0.5f});
            left += size.width + 60 * m();
        }
        top -= line.height;
    }
}

// Refreshes just the rows that overlap the view. A row's position plus the offset is its bottom
// edge in the view: at offset -300, a row 100 high at 250 spans -50 to 50 and is refreshed, while
// one at 200 spans -100 to 0 and is not.
void CharacterPresets::scrollViewDidScroll(engine::ScrollView* view) {
    if (view != m_pScrollView) return;
    const float offset = m_pScrollView->getContentOffset().y;
    const float height = m_pScrollView->getViewSize().height;
    for (const auto& row : m_rows) {
        const float bottom = row->getPositionY() + offset;
        if (bottom < height && bottom + row->getContentSize().height > 0) row->refresh();
    }
}

// Choosing

const CharacterPresets::Button* CharacterPresets::_find(const engine::MenuItem* item) const {
    const auto found = std::ranges::find(m_buttons, item, [](const Button& button) { return button.item.get(); });
    return found == m_buttons.end() ? nullptr : &*found;
}

void CharacterPresets::personalSelected(engine::MenuItem* button) {
    const Button* found = _find(button);
    // m_bSelecting ignores further taps once a character has been handed over; nothing in this
    // method clears it again.
    if (m_bSelecting || !m_pListener || !found) return;
    m_bSelecting = true;
    // The listener may replace this page; what it is handed is its own.
    const std::string type = found->type;
    const CharacterParts parts = found->parts;
    m_pListener->onPresetSelected(type, parts);
}

// Turns the tapped preset into a skin for each part of its rig and hands that to the listener.
// Each exit before the hand-over must clear m_bSelecting, or the page would ignore all later taps.
void CharacterPresets::presetSelected(engine::MenuItem* button) {
    const Button* found = _find(button);
    if (m_bSelecting || !m_pListener || !found) return;
    m_bSelecting = true;
    const std::string type = found->type;
    const std::string preset = found->preset;

    const util::JsonValue* rig = objectMember(m_pDocument, type);
    // The buttons were made from the document as it was at init, so the preset is looked up again
    // and dropped if its rig no longer lists it.
    if (!rig || !(containsText(JsonUtils::find(*rig, "presets"), preset) ||
                  containsText(JsonUtils::find(*rig, "_uninstalledPresets"), preset))) {
        m_bSelecting = false;
        return;
    }
    if (!isInstalled(type, preset)) {
        m_bSelecting = false;
        auto* dialog = appui::InfoDialog::create({.background = appui::BackgroundType::Standard,
                                                  .buttons = appui::ConfirmButtonType::OrangeBlue,
                                                  .touchPriority = kInfoPriority,
                                                  .scrollbar = false,
                                                  .legacyLayout = true});
        if (engine::Scene* scene = engine::Director::sharedInstance()->getRunningScene(); scene && dialog) {
            scene->addChild(dialog, depth::kDialog);
            dialog->showPlain("", tr("TEXT_CHARACTER_DOWNLOADING"), tr("TEXT_OK"));
        }
        return;
    }

    const util::JsonValue* parts = objectMember(rig, "parts");
    const util::JsonValue* options = objectMember(rig, "options");
    const util::JsonValue* exceptions = objectMember(objectMember(rig, "presetexceptions"), preset);
    if (!parts) {
        m_bSelecting = false;
        return;
    }
    CharacterParts character;
    bool first = true;
    for (const auto& member : parts->GetObject()) {
        const std::string part(JsonUtils::view(member.name));
        // Only the first part's preview picture is looked for, standing for the whole preset; if
        // it is missing, the selection is called off.
        if (std::exchange(first, false) && !fileExists("skel/previews/" + type + "/" + preset + "/" + part + ".png")) {
            m_bSelecting = false;
            return;
        }
        const util::JsonValue* exception = exceptions ? JsonUtils::find(*exceptions, part) : nullptr;
        // An exception that is a text wins, then an option with the preset's own name, and failing
        // both the part is blank. For a preset "nurse" with the exception hat: "cap" and "nurse"
        // among the options of body, the result is hat "cap", body "nurse" and any other part
        // "blank".
        if (exception && exception->IsString()) {
            character.set(part, std::string(JsonUtils::view(*exception)));
        } else if (options && containsText(JsonUtils::find(*options, part), preset)) {
            character.set(part, preset);
        } else {
            character.set(part, std::string(kBlank));
        }
    }
    m_pListener->onPresetSelected(type, character);
}

// Touches

bool CharacterPresets::onTouchBegan(const engine::Touch& touch) {
    // Further fingers are claimed but then ignored: the other handlers return at once for a touch
    // whose id is not 0.
    if (touch.getId() != 0) return true;
    m_touchStart = touch.getLocation();
    if (!getParent() || !getBoundingBox().contains(getParent()->convertToNodeSpace(touch.getLocation()))) return false;
    if (m_bCategorised) {
        m_direction = Direction::Undecided;
        m_bScrollingAllowed = true;
        m_bMoved = false;
        // Which way the finger will go is not known yet, so the list and the rows all get the
        // start of the touch; onTouchMoved then decides which of them follow it.
        m_pScrollView->onTouchBegan(touch);
        for (const auto& row : m_rows) row->onTouchBegan(touch);
    } else {
        // A menu still active from an earlier touch is cancelled first, so that it does not stay
        // pressed when a new one takes its place.
        if (const engine::Ref<engine::Menu> menu = std::exchange(m_pActiveMenu, nullptr))
            menu->onTouchCancelled(&touch);
        // The menu is asked only if the list accepts the touch, and is remembered only if it
        // accepts it too.
        if (m_pScrollView->onTouchBegan(touch) && m_pMenu && m_pMenu->onTouchBegan(touch)) m_pActiveMenu = m_pMenu;
    }
    return true;
}

void CharacterPresets::onTouchMoved(const engine::Touch& touch) {
    if (touch.getId() != 0) return;
    if (!m_bCategorised) {
        m_pScrollView->onTouchMoved(touch);
        return;
    }
    // Measured from the start of the touch, not from the last move. With a unit of 1, a finger 25
    // across and 5 up makes the drag horizontal, and from then on only the rows follow until the
    // next touch; 5 across and 25 up leaves it to the list. Below the threshold both receive the
    // moves.
    const engine::Point distance = touch.getLocation() - m_touchStart;
    const float dx = std::abs(distance.x);
    const float dy = std::abs(distance.y);
    const float threshold = 20 * m();
    bool toRows = true;
    bool toView = true;
    if (m_direction == Direction::Horizontal) {
        toView = false;
    } else if (dx > threshold && dy < threshold) {
        m_direction = Direction::Horizontal;
        m_bMoved = true;
        toView = false;
    } else if (m_direction == Direction::Vertical || (dx < threshold && dy > threshold)) {
        m_direction = Direction::Vertical;
        m_bScrollingAllowed = false;
        m_bMoved = true;
        toRows = false;
    }
    if (toView) m_pScrollView->onTouchMoved(touch);
    if (toRows) {
        for (const auto& row : m_rows) row->onTouchMoved(touch);
    }
}

void CharacterPresets::onTouchEnded(const engine::Touch& touch) {
    if (touch.getId() != 0) return;
    m_pScrollView->onTouchEnded(touch);
    if (m_bCategorised) {
        // A row may replace this page when one of its buttons fires.
        const engine::Ref<CharacterPresets> self(this);
        const std::vector<engine::Ref<MediaCategory>> rows = m_rows;
        for (const auto& row : rows) {
            // After a drag the rows are cancelled instead of ended, so that lifting the finger
            // over a button does not choose it.
            if (m_bMoved) {
                row->onTouchCancelled(&touch);
            } else {
                row->onTouchEnded(touch);
            }
        }
        return;
    }
    // Cleared before the menu is told, because its handler may lead to this page being replaced;
    // the local reference keeps the menu alive meanwhile.
    const engine::Ref<engine::Menu> menu = std::exchange(m_pActiveMenu, nullptr);
    if (!menu) return;
    const engine::Point distance = touch.getLocation() - m_touchStart;
    // A finger that strayed by up to 20 units either way, inclusive, still counts as a tap; beyond
    // that the touch was a scroll and the button must not fire.
    if (std::abs(distance.x) <= 20 * m() && std::abs(distance.y) <= 20 * m()) {
        menu->onTouchEnded(touch);
    } else {
        menu->onTouchCancelled(&touch);
    }
}

void CharacterPresets::onTouchCancelled(const engine::Touch* touch) {
    // A null touch passes this test and is handled as a cancel without a position.
    if (touch && touch->getId() != 0) return;
    Layer::onTouchCancelled(touch);
    // The list lets go as at the end of a drag, gliding on if it was thrown.
    if (touch) {
        m_pScrollView->onTouchEnded(*touch);
    } else {
        m_pScrollView->onTouchCancelled(nullptr);
    }
    if (m_bCategorised && touch) {
        for (const auto& row : m_rows) row->onTouchCancelled(touch);
    }
    if (const engine::Ref<engine::Menu> menu = std::exchange(m_pActiveMenu, nullptr)) menu->onTouchCancelled(touch);
}

}
