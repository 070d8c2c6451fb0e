/*
 * Builds a scrolling page of buttons from the media kinds asked for, lays them out four to a row,
 * and finishes picture and sound imports. `init` fills `m_pItems` in display order, and
 * `setContentSize` places the items by their tags. The scroll view and the menu have their own
 * touch handling off, so the panel passes touches on and decides at the end between tap and drag.
 * A pick writes to a temporary path, its completion callback moves the file into the project
 * through `storeInProject`, and the chooser's selector receives the stored name. Several handlers
 * hold a reference to the panel, since a selector or a dismissal can release it.
 */
#include "editor/media/ThemePanel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "data/AppFeatureFlags.h"
#include "data/content/MediaLibrary.h"
#include "data/i18n/VexlorI18N.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/store/ProjectCatalog.h"
#include "editor/commands/AddMCSkinActorCommand.h"
#include "editor/media/MediaChooser.h"
#include "editor/media/MediaScreens.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/NineSlice.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "platform/CppUtil.h"
#include "runtime/scheduler/Runtime.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "util/files/Paths.h"
#include "util/scene/SceneNodeUtils.h"
#include "util/text/Encodings.h"
#include "widgets/buttons/SpriteButton.h"
#include "widgets/dialogs/InfoDialog.h"
#include "widgets/dialogs/Prompts.h"
#include "widgets/layout/Layout.h"
#include "widgets/pictures/ScaledSprite.h"
#include "widgets/scroll/TapSlop.h"

using namespace engine;
using data::CppUtil;

namespace editor {

namespace {

constexpr int kPagePriority = -138;
constexpr Color kSeparatorColor{82, 169, 222};
constexpr std::string_view kHardwareTheme = "Hardware";

bool hasLibraryFolder() {
    // The folder name is appended without a separator, so the support directory has to end in one.
    return runtime::Utils::dirExists(CppUtil::getAppSupportDir() + "medialib");
}

void addToScene(Node* node) {
    if (Scene* scene = Director::sharedInstance()->getRunningScene()) scene->addChild(node, depth::kDialog);
}

/// Moves `path` into the open project's "commit/" under its content id; the stored name, or empty.
std::string storeInProject(const std::string& path, const std::string& ext) {
    // The id comes from the file's content and must be taken before the move, while the file is
    // still at `path`. An id of ab12 with ".png" gives "uab12.png", and equal content gives an
    // equal name.
    const std::string id = runtime::Utils::sha(path);
    if (id.empty()) return {};
    const std::string name = "u" + id + ext;
    std::string folder = runtime::Runtime::sharedInstance()->getProjectPath();
    // Runs before "commit/" is appended, because that text brings no leading separator of its own.
    runtime::Utils::ensureDirPathIsValid(folder);
    folder += "commit/";
    if (!runtime::Utils::ensureDir(folder)) return {};
    // This is a move, not a copy: after success the temporary file is gone, and callers may use
    // only the returned name. An empty name stands for a failure at any of the three steps.
    if (!runtime::Utils::renameFile(path, folder + name)) return {};
    return name;
}

}

std::string ThemePanel::getTempImagePath() {
    // A fixed name, asked for once when picking and again on completion and after the skin
    // question. All of them must get the same path, as it is not handed from one step to the next.
    return CppUtil::getTempDir() + "_tmpImportImage.png";
}

std::string ThemePanel::getTempSoundPath() {
    return CppUtil::getTempDir() + "_tmpImportSound";
}

bool ThemePanel::init(MediaChooser* chooser, MediaTypes kinds) {
    // The chooser is checked first because the rest of the class uses `m_pChooser` without a null
    // check, apart from this one.
    if (!chooser || !VexlorTrackedLayer::init()) return false;
    m_pChooser = chooser;
    const float m = dp(1);
    m_smallSize = {217 * m, 196 * m};
    m_largeSize = {217 * m, 239 * m};
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kPagePriority);
    setTouchEnabled(true);
    m_pScrollView = ScrollView::create({100, 100});
    m_pScrollView->setDirection(ScrollDirection::Vertical);
    // The panel forwards touches to the scroll view itself; with its own handling on, the view
    // would get them by a second way.
    m_pScrollView->setTouchEnabled(false);
    m_pScrollView->setAnchorPoint({0, 0});
    m_pScrollView->setPosition({0, 0});
    addChild(m_pScrollView);

