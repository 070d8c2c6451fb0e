/*
 * Lists an actor's sounds as rows and turns taps and edits on them into changes of the actor.
 * refresh throws the rows away, builds them again from the actor's sounds and ends in layout,
 * which sizes the view and shifts the rows into it. Adding and deleting change the actor first,
 * then refresh, then record the undo step; a rename keeps the rows. The buttons find their sound
 * through their user data, the name boxes through the index in their tag.
 */
#include "editor/properties/SoundsPanel.h"

#include <algorithm>

#include "data/AppFeatureFlags.h"
#include "data/i18n/VexlorI18N.h"
#include "editor/EditorHost.h"
#include "editor/MediaChoice.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ScrollView.h"
#include "runtime/model/Sound.h"
#include "runtime/model/Sprite.h"
#include "widgets/buttons/ImageButton.h"
#include "widgets/buttons/SpriteButton.h"

using namespace engine;

namespace editor {

using namespace rows;

bool SoundsPanel::init(runtime::Sprite* actor, Size size) {
    m_pActor = actor;
    if (!PropertiesPanel::init(size)) return false;
    setContentSize(size);
    if (!data::AppFeatureFlags::appSupportsResponsiveLayout()) {
        m_pTitle = makePanelLabel(this, VexlorI18N::get("TEXT_PROP_SOUNDS"));
    }

    m_pAddButton =
        makeAddButton(VexlorI18N::get("TEXT_PROP_ADDSOUND"), weakCall(this, &SoundsPanel::_addSoundSelected));
    addMenu(this, {m_pAddButton}, kTouchPriority)->setPosition({});

    m_pScroll = ScrollView::create(size);
    m_pScroll->setDirection(ScrollDirection::Vertical);
    m_pScroll->setTouchPriority(kTouchPriority);
    m_pScroll->setAnchorPoint({});
    m_pScroll->setPosition({});
    addChild(m_pScroll);
    // Comes last because refresh fills the scroll view and, through layout, places the button and
    // the title.
    refresh();
    return true;
}

Menu* SoundsPanel::getRowMenu() const {
    return dynamic_cast<Menu*>(m_pScroll->getContainer()->getChildByTag(kRowMenuTag));
}

EditBox* SoundsPanel::getNameBox(int index) const {
    for (Node* child : m_pScroll->getContainer()->getChildren()) {
        // Name tags start at 0, so the cast is what keeps out another kind of child that bears the
        // same number.
        if (auto* box = dynamic_cast<EditBox*>(child); box && box->getTag() == kNameTag + index) return box;
    }
    return nullptr;
}

void SoundsPanel::refresh() {
    if (!m_pActor) return;
    const auto& sounds = m_pActor->getSounds();
    // A provisional height that gives the rows room from the top down; fitRows settles it later.
    // Ten sounds ask for 650 points, and the first row's middle is then 45 - 27.5 = 17.5 points
    // below the top.
    const float height = std::max(m_pScroll->getViewSize().height, dp(kRowPitch) * static_cast<float>(sounds.size()));
    m_pScroll->setContentSize({m_pScroll->getViewSize().width, height});
    Node* rows = m_pScroll->getContainer();
    rows->removeAllChildrenWithCleanup(true);
    float base = height - dp(kFirstRowDrop);
    Menu::Items buttons;
    for (size_t i = 0; i < sounds.size(); ++i, base -= dp(kRowPitch)) {
        runtime::Sound* sound = sounds[i].get();
        const int index = static_cast<int>(i);
        const float line = base + dp(kRowLine);

        // Both states look the same: a tap plays, the next one stops.
        MenuItemToggle* speaker = MenuItemToggle::create(
            {ImageButton::create("ide/prop-sound.png"), ImageButton::create("ide/prop-sound.png")},
            weakCall(this, &SoundsPanel::_soundSelected));
        speaker->setTag(kSpeakerTag + index);
        speaker->setUserData(sound);
        place(speaker, Anchor::Center, {widthOf(speaker) / 2, line});
        buttons.push_back(speaker);

        EditBox* name = makeNameBox(dpSize(kNameWidth, kNameHeight), sound->getName(), this);
        name->setTag(kNameTag + index);
        name->setPosition({widthOf(speaker) + dp(kGap), line});
        rows->addChild(name);

        MenuItem* remove =
            ImageButton::create("ide/prop-remove.png", weakCall(this, &SoundsPanel::_deleteSoundSelected));
        remove->setTag(kRemoveTag + index);
        remove->setUserData(sound);
        place(remove, Anchor::Left, {name->getPositionX() + widthOf(name) + dp(kGap), line});
        buttons.push_back(remove);
    }
    Menu* menu = addMenu(rows, buttons, kTouchPriority);
    menu->setPosition({});
    menu->setTag(kRowMenuTag);
    // The rows have to exist by now, as layout measures them to fit the content.
    layout();
}

void SoundsPanel::layout() {
    const Size size = getContentSize();
    float offset = 0;
    if (data::AppFeatureFlags::appSupportsResponsiveLayout()) {
        const float removeWidth = widthOf(makeSprite("ide/prop-remove.png"));
        // Centres a row of 335 points (55 + 240 + 4 * 10) plus three remove buttons. With dp(1) at
        // 1, a panel 800 wide and buttons 50 wide, the offset is (800 - 485) / 2 = 157.5.
        offset = (size.width - (dp(kThumbnail + kNameWidth + 4 * kGap) + 3 * removeWidth)) / 2;
    }
    float y = size.height - dp(kMargin);
    if (m_pTitle) {
        const float line = std::max(heightOf(m_pTitle), heightOf(m_pAddButton));
        m_pTitle->setPosition({dp(kMargin) + offset, y - line / 2});
        y -= line + dp(kMargin);
    }
    place(m_pAddButton, Anchor::TopLeft, {dp(kMargin) + offset, y});
    // What is left under the button, less one margin between button and list and one below the
    // list.
    m_pScroll->setViewSize({size.width - 2 * dp(kMargin), y - heightOf(m_pAddButton) - 2 * dp(kMargin)});
    m_pScroll->setPosition({dp(kMargin), dp(kMargin)});
    if (!m_pActor) return;
    // The view already starts one margin in, so the bare offset lines the rows up with the title
    // and the button.
    fitRows(m_pScroll, size.width - 2 * dp(kMargin), offset, kRowMenuTag);
}

void SoundsPanel::_changed() {
    EditorHost& host = EditorHost::current();
    host.setDirty();
    host.saveUndo();
}

void SoundsPanel::_addSoundSelected(MenuItem* /*sender*/) {
    if (!m_pActor) return;
    // The callback owns a Ref to the panel, so the panel outlives the choice even if nothing else
    // holds it by then.
    chooseMedia({.kinds = MediaTypes(MediaTypes::xSound),
                 .reopenLastTheme = true,
                 .picked = [panel = Ref<SoundsPanel>(this)](const ChosenMedia& sound) { panel->_addSound(sound); }});
}

void SoundsPanel::_addSound(const ChosenMedia& chosen) {
    if (!m_pActor) return;
    m_pActor->addSound(makeRef<runtime::Sound>(chosen.name.value_or(""), chosen.file.value_or("")));
    refresh();
    _changed();
}

void SoundsPanel::_soundSelected(MenuItem* sender) {
    auto* toggle = dynamic_cast<MenuItemToggle*>(sender);
    auto* sound = toggle ? dynamic_cast<runtime::Sound*>(toggle->getUserData()) : nullptr;
    if (!sound) return;
    // Stopping comes first in both states, so a sound that still plays is cut off before it starts
    // again.
    sound->stopSound();
    if (toggle->getSelectedIndex() == 1) sound->playSound(false);
}

void SoundsPanel::_deleteSoundSelected(MenuItem* sender) {
    auto* sound = dynamic_cast<runtime::Sound*>(sender->getUserData());
    if (!m_pActor || !sound) return;
    // Keeps the sound alive while the actor drops it, as its name is still in use for the call.
    const Ref<runtime::Sound> held = sound;
    sound->stopSound();
    m_pActor->deleteSoundByName(sound->getName());
    // This removes the row that the sender belongs to, so the sender must not be used from here
    // on.
    refresh();
    _changed();
}

void SoundsPanel::editBoxEditingDidEnd(EditBox* box) {
    const int index = box->getTag() - kNameTag;
    runtime::Sound* sound = m_pActor ? m_pActor->getSound(index) : nullptr;
    // Leaving the box without a change makes no undo step.
    if (!sound || box->getText() == sound->getName()) return;
    if (m_pActor->renameSound(sound, box->getText())) {
        _changed();
    } else {
        // The rename was refused, so the box goes back to the name that the sound still has.
        box->setText(sound->getName());
    }
}

}
