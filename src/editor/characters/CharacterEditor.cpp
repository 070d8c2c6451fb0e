/*
 * Shows the character editor page and keeps the parts chosen so far. `init` builds three columns,
 * the buttons and the preview from the rig's JSON; a grouping opens a subcategory, which fills the
 * options column, and a tapped option changes `m_current`, from which `loadImages` dresses the
 * preview. Save packs `m_current` into a costume for the listener. Positions are worked out in
 * `setContentSize`, which is called again with the same size whenever items appear, vanish or
 * change their icons. The JSON document is kept by pointer, so it must outlive the editor.
 */
#include "editor/characters/CharacterEditor.h"

#include <algorithm>
#include <cmath>

#include "data/content/Privileges.h"
#include "engine/core/Containers.h"
#include "engine/core/FileUtils.h"
#include "engine/scene/LayerColor.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "platform/CppUtil.h"
#include "runtime/stage/SkeletonUtils.h"
#include "util/JsonUtils.h"
#include "widgets/buttons/SpriteButton.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/layout/Layout.h"

namespace editor {

namespace {

using util::JsonUtils;

// The skin that stands for an empty part. It is offered in spite of any filter, and a macro gives
// it to parts that lack the chosen skin.
constexpr std::string_view kBlank = "blank";
constexpr std::string_view kBlankPreview = "skel/previews/blank.png";
constexpr std::string_view kDefaultParts = "skel/previews/default/parts/";
// Shared by the layer and its menus.
constexpr int kTouchPriority = -138;
constexpr float kFontSize = 28;

// One point in the engine's units, the factor for the sizes and distances below.
float m() {
    return dp(1);
}

// Null, or a value that is not an array, counts as an empty list, so the result of a lookup can be
// passed in unchecked.
bool containsText(const util::JsonValue* array, std::string_view text) {
    if (!array || !array->IsArray()) return false;
    return std::ranges::any_of(array->GetArray(), [&](const util::JsonValue& value) {
        return value.IsString() && JsonUtils::view(value) == text;
    });
}

/// Keeps the place of a part that the character already has.
void assign(CharacterParts& parts, std::string_view part, std::string skin) {
    if (std::string* present = parts.find(part)) {
        *present = std::move(skin);
    } else {
        parts.set(part, std::move(skin));
    }
}

/// `points` over the width of the node's look, truncated to whole units: the scale that makes it that wide.
float scaleForWidth(float points, const engine::Node* look) {
    // For 100 points and a look 250.7 wide the width counts as 250, and the scale is 0.4 of `m()`.
    // A missing look, or one narrower than a whole unit, gives plain `m()`, which also avoids a
    // division by zero.
    const int width = look ? static_cast<int>(look->getContentSize().width) : 0;
    return width > 0 ? points / static_cast<float>(width) * m() : m();
}

// Null when the file is missing or gives no texture, so that the caller can choose another
// picture.
engine::Sprite* loadedSprite(const std::string& file) {
    engine::FileUtils& files = *engine::FileUtils::sharedInstance();
    if (!files.find(file)) return nullptr;
    engine::Sprite* sprite = engine::Sprite::create(file);
    return sprite && sprite->getTexture() ? sprite : nullptr;
}

// Heights grow upwards, so the lowest offset of the container is the one that shows the top of its
// content.
void scrollToTop(engine::ScrollView& view) {
    view.setContentOffset(view.clampOffset({0, view.minContainerOffset().y}));
}

/// Lays `items` out from the top of `view` in rows as wide as the view, `gap` apart. A row is as high as its first item
/// and `rowPadding`; the content is as high as the rows, and the view shows their top.
void layOutInRows(engine::ScrollView& view, const std::vector<engine::Node*>& items, float gap, float rowPadding) {
    struct Placed {
        engine::Node* item;
        float left;
        size_t row;
    };
    const float width = view.getViewSize().width;
    std::vector<Placed> placed;
    std::vector<float> rows;
    float x = 0;
    for (engine::Node* item : items) {
        const engine::Size size = sizeOf(item);
        // `x` already includes the gap after the last item, and the test adds one more. In a view
        // 110 wide with a gap of 5, items of 50 stand at 0 and 55, as 55 + 5 + 50 just fits; the
        // third would need 165 and opens a new row. The first item gets a row even if it is wider
        // than the view.
        if (rows.empty() || x + gap + size.width > width) {
            x = 0;
            rows.push_back(rowPadding + size.height);
        }
        placed.push_back({item, x, rows.size() - 1});
        x += gap + size.width;
    }
    float total = 0;
    for (const float height : rows) total += height;
    view.setContentSize({width, total});
    // Turns the heights into the lower edge of each row, counted from the top. Rows of 50 and 30
    // make a total of 80, with lower edges at 30 and 0.
    std::vector<float> bottoms;
    float top = total;
    for (const float height : rows) {
        top -= height;
        bottoms.push_back(top);
    }
    for (const Placed& entry : placed) {
        const engine::Size extent = sizeOf(entry.item);
        // Items are placed by their centres and stand on the lower edge of their row, so the row
        // padding stays free above them.
        entry.item->setPosition({entry.left + extent.width * 0.5f, bottoms[entry.row] + extent.height * 0.5f});
    }
    scrollToTop(view);
}

// The height of 400 holds only until the first layout. The view takes no touches of its own
// accord, because the editor passes them to it.
engine::ScrollView* makeColumn(float width) {
    engine::ScrollView* view = engine::ScrollView::create({width, 400});
    view->setIgnoreAnchorPointForPosition(false);
    view->setAnchorPoint(Anchor::BottomLeft);
    view->setTouchEnabled(false);
    view->setDirection(engine::ScrollDirection::Vertical);
    return view;
}

}

engine::Dictionary* toDictionary(const CharacterParts& parts) {
    engine::Dictionary* dictionary = engine::Dictionary::create();
    for (const auto& [part, skin] : parts) dictionary->setObject(part, engine::String::create(skin));
    return dictionary;
}

// Null gives no parts, and an entry that is not a string is left out.
CharacterParts partsOf(const engine::Dictionary* dictionary) {
    CharacterParts parts;
    if (!dictionary) return parts;
    for (const auto& [part, skin] : *dictionary) {
        if (const auto* text = dynamic_cast<const engine::String*>(skin.get())) parts.set(part, text->getValue());
    }
    return parts;
}

// The path is the same for every costume; the rig type and the parts tell one character from
// another.
engine::Dictionary* makeCharacterCostume(std::string_view type, const CharacterParts& parts) {
    engine::Dictionary* costume = engine::Dictionary::create();
    costume->setObject("skeleton", toDictionary(parts));
    costume->setObject("type", engine::String::create(std::string(type)));
    costume->setObject("path", engine::String::create("avatar://spine"));
    return costume;
}

CharacterEditor::CharacterEditor() = default;
CharacterEditor::~CharacterEditor() = default;

bool CharacterEditor::init(const util::JsonDocument& document, std::string_view rigType, const CharacterParts& parts,
                           const util::JsonValue* filter) {
    if (!Layer::init()) return false;
    // The rig type and the document come first, since every later lookup through `_rig` depends on
    // them.
    m_sRigType = rigType;
    m_pDocument = &document;
    if (filter) {
        m_pFilter = std::make_unique<util::JsonDocument>();
        // A deep copy, so the caller's filter may go once `init` returns. Assigning it as a plain
        // value leaves `m_pFilter` its own allocator, from which the copy's memory comes.
        static_cast<util::JsonValue&>(*m_pFilter) = JsonUtils::copy(*filter, m_pFilter->GetAllocator());
    }
    setTouchEnabled(true);
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);