    const bool image = kinds.has(MediaTypes::xImage);
    const bool sound = kinds.has(MediaTypes::xSound);
    const bool skeleton = kinds.has(MediaTypes::xSkeleton);
    const bool scene = kinds.has(MediaTypes::xScene);
    const bool code = kinds.has(MediaTypes::xCode);
    std::string_view title = "TEXT_MEDIA_THEME";
    // Other kinds do not matter to the first two cases: image with code but no scene is titled as
    // a costume. Image together with scene fits no case and keeps the general title, as does a
    // skeleton alone.
    if (image && !scene) {
        title = "TEXT_PROP_ADDCOSTUME";
    } else if (scene && !image) {
        title = "TEXT_PROP_ADDSCENE";
    } else if (!image && !scene && sound) {
        title = "TEXT_PROP_ADDSOUND";
    }
    chooser->setTitle(tr(title));
    chooser->setLeftButton(nullptr);

    const bool library = hasLibraryFolder();
    // Sound import is offered only when sound is the sole kind asked for of the five, so a chooser
    // for sound and image does not show it.
    const bool importSound =
        sound && !image && !scene && !skeleton && !code && data::AppFeatureFlags::appSupportsImportSound();
    if (image || scene) {
        _add(_createSmallSpriteButton("common/actor-draw.png", tr("TEXT_MEDIA_DRAW")),
             &ThemePanel::paintEditorSelected);
    }
    if (skeleton && MediaChooser::hasCharacterBuilder()) {
        _add(_createSmallSpriteButton("common/actor-create.png", tr("TEXT_MEDIA_CHARACTER")),
             &ThemePanel::charBuilderSelected);
    }
    if (importSound) _add(_createWideTextButton(tr("TEXT_MEDIA_IMPORT_SOUND")), &ThemePanel::soundPickerSelected);
    if (library && (image || scene) && data::AppFeatureFlags::appSupportsPhotos()) {
        _add(_createSmallSpriteButton("common/actor-import.png", tr("TEXT_MEDIA_IMPORT_PHOTO")),
             &ThemePanel::imagePickerSelected);
    }
    if (library && skeleton && data::AppFeatureFlags::appSupportsHardware()) {
        MenuItem* hardware = _createSmallSpriteButton("common/actor-device.png", tr("TEXT_MEDIA_HARDWARE"));
        // The button carries a theme name as its user object, just as the library buttons do,
        // which lets it share `themeSelected` with them.
        hardware->setUserObject(String::create(std::string(kHardwareTheme)));
        _add(hardware, &ThemePanel::themeSelected);
    }
    if (library && image && code && data::AppFeatureFlags::appSupportsActorSharing()) {
        _add(_createWideTextButton(tr("TEXT_MEDIA_FROM_PUBLISHED_PROJECT")), &ThemePanel::publishProjectsSelected);
    }
    if (library) {
        std::vector<MenuItem*> themes;
        for (const data::MediaLibraryCategory& category : data::MediaLibrary().getCategories(kinds)) {
            MenuItem* button = _createLargeSpriteButton(category.m_sImageFile, category.m_sDisplayName);
            // Set before the sort below, because `compareThemes` reads this object. It holds
            // `m_sName`, while the button shows `m_sDisplayName`, so the order on the page need
            // not follow the visible labels.
            button->setUserObject(String::create(category.m_sName));
            button->setCallback(weakCall(this, &ThemePanel::themeSelected));
            themes.push_back(button);
        }
        // The sort is stable, so categories of equal name keep the order in which the library gave
        // them.
        std::stable_sort(themes.begin(), themes.end(), &ThemePanel::compareThemes);
        // Themes go in after all other buttons. When there are any, the last item is therefore a
        // theme, and `setContentSize` takes its column width from that item.
        for (MenuItem* theme : themes) m_pItems->addObject(theme);
    } else {
        // The start could not unpack the library, most likely for lack of room: where its themes go, the child
        // learns why they are missing and what brings them.
        m_pNoLibrary = makeLabel(tr("TEXT_MEDIA_LIBRARY_NOT_UNPACKED"), dp(25));
        m_pScrollView->addChild(m_pNoLibrary);
    }

