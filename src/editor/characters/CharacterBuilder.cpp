/*
 * Switches the pages of the character dialog and passes the finished costume on. A show method
 * first lets the download panel step in, if the app supports downloads and the assets need it;
 * otherwise it makes its page, sets the title and gives the page to `_replacePage`. The pages
 * report back through listeners: a chosen preset leads to the editor, and a saved costume closes
 * the dialog and goes to the selector. Leaving the scene clears the target and the selector, so
 * code that needs them after `dismiss` has to copy them first.
 */
#include "editor/characters/CharacterBuilder.h"

#include <utility>

#include "data/AppFeatureFlags.h"
#include "data/content/AssetDownloadManagers.h"
#include "editor/media/MediaChooser.h"
#include "engine/actions/Actions.h"
#include "engine/core/Containers.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "runtime/model/Sprite.h"
#include "widgets/buttons/SpriteButton.h"
#include "widgets/layout/Layout.h"

namespace editor {

namespace {

constexpr float kPadding = 10;
constexpr float kMargin = 40;

}

CharacterBuilder* CharacterBuilder::create() {
    return engine::create<CharacterBuilder>(true, std::string(), CharacterParts(), false);
}

CharacterBuilder* CharacterBuilder::createEditor(const std::string& rigType, const CharacterParts& parts,
                                                 bool presetsButton) {
    return engine::create<CharacterBuilder>(false, rigType, parts, presetsButton);
}

CharacterBuilder::~CharacterBuilder() = default;

bool CharacterBuilder::openFromThemes(engine::Object* target, const Selector& selector) {
    // The scene is looked up before anything is made, so without a running scene no builder comes
    // into being and the caller hears false.
    engine::Scene* scene = engine::Director::sharedInstance()->getRunningScene();
    CharacterBuilder* builder = scene ? create() : nullptr;
    if (!builder) return false;
    builder->setTarget(target, selector);
    scene->addChild(builder, depth::kDialog);
    return true;
}

bool CharacterBuilder::init(bool onPresets, const std::string& rigType, const CharacterParts& parts,
                            bool presetsButton) {
    const engine::Size window = windowSize();
    // On the presets the dialog is smaller than the window by 40 points each way, so 20 show on
    // each side once it is centred. The editor takes the whole window.
    const engine::Size size =
        onPresets ? engine::Size{window.width - dp(kMargin), window.height - dp(kMargin)} : window;
    if (!Dialog::init(size, {.title = tr("TEXT_CHARBUILDER_TITLE"), .modal = true, .padding = kPadding, .clip = true}))
        return false;
    // Set before the first page is shown, because `showPresets` reads it to choose its left
    // button.
    m_bStartedOnPresets = onPresets;
    if (onPresets) {
        setProperlyCenterContentOnRetinaDevices(true);
        showPresets();
    } else {
        showEditor(rigType, parts, presetsButton);
    }
    showCentered();
    return true;
}

void CharacterBuilder::setTarget(engine::Object* target, Selector selector) {
    m_pTarget = target;
    m_selector = std::move(selector);
}

void CharacterBuilder::_replacePage(engine::Node* page) {
    if (m_pPage) {
        // The old page may be the one whose callback is running: it lives to the end of the frame.
        engine::autorelease(m_pPage.get());
        m_pPage->removeFromParent();
    }
    // Null is allowed and leaves the body without a page.
    m_pPage = page;
    if (!page) return;
    page->setContentSize(getBodySize());
    place(page, Anchor::BottomLeft, {0, 0});
    addChild(page);
}

// Caret and label sit in one group, as wide as the two together, which serves as both looks of the
// button. The letters are 0.8 of the caret's height: a caret 50 high gives a size of 40.
engine::MenuItem* CharacterBuilder::_makeBackButton(std::string_view text,
                                                    void (CharacterBuilder::*handler)(engine::MenuItem*)) {
    engine::Sprite* caret = makeSprite("controls/caret-left.png");
    const engine::Size caretSize = caret->getContentSize();
    caret->setAnchorPoint({0, 0});
    caret->setPosition({0, 0});
    engine::Label* label = makeLabel(text, caretSize.height * 0.8f, {.font = fonts::kBold});
    label->setAnchorPoint(Anchor::Left);
    label->setPosition({caretSize.width, caretSize.height * 0.5f});
    engine::Node* look = makeGroup({caretSize.width + label->getContentSize().width, caretSize.height});
    look->setAnchorPoint(Anchor::Center);
    look->addChild(caret);
    look->addChild(label);
    SpriteButton* button = SpriteButton::create(look, look, true);
    button->setTarget(this, handler);
    return button;
}

// Pages

void CharacterBuilder::showPresets() {
    // When the panel takes over, the title and the left button stay as they were. No rig type or
    // character goes with it, as none has been chosen yet.
    if (data::AppFeatureFlags::appSupportsAssetDownloads() && showSkelAssetsDownloaderIfNecessary({}, nullptr, true))
        return;
    CharacterPresets* page = CharacterPresets::create(runtime::Sprite::getCharacters(), nullptr, true);
    setTitle(tr("TEXT_CHARBUILDER_TITLE"));
    // Only a builder that began on the presets leads back to the themes; one opened on the editor
    // gets no back button here.
    setLeftButton(m_bStartedOnPresets ? _makeBackButton(tr("TEXT_CHARBUILDER_BACK"), &CharacterBuilder::onThemesClicked)
                                      : nullptr);
    _replacePage(page);
    if (page) page->setPresetSelectedListener(this);
}

void CharacterBuilder::showEditor(const std::string& rigType, engine::Dictionary* character, bool presetsButton) {
    // Keeps the dictionary alive through the download check and until `partsOf` has copied its
    // contents.
    const engine::Ref<engine::Dictionary> held(character);
    if (data::AppFeatureFlags::appSupportsAssetDownloads() &&
        showSkelAssetsDownloaderIfNecessary(rigType, character, presetsButton))
        return;
    _showEditorNow(rigType, partsOf(character), presetsButton);
}

void CharacterBuilder::showEditor(const std::string& rigType, const CharacterParts& parts, bool presetsButton) {
    // The parts become a dictionary only for the panel's sake; the page itself is made from
    // `parts`.
    if (data::AppFeatureFlags::appSupportsAssetDownloads() &&
        showSkelAssetsDownloaderIfNecessary(rigType, toDictionary(parts), presetsButton))
        return;
    _showEditorNow(rigType, parts, presetsButton);
}

// Both `showEditor` overloads end here once the assets need no download.
void CharacterBuilder::_showEditorNow(const std::string& rigType, const CharacterParts& parts, bool presetsButton) {
    CharacterEditor* page = CharacterEditor::create(runtime::Sprite::getCharacters(), rigType, parts);
    setTitle(tr("TEXT_CHARBUILDER_TITLE_EDIT"));
    if (presetsButton)
        setLeftButton(_makeBackButton(tr("TEXT_CHARBUILDER_PRESETS"), &CharacterBuilder::onPresetsClicked));
    _replacePage(page);
    if (page) page->setCharacterSavedListener(this);
}

bool CharacterBuilder::showSkelAssetsDownloaderIfNecessary(const std::string& rigType, engine::Dictionary* character,
                                                           bool back) {
    // The panel comes up in two cases: nothing has been downloaded yet, or what was downloaded
    // requires an update. `downloaded` tells the panel which of the two it is.
    const bool downloaded = data::SkelAssetsDownloadManager::hasDownloadedSkelAssets();
    if (downloaded && !data::SkelAssetsDownloadManager::skelAssetsRequiresUpdate()) return false;
    // Held while the panel is made: the caller may have handed over its only reference.
    const engine::Ref<engine::Dictionary> pending(character);
    engine::Node* panel =
        MediaScreens::current().createSkelAssetsDownloader(this, downloaded, getBodySize(), rigType, character, back);
    // Without a panel the answer is false, and the caller goes on to the page it wanted.
    if (!panel) return false;
    _replacePage(panel);
    return true;
}

// Leads to the media chooser even when the panel stood in for the editor.
void CharacterBuilder::goBackFromDownloader() {
    onThemesClicked(nullptr);
}

// Choices

void CharacterBuilder::onPresetSelected(const std::string& rigType, const CharacterParts& character) {
    // The arguments may belong to the presets page, which `showEditor` is about to replace, so
    // copies are passed on.
    const std::string type = rigType;
    const CharacterParts parts = character;
    showEditor(type, parts, true);
}

void CharacterBuilder::onCharacterSaved(engine::Dictionary* costume) {
    // Dismissing can end in `cleanup`, which empties the target and the selector, and can drop the
    // last reference to the builder. Everything needed afterwards is therefore held in locals
    // first.
    const engine::Ref<CharacterBuilder> self(this);
    const engine::Ref<engine::Dictionary> held(costume);
    const engine::Ref<engine::Object> target = m_pTarget;
    const Selector selector = m_selector;
    dismiss(nullptr);
    // Called after the dialog was dismissed. Both are required: a selector without a target is not
    // called.
    if (target && selector) selector(costume);
}

void CharacterBuilder::onPresetsClicked(engine::MenuItem* /*sender*/) {
    // Run as an action and not called directly, since `showPresets` replaces the left button whose
    // callback is running.
    runAction(engine::act::call(this, &CharacterBuilder::showPresets));
}

void CharacterBuilder::onThemesClicked(engine::MenuItem* /*sender*/) {
    const engine::Ref<CharacterBuilder> self(this);
    MediaChooser* chooser = MediaChooser::create(MediaTypes(MediaTypes::xAll), true);
    // The chooser takes over the target and the selector before `dismiss`, after which `cleanup`
    // may have emptied them.
    if (chooser) chooser->setTarget(m_pTarget, m_selector);
    dismiss(nullptr);
    engine::Scene* scene = engine::Director::sharedInstance()->getRunningScene();
    if (chooser && scene) scene->addChild(chooser, depth::kDialog);
}

void CharacterBuilder::dismiss(Node* sender) {
    Dialog::dismiss(sender);
}

void CharacterBuilder::cleanup() {
    Dialog::cleanup();
    // The members are emptied first and the old values die with the locals at the end. Whatever
    // runs when the target or the captures are released finds the builder already without them.
    const engine::Ref<engine::Object> target = std::exchange(m_pTarget, nullptr);
    const Selector selector = std::exchange(m_selector, nullptr);
}

}