    const std::string defaults(kDefaultParts);
    m_pBackground = makeSprite(defaults + "charbuilder-bg.jpg");
    addChild(m_pBackground);
    m_pPlatform = makeSprite(defaults + "charbuilder-platform.png");
    m_pPlatform->setAnchorPoint(Anchor::Bottom);
    addChild(m_pPlatform);
    m_pShade = engine::LayerColor::create(engine::Color(0, 0, 0, 128));
    addChild(m_pShade);
    m_pOptionsBackground = makeFrame(defaults + "parts-chooser-bg.png", {25, 25}, engine::Rect(12, 12, 1, 1));
    m_pOptionsBackground->setAnchorPoint(Anchor::BottomLeft);
    addChild(m_pOptionsBackground);

    // These widths last: the layout reads them back and changes only the heights. `_layOutOptions`
    // counts on the 110 points of the first column.
    m_pGroupingsView = makeColumn(110 * m());
    m_pOptionsView = makeColumn(100 * m());
    m_pAnimationsView = makeColumn((m_sRigType == "Tiny" ? 200 : 150) * m());
    for (engine::ScrollView* view : {m_pGroupingsView.get(), m_pOptionsView.get(), m_pAnimationsView.get()})
        addChild(view);

    m_pSave = SystemButton::create(SystemButtonType::Primary, tr("TEXT_SAVE"), fonts::kBold, kFontSize * m(),
                                   colors::kWhite, true);
    m_pSave->setTarget(this, &CharacterEditor::confirmChanges);
    m_pReset = SystemButton::create(SystemButtonType::Secondary, tr("TEXT_RESET"), fonts::kBold, kFontSize * m(),
                                    colors::kWhite, true);
    m_pReset->setTarget(this, &CharacterEditor::resetChanges);
    engine::Menu* buttons = makeMenu({m_pSave.get(), m_pReset.get()}, kTouchPriority);
    addChild(buttons);