    if (importSound || image || scene || skeleton) {
        const float width = windowSize().width;
        // A strip as wide as the window and one unit high; `setContentSize` later moves it to its
        // height on the page.
        const Point corners[] = {{0, 0}, {0, 1}, {width, 1}, {width, 0}};
        m_pSeparator = DrawNode::create();
        m_pSeparator->drawPolygon(corners, kSeparatorColor, 1, kSeparatorColor);
        m_pScrollView->addChild(m_pSeparator);
    }

    Menu::Items items;
    for (Object* item : *m_pItems) items.push_back(static_cast<MenuItem*>(item));
    m_pMenu = Menu::create(items);
    m_pMenu->setTouchEnabled(false);
    // With the menu at the origin, the positions that `setContentSize` gives the items are
    // container coordinates.
    m_pMenu->setPosition({0, 0});
    m_pScrollView->getContainer()->addChild(m_pMenu);
    return true;
}

void ThemePanel::_add(MenuItem* item, void (ThemePanel::*callback)(MenuItem*)) {
    item->setCallback(weakCall(this, callback));
    m_pItems->addObject(item);
}

MenuItem* ThemePanel::_createImageButton(std::string_view frame, Size size, std::string_view image,
                                         std::string_view text, float imageTop) {
    const float m = dp(1);
    NineSlice* look = utils::SceneNodeUtils::nineSliceSprite(frame, 23, 23);
    // If the frame picture cannot be had, a plain group of the same size takes its place, so the
    // button keeps its area and the layout does not shift.
    Node* body = look ? static_cast<Node*>(look) : makeGroup();
    body->setContentSize(size);
    if (ScaledSprite* picture = ScaledSprite::create(image)) {
        picture->setAnchorPoint({0.5f, 0.5f});
        picture->setScale(m);
        // The content size leaves the scale out, so it is multiplied in. At dp(1) = 1, a picture
        // 100 high in a body of 196 with `imageTop` 12 gets its centre at 196 - 12 - 50 = 134,
        // measured from the bottom.
        const float height = picture->getContentSize().height * picture->getScale();
        picture->setPosition({size.width / 2, size.height - imageTop - height / 2});
        body->addChild(picture);
    }
    Label* label = Label::create(text, fonts::kBold, 25 * m);
    label->setAnchorPoint({0.5f, 0});
    label->setPosition({size.width / 2, 12 * m});
    // Leaves 16 dp free on either side: a button 217 dp wide gives its text 185 dp.
    VexlorI18N::scaleTextWidth(label, {size.width - 32 * m, heightOf(label)});
    body->addChild(label);
    return SpriteButton::create(body);
}

MenuItem* ThemePanel::_createSmallSpriteButton(std::string_view image, std::string_view text) {
    MenuItem* button = _createImageButton("ide/9-slice-light-purple.png", m_smallSize, image, text, dp(12));
    button->setTag(kSmallTag);
    return button;
}

MenuItem* ThemePanel::_createLargeSpriteButton(std::string_view image, std::string_view text) {
    // Sets no tag: `setContentSize` treats whatever is neither small nor wide as a large theme
    // button.
    return _createImageButton("ide/9-slice-dark-purple.png", m_largeSize, image, text, dp(6));
}

MenuItem* ThemePanel::_createWideTextButton(std::string_view text) {
    // As wide as four small buttons without their gaps and a quarter as high: 868 by 49 dp.
    const Size size{4 * m_smallSize.width, 0.25f * m_smallSize.height};
    NineSlice* look = utils::SceneNodeUtils::nineSliceSprite("ide/9-slice-light-purple.png", 23, 23);
    Node* body = look ? static_cast<Node*>(look) : makeGroup();
    body->setContentSize(size);
    Label* label = Label::create(text, fonts::kBold, dp(25));
    body->addChild(place(label, Anchor::Center, size.center()));
    MenuItem* button = SpriteButton::create(body);
    button->setTag(kWideTag);
    return button;
}

