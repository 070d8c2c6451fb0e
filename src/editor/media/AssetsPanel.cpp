/*
 * Turns a theme's JSON manifest into strips of tappable tiles and sound buttons, and plays a sound
 * on request. init reads the whole manifest first: collectAssets makes one button per usable
 * entry, and _readManifest files each section's buttons under its group. Only then does init build
 * strips, for the groups that the wanted kinds allow. setContentSize gives title, theme buttons
 * and strips their places and starts the loading of pictures in view. A tapped tile hands its
 * dictionary to the chooser through _assetSelected and _deliver, while a tapped toggle goes to
 * _preview, which shares that same dictionary.
 */
#include "editor/media/AssetsPanel.h"

#include <algorithm>

#include "data/content/MediaLibrary.h"
#include "editor/media/MediaButtons.h"
#include "editor/media/MediaChooser.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/FileUtils.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "runtime/scheduler/Runtime.h"
#include "util/JsonUtils.h"
#include "widgets/buttons/ImageButton.h"
#include "widgets/buttons/SpriteButton.h"
#include "widgets/layout/Layout.h"
#include "widgets/pictures/ScaledSprite.h"

using namespace engine;
using util::JsonUtils;
using util::JsonValue;

namespace editor {

namespace {

// The starting priority of the theme menu; setCustomTouchPriority later changes the menu and the
// page together.
constexpr int kPagePriority = -138;
// Lets init find the overlay again among the children of an actor's picture.
constexpr int kOverlayTag = 1;
constexpr int kOverlayDepth = 20;
constexpr Size kActorTile{150, 150};
constexpr Size kBackgroundTile{320, 180};

enum class Group { Actors, Backgrounds, Scenes, Sounds, Music };

// A folder name that matches none of the four counts as a group of actors, so a manifest may have
// several actor sections, each with its own name.
Group groupOf(std::string_view dir) {
    if (dir == "backgrounds") return Group::Backgrounds;
    if (dir == "scenes") return Group::Scenes;
    if (dir == "sounds") return Group::Sounds;
    if (dir == "music") return Group::Music;
    return Group::Actors;
}

// True also for an empty string; only a missing key or a value of another type fails.
bool hasText(const JsonValue& object, std::string_view key) {
    const JsonValue* value = JsonUtils::find(object, key);
    return value && value->IsString();
}

std::string titleKey(MediaTypes kinds) {
    // Masking drops flags other than these three. A single kind left over gets its own title,
    // while a mix such as xImage with xSound, or none at all, falls through to the general one.
    const uint8_t bits = (kinds & MediaTypes(MediaTypes::xImage | MediaTypes::xSound | MediaTypes::xScene)).bits();
    switch (bits) {
        case MediaTypes::xImage: return "TEXT_MEDIA_IMAGE";
        case MediaTypes::xSound: return "TEXT_MEDIA_SOUND";
        case MediaTypes::xScene: return "TEXT_MEDIA_SCENE";
        default: return "TEXT_MEDIA_ASSET";
    }
}

/// A costume's file: in the media library when it is there, else in the first extra asset folder that has it.
std::string costumeFile(const std::string& id, const std::string& type) {
    const std::string path = data::MediaLibrary().getAssetRelativePath(id, type);
    if (FileUtils::sharedInstance()->isFileExist(path)) return path;
    for (const std::string& folder : runtime::Runtime::sharedInstance()->getAssetPaths()) {
        std::string candidate = folder + "/assets/" + id + "." + type;
        if (FileUtils::sharedInstance()->isFileExist(candidate)) return candidate;
    }
    // Found nowhere: the library path is returned all the same, so the costume stays in the list
    // and the caller still gets a file name.
    return path;
}

Dictionary* dictionary(std::initializer_list<std::pair<std::string_view, std::string>> entries) {
    Dictionary* dict = Dictionary::create();
    for (const auto& [key, value] : entries) dict->setObject(key, String::create(value));
    return dict;
}

}

bool AssetsPanel::init(MediaChooser* chooser, std::string_view theme, MediaTypes kinds) {
    if (!chooser || !MediaStripPage::init()) return false;
    m_pChooser = chooser;
    m_kinds = kinds;
    m_sTheme = theme;
    const float m = dp(1);

    chooser->setTitle(tr(titleKey(kinds)));
    chooser->setLeftButton(makeMediaBackButton(weakCall(chooser, &MediaChooser::onThemesClicked)));

    // An empty name means that there is no neighbour on that side. The matching pointer then stays
    // null, and setContentSize tests it before placing the button.
    const std::string before = chooser->getThemeBefore(m_sTheme);
    const std::string after = chooser->getThemeAfter(m_sTheme);
    Menu::Items themeButtons;
    if (!before.empty()) themeButtons.push_back(m_pPrevious = _themeButton(before, true));
    if (!after.empty()) themeButtons.push_back(m_pNext = _themeButton(after, false));
    m_pThemeMenu = makeMenu(themeButtons, kPagePriority);
    m_pThemeMenu->setAnchorPoint({0, 0});
    // With the menu at the page's origin, setContentSize can place the theme buttons in the page's
    // own coordinates.
    m_pThemeMenu->setPosition({0, 0});
    addChild(m_pThemeMenu, 0, kThemeMenuTag);

    m_pTitle = Label::create(tr(m_sTheme), fonts::kBold, 30 * m);
    m_pTitle->setColor(colors::kPaleBlueText);
    m_pTitle->setAnchorPoint({0.5f, 0.5f});
    addChild(m_pTitle);

    // Has to come before the strips, which are made from the arrays it fills. It reads every group
    // whatever the kinds are; the tests below only decide what is shown.
    _readManifest();

    if (kinds.has(MediaTypes::xImage)) {
        for (Object* object : *m_pActorGroups) {
            auto* group = static_cast<Array*>(object);
            if (group->count() == 0) continue;
            auto* strip = MediaCategory::create(false, "", 40);
            for (Object* item : *group) {
                auto* button = static_cast<MenuItem*>(item);
                strip->addButton(button);
            }
            _layOutTileStrip(strip, group, kActorTile);
            for (Object* item : *group) {
                // Only entries with a folder of their own, the actors, were given an overlay. A
                // plain picture in the same group has no child with this tag and is passed over.
                if (Node* overlay = static_cast<MenuItemSprite*>(item)->getNormalImage()->getChildByTag(kOverlayTag)) {
                    overlay->setPosition({0, 0});
                }
            }
            _addStrip(strip);
        }
    }
    // Backgrounds are offered together with scenes, not with images, and each of the two gets its
    // own strip.
    if (kinds.has(MediaTypes::xScene)) {
        for (Array* items : {m_pBackgrounds.get(), m_pScenes.get()}) {
            if (items->count() == 0) continue;
            auto* strip = MediaCategory::create(false, "", 40);
            for (Object* item : *items) strip->addButton(static_cast<MenuItem*>(item));
            _layOutTileStrip(strip, items, kBackgroundTile);
            _addStrip(strip);
        }
    }
    if (kinds.has(MediaTypes::xSound)) {
        _addSoundStrip(m_pSounds, m_pSoundToggles);
        _addSoundStrip(m_pMusic, m_pMusicToggles);
    }
    return true;
}

MenuItem* AssetsPanel::_themeButton(const std::string& theme, bool before) {
    const float m = dp(1);
    Sprite* caret = makeSprite(before ? "controls/caret-left-solid.png" : "controls/caret-right-solid.png");
    const Size caretSize = sizeOf(caret);
    // The text is as tall as the caret picture, but never less than 1 dp, so a caret of no height
    // still leaves a usable font size.
    Label* label = Label::create(tr(theme), fonts::kBold, std::max(caretSize.height, m));
    label->setColor(colors::kPaleBlueText);
    const float labelWidth = widthOf(label);
    // The group is just wide enough for caret, gap and text. With m = 1, a caret 20 wide and a
    // text 100 wide it measures 125: the previous button has its text at x = 25, the next button
    // has its caret at x = 105.
    Node* look = makeGroup({5 * m + caretSize.width + labelWidth, 60 * m});
    look->setAnchorPoint({0.5f, 0.5f});
    if (before) {
        look->addChild(place(caret, {0, 0.5f}, {0, 30 * m}));
        look->addChild(place(label, {0, 0.5f}, {5 * m + caretSize.width, 30 * m}));
    } else {
        look->addChild(place(label, {0, 0.5f}, {0, 30 * m}));
        look->addChild(place(caret, {0, 0.5f}, {5 * m + labelWidth, 30 * m}));
    }
    MenuItem* button = SpriteButton::create(look, weakCall(m_pChooser, &MediaChooser::onThemeSelected));
    // The theme's key travels with the button, not the translated text that the label shows.
    button->setUserObject(String::create(theme));
    return button;
}

void AssetsPanel::_readManifest() {
    const data::MediaLibrary library;
    const std::optional<std::string> text =
        FileUtils::sharedInstance()->getFileData(library.getThemeManifestFile(m_sTheme));
    // Without a readable manifest the arrays keep their empty starting values, so the page shows
    // its title and theme buttons but no strips.
    if (!text || text->empty()) return;
    util::JsonDocument document;
    if (!JsonUtils::readFromString(document, *text) || !document.IsArray()) return;
    for (const JsonValue& section : document.GetArray()) {
        if (!section.IsObject() || !hasText(section, "dir")) continue;
        const std::string dir = JsonUtils::getString(section, "dir");
        Array* items = collectAssets(section, dir);
        switch (groupOf(dir)) {
            // A second section of this group, or of scenes, sounds or music, replaces the first,
            // whereas actor sections are appended and each becomes a strip.
            case Group::Backgrounds: m_pBackgrounds = items; break;
            case Group::Scenes: m_pScenes = items; break;
            case Group::Sounds:
                m_pSounds = items;
                // Items and toggles are replaced together, because _addSoundStrip pairs them by
                // index.
                m_pSoundToggles = Array::create();
                _addToggles(items, m_pSoundToggles, false);
                break;
            case Group::Music:
                m_pMusic = items;
                m_pMusicToggles = Array::create();
                _addToggles(items, m_pMusicToggles, true);
                break;
            case Group::Actors: m_pActorGroups->addObject(items); break;
        }
    }
}

Array* AssetsPanel::collectAssets(const JsonValue& section, const std::string& dir) {
    const float m = dp(1);
    const data::MediaLibrary library;
    Array* items = Array::create();
    // A section without entries gives an empty array, which init and _addSoundStrip skip, so no
    // empty strip appears.
    const JsonValue* entries = JsonUtils::getArray(section, "entries");
    if (!entries || !entries->IsArray()) return items;
    for (const JsonValue& entry : entries->GetArray()) {
        if (!entry.IsObject()) continue;
        MenuItem* button = nullptr;
        Dictionary* asset = nullptr;
        // The "dir" key tells the two forms of entry apart: without it the entry is a single file
        // and needs an id and a type, with it the entry is an actor with a list of costumes.
        if (!hasText(entry, "dir")) {
            if (!hasText(entry, "id") || !hasText(entry, "type")) continue;
            const std::string type = JsonUtils::getString(entry, "type");
            const std::string file = library.getAssetRelativePath(JsonUtils::getString(entry, "id"), type);
            const std::string name = library.translate(JsonUtils::getString(entry, "name"), m_sTheme, dir);
            if (type == "png" || type == "jpg") {
                auto* look = ScaledSprite::create(file, true);
                auto* tile = SpriteButton::create(look, nullptr, false);
                tile->setContentSize(look->getContentSize());
                button = tile;
                asset = dictionary({{"path", dir}, {"file", file}, {"costume", name}, {"name", name}});
            } else if (type == "mp3") {
                Sprite* background = makeSprite("ide/sound-filebg.png");
                const Size size = sizeOf(background);
                Sprite* icon = makeSprite("ide/sound-fileicon.png");
                // The icon sits above the middle and the name hangs below it. With m = 1, a
                // background of 100 x 100 and an icon 40 high, the icon's centre is at y = 60 and
                // its lower edge at 40; the label's top edge is at 5 + 50 - 20 = 35, which leaves
                // a gap of 5.
                background->addChild(place(icon, Anchor::Center, {size.width / 2, 10 * m + size.height / 2}));
                Label* label = Label::create(name, fonts::kBold, 16 * m, {size.width, 24 * m});
                background->addChild(
                    place(label, {0.5f, 1}, {size.width / 2, 5 * m + size.height / 2 - heightOf(icon) / 2}));
                auto* item = SpriteButton::create(background, nullptr, false);
                item->setContentSize(size);
                button = item;
                // The "sound" key is what _preview looks for before it plays; picture entries
                // carry "costume" instead.
                asset = dictionary({{"path", dir}, {"file", file}, {"sound", name}, {"name", name}});
            } else {
                // An entry of another type is dropped without a button, and the rest of the
                // section is still read.
                continue;
            }
        } else {
            // An actor: its costumes, of which it needs at least one that can be read.
            const std::string actor = JsonUtils::getString(entry, "dir");
            Array* costumes = Array::create();
            const JsonValue* list = JsonUtils::getArray(entry, "entries");
            if (list && list->IsArray()) {
                for (const JsonValue& costume : list->GetArray()) {
                    if (!costume.IsObject() || !hasText(costume, "id") || !hasText(costume, "type")) continue;
                    const std::string name = library.translate(JsonUtils::getString(costume, "name"), m_sTheme, dir);
                    costumes->addObject(dictionary({{"costume", name},
                                                    {"name", name},
                                                    {"file", costumeFile(JsonUtils::getString(costume, "id"),
                                                                         JsonUtils::getString(costume, "type"))}}));
                }
            }
            if (costumes->count() == 0) continue;
            // The first readable costume stands for the actor on its tile. The check above
            // guarantees that index 0 exists.
            const std::string first =
                unbox<std::string>(static_cast<Dictionary*>(costumes->objectAtIndex(0))->objectForKey("file"));
            auto* look = ScaledSprite::create(first, true);
            // Picks the overlay: one picture for an actor whose actor file is present, another for
            // an actor that has only costumes.
            const bool hasActorFile =
                FileUtils::sharedInstance()->isFileExist(library.getActorRelativePath(actor, "actor"));
            Sprite* overlay = makeSprite(hasActorFile ? "ide/actor-hilight.png" : "ide/actor-costumes.png");
            overlay->setAnchorPoint({-0.1f, -0.1f});
            overlay->setPosition({0, 0});
            look->addChild(overlay, kOverlayDepth, kOverlayTag);
            auto* tile = SpriteButton::create(look, nullptr, false);
            tile->setContentSize(look->getContentSize());
            button = tile;
            asset = dictionary({{"theme", m_sTheme}, {"path", dir}, {"actor", actor}, {"name", actor}});
            asset->setObject("costumes", costumes);
            asset->setObject("hw_reqs", String::create(JsonUtils::getString(entry, "hw_reqs")));
        }
        // The dictionary must be on the button before _addToggles runs, since that copies the
        // reference to the toggle.
        button->setUserObject(asset);
        button->setCallback(weakCall(this, &AssetsPanel::_assetSelected));
        items->addObject(button);
    }
    return items;
}

void AssetsPanel::_addToggles(Array* items, Array* toggles, bool music) {
    for (Object* object : *items) {
        auto* item = static_cast<MenuItem*>(object);
        auto* off = ImageButton::create("ide/sound-play.png");
        auto* on = ImageButton::create("ide/sound-play.png");
        auto* toggle = MenuItemToggle::create(
            {off, on}, music ? weakCall(this, &AssetsPanel::previewMusic) : weakCall(this, &AssetsPanel::previewSound));
        // The toggle points to the same dictionary as its tile, so _preview finds the file to play
        // without searching the items.
        toggle->setUserObject(item->getUserObject());
        toggles->addObject(toggle);
    }
}

void AssetsPanel::_addSoundStrip(Array* items, Array* toggles) {
    // Expects one toggle per item, in the same order, as _addToggles makes them.
    if (items->count() == 0) return;
    const float m = dp(1);
    auto* strip = MediaCategory::create(false, "", 40);
    float x = 10 * m;
    float tallest = 0;
    for (size_t k = 0; k < items->count(); ++k) {
        auto* item = static_cast<MenuItem*>(items->objectAtIndex(k));
        auto* toggle = static_cast<MenuItem*>(toggles->objectAtIndex(k));
        const Size size = item->getContentSize();
        const float toggleHeight = toggle->getContentSize().height;
        const float c = x + size.width / 2;
        // The toggle stands below its tile, on the same centre line. With m = 1 and a toggle 40
        // high, it fills y = 15 to 55, and the tile starts at 45 + 20 = 65.
        toggle->setPosition({c, 15 * m + toggleHeight / 2});
        item->setPosition({c, 45 * m + size.height / 2 + toggleHeight / 2});
        strip->addButton(item);
        strip->addButton(toggle);
        // With m = 1 and two tiles 100 wide, the centres are at 60 and 180 and x ends at 250,
        // which becomes the width of the scroll content.
        x += size.width + 20 * m;
        tallest = std::max(tallest, size.height);
    }
    const float height = 100 * m + tallest;
    strip->setMenuContentSize({x, height});
    // The width of 100 only holds until setContentSize stretches the strip to the page. No
    // delegate is set, because these tiles hold no ScaledSprite to load on scrolling.
    strip->setCategorySize({100, height});
    _addStrip(strip);
}

void AssetsPanel::setContentSize(Size size) {
    Layer::setContentSize(size);
    // A size set before init has made the title reaches only the layer.
    if (!m_pTitle) return;
    const float a = heightOf(m_pTitle);
    const float c = dp(5);
    // The title's upper edge lies 5 dp below the top of the page. On a page 600 high with a title
    // of 30 and dp(5) = 5, y is 580, the title covers 565 to 595, and the list gets the 565 below
    // it.
    const float y = size.height - a / 2 - c;
    m_pTitle->setPosition({size.width / 2, y});
    if (m_pPrevious) m_pPrevious->setPosition({widthOf(m_pPrevious) / 2, y});
    if (m_pNext) m_pNext->setPosition({size.width - widthOf(m_pNext) / 2, y});
    m_pScrollView->setViewSize({size.width, size.height - a - c});

    float total = 0;
    for (MediaCategory* strip : m_vStrips) {
        strip->setCategorySize({size.width, strip->getContentSize().height});
        total += strip->getContentSize().height;
    }
    // The content is at least as high as the page, so a few strips still start at its top and
    // leave the space below them free.
    const float height = std::max(total, size.height);
    m_pScrollView->setContentSize({size.width, height});
    m_pScrollView->setContentOffset(m_pScrollView->minContainerOffset(), false);
    float top = height;
    for (MediaCategory* strip : m_vStrips) {
        top -= strip->getContentSize().height;
        strip->setPosition({0, top});
    }
    // Needs the final offset and positions, as it has the pictures loaded only for strips that are
    // in view.
    scrollViewDidScroll(m_pScrollView);
}

void AssetsPanel::setCustomTouchPriority(int priority) {
    setTouchPriority(priority);
    // The theme menu holds its own priority, so raising the page alone would change the order in
    // which the two are offered a touch.
    if (auto* menu = dynamic_cast<Menu*>(getChildByTag(kThemeMenuTag))) menu->setTouchPriority(priority);
}

void AssetsPanel::_deliver(MenuItem* item) {
    m_pChooser->selectAsset(dynamic_cast<Dictionary*>(item->getUserObject()));
}

void AssetsPanel::_preview(MenuItem* item) {
    auto* toggle = dynamic_cast<MenuItemToggle*>(item);
    if (!toggle) return;
    const auto* asset = dynamic_cast<const Dictionary*>(toggle->getUserObject());
    AudioEngine* audio = AudioEngine::sharedInstance();
    // Index 1 asks for playback, index 0 for silence. Stopping first ends whatever preview another
    // toggle had started.
    if (toggle->getSelectedIndex() == 1 && asset && asset->objectForKey("sound")) {
        audio->stopBackgroundMusic();
        const std::string file = unbox<std::string>(asset->objectForKey("file"));
        audio->playBackgroundMusic(FileUtils::sharedInstance()->fullPathForFilename(file), false);
    } else if (toggle->getSelectedIndex() == 0) {
        audio->stopBackgroundMusic();
    }
    // One preview plays at a time, so the other toggles of both groups go back to 0. If sound A is
    // playing and music B is tapped, A stops, B starts, and A's toggle is reset here.
    for (Array* toggles : {m_pSoundToggles.get(), m_pMusicToggles.get()}) {
        for (Object* other : *toggles) {
            if (other != toggle) static_cast<MenuItemToggle*>(other)->setSelectedIndex(0);
        }
    }
}

}