    // `m_current` follows the choices, while `m_initial` stays as it is here for Reset.
    m_current = parts;
    m_initial = parts;

    _addGroupings();

    m_pPreview = util::SkeletonUtils::getSkeleton(m_sRigType);
    // The skins are mapped before the slots are put into their setup pose and the first animation
    // starts.
    loadImages();
    // This scale and the position below are provisional; the layout sets both again.
    m_pPreview->setScale(m() * 0.5f);
    m_pPreview->setSlotsToSetupPose();
    m_pPreview->setAnimation("Idle", true);
    m_pPreview->setTimeScale(1);
    m_pPreview->setPosition({getContentSize().width * 0.5f, 0});
    addChild(m_pPreview);
    m_pPreview->scheduleUpdate();

    // Needs the preview, whose skeleton supplies the list of animations.
    _addAnimations();

    // Comes last because it runs the layout, which uses all the nodes made above. The front entry
    // is a grouping and not a subcategory, as each grouping is stored ahead of its own
    // subcategories.
    if (!m_groupings.empty()) showGrouping(m_groupings.front().name);
    return true;
}

// Null for an unknown rig or a document that is not an object. `_rigMember` does the same for a
// section, so callers have only one result to test.
const util::JsonValue* CharacterEditor::_rig() const {
    if (!m_pDocument || !m_pDocument->IsObject()) return nullptr;
    const util::JsonValue* rig = JsonUtils::find(*m_pDocument, m_sRigType);
    return rig && rig->IsObject() ? rig : nullptr;
}

const util::JsonValue* CharacterEditor::_rigMember(std::string_view key) const {
    const util::JsonValue* rig = _rig();
    const util::JsonValue* member = rig ? JsonUtils::find(*rig, key) : nullptr;
    return member && member->IsObject() ? member : nullptr;
}

// A macro is a name whose list in "macros" gives the parts that a single choice sets together, as
// `handleMacroPart` does.
bool CharacterEditor::_isMacro(std::string_view name) const {
    const util::JsonValue* macros = _rigMember("macros");
    return macros && JsonUtils::find(*macros, name);
}

std::string CharacterEditor::_partsDir() const {
    return "skel/previews/" + m_sRigType + "/parts/";
}

// Each state gets a sprite of its own. Without a width the item keeps the scale it has.
void CharacterEditor::_setIcon(engine::MenuItemSprite& item, const std::string& file, std::optional<float> width) {
    item.setNormalImage(makeSprite(file));
    item.setSelectedImage(makeSprite(file));
    if (width) item.setScale(scaleForWidth(*width, item.getNormalImage()));
}