bool ThemePanel::compareThemes(const MenuItem* first, const MenuItem* second) {
    const std::string a = unbox<std::string>(first->getUserObject());
    const std::string b = unbox<std::string>(second->getUserObject());
    // Compares bytes, so capitals come before small letters: "Zoo" sorts ahead of "animals". Both
    // items must carry a string as user object.
    return std::strcmp(a.c_str(), b.c_str()) < 0;
}

void ThemePanel::setContentSize(Size given, float offset) {
    const float m = dp(1);
    // The page keeps 20 dp less height than it is given, and everything below works with this
    // reduced size.
    const Size size{given.width, given.height - 20 * m};
    Layer::setContentSize(size);
    m_pScrollView->setViewSize(size);
    const float W = size.width;
    const float V = size.height;

    std::vector<MenuItem*> small;
    std::vector<MenuItem*> wide;
    std::vector<MenuItem*> large;
    float dmax = 0;
    float fmax = 0;
    // Sorts the items into three groups by tag and finds the tallest small and the tallest large
    // button, which set the row heights.
    for (Object* object : *m_pItems) {
        auto* item = static_cast<MenuItem*>(object);
        const float height = item->getBoundingBox().size.height;
        if (item->getTag() == kSmallTag) {
            small.push_back(item);
            dmax = std::max(dmax, height);
        } else if (item->getTag() == kWideTag) {
            wide.push_back(item);
        } else {
            large.push_back(item);
            fmax = std::max(fmax, height);
        }
    }
    const auto* last = static_cast<const MenuItem*>(m_pItems->objectAtIndex(m_pItems->count() - 1));
    const float L = last ? last->getBoundingBox().size.width : 0;
    // Half the space between two columns. At dp(1) = 1 and a width of 1028, it is (1028 - 868) / 8
    // = 20: 20 at each edge and 40 between buttons.
    const float gap = (W - 4 * m_smallSize.width) / 8;
    const float g = 30 * m;
    // Rounds up to whole rows of four: 4 buttons take one row, 5 take two, none take none.
    const auto rows = [](size_t count) { return std::ceil(static_cast<float>(count) / 4); };
    // Must come before the height is read below, because the width limit decides how many lines
    // the label wraps into.
    if (m_pNoLibrary) m_pNoLibrary->setDimensions({W - 8 * gap, 0});
    // With gap 20, g 30 and button heights of 196 and 239, four small and eight large buttons give
    // 50 + 246 + 2 * 289 = 874.
    float C = (gap + g) + rows(small.size()) * (gap + dmax + g) + rows(large.size()) * (gap + fmax + g);
    if (m_pNoLibrary) C += g + heightOf(m_pNoLibrary);
    // A short page is stretched to the view's height, so that its buttons start at the top rather
    // than at the bottom.
    C = std::max(C, V);
    m_pScrollView->setContentSize({W, C});

    // The engine's y points up, so placing starts near the top of the content and subtracts on the
    // way down.
    float y = C - 10 * m;
    const float j = static_cast<float>(small.size());
    // Centres the row of small buttons. For two of them at width 1028 and gap 20 it starts at
    // (1028 - 474) / 2 = 277, for four at 20, which is the gap itself. `init` adds at most four,
    // so one row is enough.
    float x = (W - (2 * gap * (j - 1) + m_smallSize.width * j)) / 2;
    for (size_t index = 0; index < small.size(); ++index) {
        const Size itemSize = small[index]->getContentSize();
        small[index]->setPosition({x + itemSize.width / 2, y - itemSize.height / 2});
        // The last small button also ends its row, even a partly filled one, so that what follows
        // starts below it. Without small buttons, y stays where it was.
        if (index + 1 == small.size() || index % 4 == 3) {
            y -= dmax + g;
            x = gap;
        } else {
            x += 2 * gap + itemSize.width;
        }
    }
    for (MenuItem* item : wide) {
        const Size itemSize = item->getContentSize();
        item->setPosition({W / 2, y - itemSize.height / 2});
        y -= g + itemSize.height;
    }
    if (m_pSeparator) {
        m_pSeparator->setPosition({0, y});
        y -= g;
    }
    if (m_pNoLibrary) place(m_pNoLibrary, Anchor::Top, {W / 2, y});
    x = gap;
    // Spreads four columns between the two edge gaps: (1028 - 40 - 868) / 3 = 40, the same spacing
    // as between the small buttons.
    const float step = (W - 2 * gap - 4 * L) / 3;
    for (size_t index = 0; index < large.size(); ++index) {
        const Size itemSize = large[index]->getContentSize();
        large[index]->setPosition({x + itemSize.width / 2, y - itemSize.height / 2});
        // Only a full row moves y here; nothing is placed after the themes, so a partly filled
        // last row needs no step.
        if (index % 4 == 3) {
            y -= fmax + g;
            x = gap;
        } else {
            x += step + itemSize.width;
        }
    }
    // The offset counts from the view's minimum, which changes with the content height. Keeping it
    // relative lets a value from `getScrollOffset` hold across a new layout.
    m_pScrollView->setContentOffset(m_pScrollView->minContainerOffset() + Point(0, offset), false);
}

float ThemePanel::getScrollOffset() const {
    // The inverse of the last step of `setContentSize`: a minimum of -400 and a content offset of
    // -250 give 150.
    return m_pScrollView->getContentOffset().y - m_pScrollView->minContainerOffset().y;
}

void ThemePanel::onExit() {
    VexlorTrackedLayer::onExit();
    // The pick targets are static and do not belong to this panel, so leaving has to unregister
    // them. The listener goes too; a panel shown again needs `setListener` anew.
    CppUtil::setPickImageTarget({});
    CppUtil::setPickSoundTarget({});
    m_pListener = nullptr;
}

bool ThemePanel::onTouchBegan(const Touch& touch) {
    // A menu can still be tracked here, because `onTouchCancelled` does not clear it. It gets its
    // cancel now, before a new touch reaches it.
    if (m_pTrackedMenu) {
        m_pTrackedMenu->onTouchCancelled(&touch);
        m_pTrackedMenu = nullptr;
    }
    if (m_pScrollView->onTouchBegan(touch)) {
        m_touchDown = touch.getLocationInView();
        // The menu sees only touches that the scroll view accepted. `m_touchDown` is set just
        // before, as `onTouchEnded` measures from it.
        if (m_pMenu->onTouchBegan(touch)) m_pTrackedMenu = m_pMenu;
    }
    // Claims the touch even if neither the scroll view nor the menu took it.
    return true;
}

void ThemePanel::onTouchMoved(const Touch& touch) {
    m_pScrollView->onTouchMoved(touch);
}

void ThemePanel::onTouchEnded(const Touch& touch) {
    m_pScrollView->onTouchEnded(touch);
    // The member is emptied before the button fires, and the local reference keeps the menu alive
    // should its callback dismiss the chooser.
    if (const Ref<Menu> menu = std::exchange(m_pTrackedMenu, nullptr)) {
        // A finger that moved too far from where it went down was scrolling, so the button is
        // released without firing.
        if (appui::staysATap(m_touchDown, touch.getLocationInView())) {
            menu->onTouchEnded(touch);
        } else {
            menu->onTouchCancelled(&touch);
        }
    }
}

void ThemePanel::onTouchCancelled(const Touch* touch) {
    Layer::onTouchCancelled(touch);
    // The scroll view is told of a cancel as an ordinary end, which closes its drag. A null touch
    // has no position to pass on.
    if (touch) m_pScrollView->onTouchEnded(*touch);
}

void ThemePanel::paintEditorSelected(MenuItem* /*item*/) {
    if (m_pListener) m_pListener->onThemePanelPaintSelected();
}

void ThemePanel::charBuilderSelected(MenuItem* /*item*/) {
    // Keeps the panel alive through the opening and the dismissal. If the builder does not open,
    // the chooser stays as it was.
    const Ref<ThemePanel> self = this;
    MediaChooser* chooser = m_pChooser;
    if (!MediaChooser::openCharacterBuilder(chooser->getTarget(), chooser->getSelector())) return;
    // Has to be set before `dismiss`, which starts the hiding.
    chooser->setHideTransition(AppearType::None);
    chooser->dismiss();
}