void CharacterEditor::_addGroupings() {
    const util::JsonValue* groupings = _rigMember("groupings");
    const util::JsonValue* options = _rigMember("options");
    if (!groupings) return;
    m_pGroupingsView->setContentSize(m_pGroupingsView->getViewSize());
    scrollToTop(*m_pGroupingsView);
    const std::string dir = _partsDir();
    for (const auto& member : groupings->GetObject()) {
        const std::string grouping(JsonUtils::view(member.name));
        // A grouping without subcategories gives the editor nothing to show.
        if (!member.value.IsArray() || member.value.Empty()) continue;
        auto* item = engine::MenuItemSprite::create(makeSprite(dir + "top-" + grouping + ".png"),
                                                    makeSprite(dir + "top-" + grouping + ".png"));
        item->setScale(m());
        item->setTarget(this, &CharacterEditor::handleGrouping);
        // Subcategories refer to their grouping by its place, which stays valid while the vector
        // grows. A first grouping with two subcategories fills places 0 to 2, both subcategories
        // hold 0, and the next grouping gets 3.
        const size_t index = m_groupings.size();
        m_groupings.push_back({item, grouping, std::nullopt});
        // A lone subcategory needs no icon, as `showGrouping` opens the first member by itself.
        if (member.value.Size() <= 1) continue;
        for (const util::JsonValue& element : member.value.GetArray()) {
            const std::string_view sub = JsonUtils::view(element);
            // Macros and names without options get no icon. A macro that stands first in its
            // grouping is still opened by `showGrouping`.
            if (sub.empty() || _isMacro(sub) || !options || !JsonUtils::find(*options, sub)) continue;
            const std::string file = dir + std::string(sub) + ".png";
            auto* subItem = engine::MenuItemSprite::create(makeSprite(file), makeSprite(file));
            subItem->setScale(m());
            subItem->setTarget(this, &CharacterEditor::handleSubcategory);
            m_groupings.push_back({subItem, std::string(sub), index});
        }
    }
    engine::Menu::Items items;
    for (const GroupingItem& entry : m_groupings) items.push_back(entry.item.get());
    m_pGroupingsMenu = makeMenu(items, kTouchPriority);
    // Touches reach the menu through the editor, which decides whether they scroll or tap.
    m_pGroupingsMenu->setTouchEnabled(false);
    m_pGroupingsView->addChild(m_pGroupingsMenu);
}

void CharacterEditor::_addAnimations() {
    m_pAnimationsView->setContentSize({m_pAnimationsView->getViewSize().width, 0});
    scrollToTop(*m_pAnimationsView);
    const bool tiny = m_sRigType == "Tiny";
    float y = 0;
    for (const engine::SkeletonClip& clip : m_pPreview->getSkeletonData()->getAnimations()) {
        // Idle gets no button: it is the state to which the other animations return.
        if (clip.name == "Idle") continue;
        auto* button = SystemButton::create(tiny ? SystemButtonType::GlassSquareTall : SystemButtonType::GlassSquare,
                                            tr(clip.name), fonts::kBold, kFontSize * m() * (tiny ? 0.5f : 0.8f),
                                            colors::kWhite, true);
        button->setPosition({button->getContentSize().width * 0.5f, y - button->getContentSize().height * 0.5f});
        button->setScaleDips(16);
        button->setTarget(this, &CharacterEditor::handleAnimation);
        m_animations.push_back({button, clip.name});
        // The change into an animation is blended over 0.2, the return to Idle more slowly over
        // 0.4.
        m_pPreview->setMix("Idle", clip.name, 0.2f);
        m_pPreview->setMix(clip.name, "Idle", 0.4f);
        y -= 10 * m() + button->getContentSize().height;
    }
    m_pPreview->setAnimation("Idle", true);
    engine::Menu::Items items;
    for (const AnimationButton& entry : m_animations) items.push_back(entry.item.get());
    m_pAnimationsMenu = makeMenu(items, kTouchPriority);
    m_pAnimationsMenu->setTouchEnabled(false);
    // Where previews are not supported the menu is kept but has no parent, and `_beginTouchIn`
    // then gives it no touches.
    if (VexlorI18N::supportsCharacterEditorAnimationPreviews()) m_pAnimationsView->addChild(m_pAnimationsMenu);
}

// Choosing

void CharacterEditor::showGrouping(std::string_view grouping) {
    const std::string dir = _partsDir();
    for (GroupingItem& entry : m_groupings) {
        if (entry.grouping) {
            // Only the subcategories of the chosen grouping are shown.
            entry.item->setVisible(m_groupings[*entry.grouping].name == grouping);
        } else {
            const std::string suffix = entry.name == grouping ? "-active.png" : ".png";
            _setIcon(*entry.item, dir + "top-" + entry.name + suffix, 110);
        }
    }
    // The size is unchanged; the call is there to lay the columns out again, now that other items
    // are visible and the icons have other sizes.
    setContentSize(getContentSize());
    _hideSubcategoriesUnlessOverridden(grouping);

    const util::JsonValue* groupings = _rigMember("groupings");
    const util::JsonValue* members = groupings ? JsonUtils::find(*groupings, grouping) : nullptr;
    // Opening the first member fills the options column. If that member has an icon, the
    // grouping's own icon goes on from "-active" to "-selected".
    if (members && members->IsArray() && !members->Empty()) showSubcategory(JsonUtils::view((*members)[0]));
}