void ThemePanel::themeSelected(MenuItem* item) {
    // Nothing clears this flag, so one panel passes on one theme at most, and a quick second tap
    // has no effect.
    if (m_bSelected) return;
    m_bSelected = true;
    m_pChooser->onThemeSelected(item);
}

void ThemePanel::publishProjectsSelected(MenuItem* /*item*/) {
    if (data::ProjectCatalog::hasPublishedOriginalProjectStatic()) {
        // The panel passes itself as listener; the choice comes back through
        // `onProjectSelectorDialogProjectSelected`.
        if (Node* dialog = MediaScreens::current().createProjectSelector(this)) addToScene(dialog);
    } else {
        appui::showOkPrompt(tr("TEXT_MEDIA_NO_PUBLISHED_PROJECTS"));
    }
}

void ThemePanel::onProjectSelectorDialogProjectSelected(std::string projectId, std::string projectDir) {
    data::ProjectItemSpec spec;
    spec.id = projectId;
    spec.path = projectDir;
    if (data::ProjectItem* project = data::ProjectItem::create(spec)) m_pChooser->onPublishedProjectSelected(project);
}

// Imports

void ThemePanel::_showError(std::string_view key) {
    // `key` is a translation key, not finished text. The dialog takes the chooser's touch
    // priority.
    appui::InfoDialog* dialog = appui::InfoDialog::create({.background = appui::BackgroundType::Standard,
                                                           .buttons = appui::ConfirmButtonType::OrangeGray,
                                                           .touchPriority = m_pChooser->getCustomTouchPriority(),
                                                           .scrollbar = false,
                                                           .legacyLayout = !CppUtil::isPhone()});
    if (!dialog) return;
    dialog->showPlain({}, tr(key), tr("TEXT_OK"));
    addToScene(dialog);
}

void ThemePanel::_closeChooser() {
    m_pChooser->dismiss();
    CppUtil::setPickImageTarget({});
}

void ThemePanel::imagePickerSelected(MenuItem* /*item*/) {
    CppUtil::pickImage({}, getTempImagePath(), weakCall(this, &ThemePanel::onPickImageCompleted));
}

void ThemePanel::onPickImageCompleted(const PickImageCompleteCallbackData& result) {
    const std::string path = getTempImagePath();
    // The platform checked the picture; what reaches the project is checked again, so that a file changed or cut
    // short meanwhile is refused too.
    if (!result.success || !Image::load(path)) {
        runtime::Utils::removeFile(path);
        _showError("TEXT_THEME_PANEL_MISSING_IMAGE_ERROR");
        return;
    }
    // With nobody to receive the picture, the chooser closes and nothing is stored in the project.
    if (!m_pChooser->getTarget() || !m_pChooser->getSelector() || !runtime::Utils::fileExists(path)) {
        _closeChooser();
        return;
    }
    // Only a chooser that adds whole actors can take a skin as a character; elsewhere the picture is a costume.
    if (result.width == 64 && result.height == 64 && m_pChooser->getMediaTypes().has(MediaTypes::xCode)) {
        appui::InfoDialog* dialog = appui::InfoDialog::create({.background = appui::BackgroundType::Standard,
                                                               .buttons = appui::ConfirmButtonType::OrangeGray,
                                                               .touchPriority = m_pChooser->getCustomTouchPriority(),
                                                               .scrollbar = false,
                                                               .legacyLayout = !CppUtil::isPhone()});
        if (!dialog) return;
        dialog->setYesNoButtonSpacing(16);
        dialog->setRelativeButtonScaling(true);
        dialog->setButtonConfiguration(
            {.centered = false, .naturalWidths = true, .yesOnLeft = false, .bottomAnchored = false});
        // Either answer arrives after this method has returned, and both read the picture from the
        // temporary path again, so the file must stay there until then.
        dialog->setAcceptTarget(weakCall(this, [this](appui::InfoDialog*) { _loadMinecraftSkin(); }));
        dialog->setCancelTarget(weakCall(this, [this](appui::InfoDialog*) { _loadRegularImage(); }));
        dialog->showConfirm(tr("TEXT_ADD_AS_MINECRAFT_SKIN"), tr("TEXT_CONFIRM_YES_AS_MC_SKIN"),
                            tr("TEXT_CONFIRM_NO_AS_PHOTO"));
        addToScene(dialog);
        return;
    }
    // On failure the message is already shown, and the chooser stays open for another try.
    if (!_loadImage(path)) return;
    _closeChooser();
}