// True as soon as one part of the macro wears a skin that "showoverride" lists for that part.
// Without macros or overrides there is nothing to restrict, which also counts as true.
bool CharacterEditor::_overrideShows(std::string_view macro) const {
    const util::JsonValue* macros = _rigMember("macros");
    const util::JsonValue* overrides = _rigMember("showoverride");
    if (!macros || !overrides) return true;
    for (const std::string& part : JsonUtils::getArrayOfStrings(*macros, macro)) {
        const std::string* skin = m_current.find(part);
        if (!skin) break;
        if (containsText(JsonUtils::find(*overrides, part), *skin)) return true;
    }
    return false;
}

// Acts only on a grouping that bears the name of a macro, in a rig with overrides. Its
// subcategories vanish when none of the worn skins calls for them, and the column closes up.
void CharacterEditor::_hideSubcategoriesUnlessOverridden(std::string_view grouping) {
    if (!_rigMember("showoverride") || !_isMacro(grouping) || _overrideShows(grouping)) return;
    _setSubcategoriesVisible(grouping, false);
    setContentSize(getContentSize());
}

void CharacterEditor::_setSubcategoriesVisible(std::string_view grouping, bool visible) {
    for (GroupingItem& entry : m_groupings) {
        if (entry.grouping && m_groupings[*entry.grouping].name == grouping) entry.item->setVisible(visible);
    }
}

bool CharacterEditor::_isOffered(std::string_view subcategory, std::string_view skin) const {
    if (skin == kBlank) return true;
    // A filter replaces the other tests: only the skins it lists for this rig are offered. A
    // filter that says nothing about the rig leaves just the blank skin.
    if (m_pFilter) {
        const util::JsonValue* allowed = m_pFilter->IsObject() ? JsonUtils::find(*m_pFilter, m_sRigType) : nullptr;
        return containsText(allowed, skin);
    }
    // Without a filter the skin must be installed and, if "showoverride" has a list for this
    // subcategory, must also be in it.
    if (!data::Privileges::sharedInstance()->isCharacterInstalled(m_sRigType, skin)) return false;
    const util::JsonValue* overrides = _rigMember("showoverride");
    const util::JsonValue* listed = overrides ? JsonUtils::find(*overrides, subcategory) : nullptr;
    return !listed || containsText(listed, skin);
}

void CharacterEditor::showSubcategory(std::string_view subcategory) {
    // The old options go before the lookup, so a subcategory without a list of skins leaves the
    // column empty.
    if (m_pOptionsMenu) {
        m_pOptionsMenu->removeFromParent();
        m_pOptionsMenu = nullptr;
    }
    m_options.clear();
    const util::JsonValue* options = _rigMember("options");
    const util::JsonValue* skins = options ? JsonUtils::find(*options, subcategory) : nullptr;
    if (!skins || !skins->IsArray()) return;
    m_sSubcategory = subcategory;

    const std::string dir = _partsDir();
    for (GroupingItem& entry : m_groupings) {
        if (!entry.grouping) continue;
        if (entry.name == subcategory) {
            const std::string& grouping = m_groupings[*entry.grouping].name;
            // No width is given, so the grouping's icon keeps the scale that `showGrouping` worked
            // out for it.
            _setIcon(*m_groupings[*entry.grouping].item, dir + "top-" + grouping + "-selected.png", std::nullopt);
            _setIcon(*entry.item, dir + entry.name + "-active.png", 50);
        } else {
            _setIcon(*entry.item, dir + entry.name + ".png", 50);
        }
    }

    const bool macro = _isMacro(subcategory);
    for (const util::JsonValue& value : skins->GetArray()) {
        const std::string skin(JsonUtils::view(value));
        if (skin.empty() || !_isOffered(subcategory, skin)) continue;
        engine::Sprite* picture = nullptr;
        if (skin != kBlank)
            picture =
                loadedSprite("skel/previews/" + m_sRigType + "/" + skin + "/" + std::string(subcategory) + ".png");
        // Serves the blank skin as well as a skin whose preview file cannot be loaded.
        if (!picture) picture = makeSprite(kBlankPreview);
        auto* button = SpriteButton::create(picture, picture, true);
        button->setScale(scaleForWidth(100, picture));
        // Decided by the subcategory: in a macro a tap dresses several parts, otherwise just the
        // part of that name.
        if (macro) {
            button->setTarget(this, &CharacterEditor::handleMacroPart);
        } else {
            button->setTarget(this, &CharacterEditor::handlePart);
        }
        // The subcategory is stored with the option, and the handlers read it back as the name of
        // the part or the macro.
        m_options.push_back({button, skin, std::string(subcategory)});
    }
    engine::Menu::Items items;
    for (const OptionItem& entry : m_options) items.push_back(entry.item.get());
    m_pOptionsMenu = makeMenu(items, kTouchPriority);
    m_pOptionsMenu->setTouchEnabled(false);
    m_pOptionsView->addChild(m_pOptionsMenu);
    setContentSize(getContentSize());
}