bool ThemePanel::_loadImage(const std::string& path) {
    const std::string name = storeInProject(path, ".png");
    if (name.empty()) {
        _showError("TEXT_THEME_PANEL_MISSING_IMAGE_ERROR");
        return false;
    }
    Dictionary* asset = Dictionary::create();
    // "path" and "file" both get the bare stored name, without the "commit/" folder.
    for (const auto& [key, value] : {std::pair<std::string_view, std::string_view>{"path", name},
                                     {"file", name},
                                     {"costume", "image"},
                                     {"name", "image"}}) {
        asset->setObject(key, String::create(std::string(value)));
    }
    const Ref<ThemePanel> self = this;
    if (const auto& selector = m_pChooser->getSelector()) selector(asset);
    return true;
}

void ThemePanel::_loadRegularImage() {
    // The selector called inside `_loadImage` can release the panel, yet `_closeChooser` still
    // needs `m_pChooser`.
    const Ref<ThemePanel> self = this;
    if (!_loadImage(getTempImagePath())) return;
    _closeChooser();
}

void ThemePanel::_loadMinecraftSkin() {
    const Ref<ThemePanel> self = this;
    // The command is given the temporary file itself; this way does not pass through
    // `storeInProject`.
    command::AddMCSkinActorCommand(tr("TEXT_DEFAULT_SKIN_ACTOR_NAME"), getTempImagePath()).execute();
    _closeChooser();
}

void ThemePanel::soundPickerSelected(MenuItem* /*item*/) {
    CppUtil::pickSound(getTempSoundPath(), weakCall(this, &ThemePanel::onPickSoundCompleted));
}

void ThemePanel::onPickSoundCompleted(const PickSoundCompleteCallbackData& result) {
    if (!result.success) {
        _showError("TEXT_THEME_PANEL_MISSING_SOUND_ERROR");
        return;
    }
    const Ref<ThemePanel> self = this;
    // The picker was given a path without extension, and the result names it without the dot:
    // "m4a" leads to "_tmpImportSound.m4a".
    const std::string ext = "." + result.extension;
    const std::string path = getTempSoundPath() + ext;
    if (m_pChooser->getTarget() && runtime::Utils::fileExists(path)) {
        // A sound that could not be stored stays out, and the chooser stays for another try.
        if (m_pChooser->getSoundSelector()) {
            if (!_loadSound(path, ext)) return;
        } else if (m_pChooser->getSelector()) {
            if (!_loadSoundWithDict(path, ext)) return;
        }
    }
    m_pChooser->dismiss();
    CppUtil::setPickSoundTarget({});
}

std::string ThemePanel::_saveTempSoundFileAs(const std::string& path, const std::string& ext) {
    return storeInProject(path, ext);
}

bool ThemePanel::_loadSound(const std::string& path, const std::string& ext) {
    const std::string name = _saveTempSoundFileAs(path, ext);
    if (name.empty()) {
        _showError("TEXT_THEME_PANEL_MISSING_SOUND_ERROR");
        return false;
    }
    // Called without a check, so the caller must have made sure that a sound selector is set.
    m_pChooser->getSoundSelector()(SoundAssetDef{"sound", name});
    return true;
}

bool ThemePanel::_loadSoundWithDict(const std::string& path, const std::string& ext) {
    const std::string name = _saveTempSoundFileAs(path, ext);
    if (name.empty()) {
        _showError("TEXT_THEME_PANEL_MISSING_SOUND_ERROR");
        return false;
    }
    Dictionary* asset = Dictionary::create();
    asset->setObject("file", String::create(name));
    asset->setObject("name", String::create(std::string("sound")));
    // Needs a selector, which `onPickSoundCompleted` has checked. The dictionary holds only "file"
    // and "name".
    m_pChooser->getSelector()(asset);
    return true;
}

}