void CharacterEditor::handleGrouping(engine::MenuItem* item) {
    for (const GroupingItem& entry : m_groupings) {
        if (entry.item.get() == item) {
            const std::string name = entry.name;  // the icons change under it
            showGrouping(name);
            return;
        }
    }
}

void CharacterEditor::handleSubcategory(engine::MenuItem* item) {
    for (const GroupingItem& entry : m_groupings) {
        if (entry.item.get() == item) {
            const std::string name = entry.name;
            showSubcategory(name);
            return;
        }
    }
}

void CharacterEditor::handlePart(engine::MenuItem* item) {
    for (const OptionItem& entry : m_options) {
        if (entry.item.get() != item) continue;
        // For an option outside a macro the group is the name of the part itself.
        assign(m_current, entry.group, entry.skin);
        loadImages();
        return;
    }
}

void CharacterEditor::handleMacroPart(engine::MenuItem* item) {
    const auto found = std::ranges::find(m_options, item, [](const OptionItem& entry) { return entry.item.get(); });
    if (found == m_options.end()) return;
    const std::string macro = found->group;
    const std::string skin = found->skin;
    const util::JsonValue* macros = _rigMember("macros");
    const util::JsonValue* options = _rigMember("options");
    if (macros) {
        for (const std::string& part : JsonUtils::getArrayOfStrings(*macros, macro)) {
            // Every part of the macro is set, so nothing of an earlier choice remains. If the skin
            // is listed for the first of two parts but not for the second, the first gets the skin
            // and the second becomes blank.
            const bool listed = options && containsText(JsonUtils::find(*options, part), skin);
            assign(m_current, part, listed ? skin : std::string(kBlank));
        }
    }
    loadImages();
    // An earlier choice may have hidden the subcategories, so they are shown first and then hidden
    // again if the new skins do not call for them. This has to follow the assignments, since the
    // test reads `m_current`.
    _setSubcategoriesVisible(macro, true);
    setContentSize(getContentSize());
    _hideSubcategoriesUnlessOverridden(macro);
}

void CharacterEditor::handleAnimation(engine::MenuItem* item) {
    for (const AnimationButton& entry : m_animations) {
        if (entry.item.get() != item) continue;
        // Plays once, with a looping Idle queued behind it.
        m_pPreview->setAnimation(entry.name, false);
        m_pPreview->addAnimation("Idle", true);
        return;
    }
}

// Builds the mapping afresh from `m_current`. The rig's "parts" section lists the attachments of
// each part, and each of them gets the part's skin; a part without attachments adds nothing.
void CharacterEditor::loadImages() {
    const util::JsonValue* parts = _rigMember("parts");
    engine::SkeletonAnimation::PartsMapping mapping;
    for (const auto& [part, skin] : m_current) {
        if (!parts) break;
        for (const std::string& attachment : JsonUtils::getArrayOfStrings(*parts, part)) mapping.set(attachment, skin);
    }
    m_pPreview->setPartsMapping(m_sRigType, std::move(mapping));
}

void CharacterEditor::confirmChanges(engine::MenuItem* /*sender*/) {
    // Disabled before the listener is called, so that a second tap does not save the costume
    // twice.
    if (!m_pSave->isEnabled()) return;
    m_pSave->setEnabled(false);
    // Held for the whole call, during which the listener may close the dialog around this page.
    const engine::Ref<engine::Dictionary> costume = makeCharacterCostume(m_sRigType, m_current);
    if (m_pListener) m_pListener->onCharacterSaved(costume);
}

// Returns to the parts that `init` was given, whatever was chosen since.
void CharacterEditor::resetChanges(engine::MenuItem* /*sender*/) {
    m_current = m_initial;
    loadImages();
}

// Layout

void CharacterEditor::setContentSize(engine::Size size) {
    Layer::setContentSize(size);
    // The base class may set a size before `init` has made the nodes, and then there is nothing to
    // lay out. The columns come first afterwards, because the frame, the shade and the centre are
    // measured from them.
    if (!m_pBackground) return;
    _layOutGroupings(size);
    _layOutOptions(size);

    const engine::Rect options(m_pOptionsView->getPosition(), m_pOptionsView->getViewSize());
    // The frame reaches 5 points beyond the options on each side: 10 more in size, moved by 5 to
    // the left and down.
    m_pOptionsBackground->setPreferredSize({options.size.width + 10 * m(), options.size.height + 10 * m()});
    m_pOptionsBackground->setPosition({options.origin.x - 5 * m(), options.origin.y - 5 * m()});
    // Runs from the left edge to 20 points past the frame. With the options from 140 to 240 the
    // frame ends at 245 and the shade is 265 wide.
    m_pShade->setContentSize(
        {20 * m() + m_pOptionsBackground->getPositionX() + m_pOptionsBackground->getContentSize().width, size.height});

    _layOutAnimations(size);

    // The middle of the space between the options and the animations. In a width of 1000 points
    // the options end at 240, a column of 150 starts at 840, and the centre is 540.
    const float centre = (m_pAnimationsView->getPositionX() + options.origin.x + options.size.width) * 0.5f;
    const engine::Size reset = sizeOf(m_pReset);
    const engine::Size save = sizeOf(m_pSave);
    // Reset and Save stand on either side of the centre, 10 points apart.
    m_pReset->setPosition({centre - reset.width * 0.5f - 5 * m(), 10 * m() + reset.height * 0.5f});
    m_pSave->setPosition({centre + 5 * m() + save.width * 0.5f, 10 * m() + save.height * 0.5f});

    const engine::Size ground = m_pBackground->getContentSize();
    // Stretched in each direction by itself to fill the page. A picture without a size is not
    // scaled, as that would divide by zero.
    if (ground.width > 0 && ground.height > 0) {
        m_pBackground->setScaleX(size.width / ground.width);
        m_pBackground->setScaleY(size.height / ground.height);
    }
    m_pBackground->setPosition(size.center());
    m_pPlatform->setScale(m());
    // Stands 10 points above the Save button, which itself begins 10 points from the bottom.
    m_pPlatform->setPosition({centre, 20 * m() + save.height});
    // The character's origin lies at nine tenths of the platform's height, so it stands on the
    // platform and not behind it.
    m_pPreview->setPosition({centre, m_pPlatform->getPositionY() + 0.9f * heightOf(m_pPlatform)});
    m_pPreview->setScale(data::CppUtil::isPhone() ? util::SkeletonUtils::getPhoneEditorScale(m_sRigType) : m() * 0.5f);
}

void CharacterEditor::_layOutGroupings(engine::Size size) {
    const float width = m_pGroupingsView->getViewSize().width;
    m_pGroupingsView->setViewSize({width, size.height - 20 * m()});
    m_pGroupingsView->setPosition({10 * m(), 10 * m()});
    std::vector<engine::Node*> items;
    for (const GroupingItem& entry : m_groupings) {
        // Hidden subcategories take up no room, which is why a change of visibility has to be
        // followed by a new layout.
        if (entry.item->isVisible()) items.push_back(entry.item.get());
    }
    layOutInRows(*m_pGroupingsView, items, 5 * m(), 0);
}

void CharacterEditor::_layOutOptions(engine::Size size) {
    const float width = m_pOptionsView->getViewSize().width;
    m_pOptionsView->setViewSize({width, size.height - 40 * m()});
    // The first column covers 10 to 120 points, so the options begin at 140, 20 points to its
    // right.
    m_pOptionsView->setPosition({20 * m() + 110 * m() + 10 * m(), 20 * m()});
    std::vector<engine::Node*> items;
    for (const OptionItem& entry : m_options) items.push_back(entry.item.get());
    // The pictures are scaled to the 100 points of the column, so each gets a row of its own, with
    // 20 points free above it.
    layOutInRows(*m_pOptionsView, items, 10 * m(), 20 * m());
}

void CharacterEditor::_layOutAnimations(engine::Size size) {
    const float width = m_pAnimationsView->getViewSize().width;
    const float height = size.height - 20 * m();
    m_pAnimationsView->setViewSize({width, height});
    m_pAnimationsView->setPosition({size.width - width - 10 * m(), 10 * m()});
    float total = 0;
    for (const AnimationButton& entry : m_animations) total += 8 * m() + entry.item->getContentSize().height;
    // The content is at least as high as the view, so that a few buttons start at its top. Three
    // buttons of 80 need 264 points; in a view of 600 the content becomes 600, and the button
    // centres lie at 560, 472 and 384.
    total = std::max(total, height);
    m_pAnimationsView->setContentSize({width, total});
    float top = total;
    for (const AnimationButton& entry : m_animations) {
        const float buttonHeight = entry.item->getContentSize().height;
        // Leaves 8 points free on either side: a column of 150 gives buttons of 134.
        entry.item->setSize({width - 16 * m(), buttonHeight});
        entry.item->setPosition({width * 0.5f, top - buttonHeight * 0.5f});
        top -= buttonHeight + 8 * m();
    }
    scrollToTop(*m_pAnimationsView);
}

// Touches: the editor decides between scrolling a column and tapping its item.

bool CharacterEditor::_beginTouchIn(const Column& column, const engine::Touch& touch) {
    // The view is asked first, and a column whose view declines the touch is passed over.
    if (!column.view || !column.view->isVisible() || !column.view->onTouchBegan(touch)) return false;
    m_touchStart = touch.getLocation();
    m_pActiveView = column.view;
    // The menu gets the same touch as the view, and `onTouchEnded` settles which of the two it was
    // meant for. A menu that finds no item under the touch is not remembered, so the touch can
    // only scroll.
    if (column.menu && column.menu->getParent() && column.menu->onTouchBegan(touch)) m_pActiveMenu = column.menu;
    return true;
}

bool CharacterEditor::onTouchBegan(const engine::Touch& touch) {
    // The bounding box is in the parent's space, so the touch is converted to that space and not
    // to the editor's own.
    if (!getParent() || !getBoundingBox().contains(getParent()->convertToNodeSpace(touch.getLocation()))) return false;
    // A touch that never got its end is cancelled here, so that no item stays pressed and no
    // scrolling goes on.
    if (m_pActiveMenu) m_pActiveMenu->onTouchCancelled(&touch);
    if (m_pActiveView) m_pActiveView->onTouchCancelled(&touch);
    m_pActiveMenu = nullptr;
    m_pActiveView = nullptr;
    for (const Column& column : {Column{m_pOptionsView, m_pOptionsMenu}, Column{m_pGroupingsView, m_pGroupingsMenu},
                                 Column{m_pAnimationsView, m_pAnimationsMenu}}) {
        // The first column to accept the touch keeps it until it ends.
        if (_beginTouchIn(column, touch)) break;
    }
    // A touch inside the editor is claimed even if no column took it.
    return true;
}

void CharacterEditor::onTouchMoved(const engine::Touch& touch) {
    // The menu hears nothing of the movement; how far the touch went is measured when it ends.
    if (m_pActiveView) m_pActiveView->onTouchMoved(touch);
}

void CharacterEditor::onTouchEnded(const engine::Touch& touch) {
    // Taken out of the members before anything is called, because a tapped item may rebuild the
    // options menu. The locals keep both nodes alive until the method returns.
    const engine::Ref<engine::ScrollView> view = std::exchange(m_pActiveView, nullptr);
    const engine::Ref<engine::Menu> menu = std::exchange(m_pActiveMenu, nullptr);
    if (view) view->onTouchEnded(touch);
    if (!menu) return;
    const engine::Point distance = touch.getLocation() - m_touchStart;
    // A tap may end up to 20 points from its start on each axis: 20 across and 5 up still counts,
    // 21 across does not. Only the two ends are compared, so a drag that comes back to its start
    // is a tap.
    if (std::abs(distance.x) <= 20 * m() && std::abs(distance.y) <= 20 * m()) {
        menu->onTouchEnded(touch);
    } else {
        menu->onTouchCancelled(&touch);
    }
}

void CharacterEditor::onTouchCancelled(const engine::Touch* touch) {
    // Both are told, since both accepted the touch, and the members are left empty for the next
    // one.
    const engine::Ref<engine::ScrollView> view = std::exchange(m_pActiveView, nullptr);
    const engine::Ref<engine::Menu> menu = std::exchange(m_pActiveMenu, nullptr);
    if (view) view->onTouchCancelled(touch);
    if (menu) menu->onTouchCancelled(touch);
}

}
