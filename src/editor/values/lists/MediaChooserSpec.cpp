/*
 * Opens the media chooser and turns its answer into a sound, a costume or a background, whose name
 * then goes into the socket. launchChooser asks the subclass for the kinds to offer and later
 * hands the answer to its addSelectedEntity. The target, either the edited sprite or the stage, is
 * looked up when the answer arrives, so it may differ from the one at the time of opening.
 * _nameInSocket writes to the socket directly and not through commitValue.
 */
#include "editor/values/lists/MediaChooserSpec.h"

#include "data/i18n/VexlorI18N.h"
#include "editor/EditorHost.h"
#include "editor/blocks/RenderLabelInput.h"
#include "runtime/model/Costume.h"
#include "runtime/model/Sound.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"

namespace editor {

using runtime::Sprite;

namespace {

Sprite* editedActor() {
    return EditorHost::current().getEditingSprite();
}

// The stage is told apart by identity with the runtime's background; a null actor is not the
// stage.
bool isBackground(const Sprite* actor) {
    return actor && actor == runtime::Runtime::sharedInstance()->getBackground();
}

/// An entry that lacks its name or its file adds nothing.
void addCostume(Sprite& actor, const std::optional<std::string>& name, const std::optional<std::string>& file) {
    if (name && file) actor.addCostume(engine::makeRef<runtime::Costume>(*name, *file));
}

template <class Spec>
Spec* made(std::string_view key, RenderLabelInput* socket) {
    // An empty key gives an empty label without a lookup. The view needs to last only for this
    // call, since init copies the text.
    return engine::create<Spec>(key.empty() ? std::string_view() : std::string_view(VexlorI18N::get(key)), socket);
}

}

bool MediaChooserSpec::init(std::string_view label, RenderLabelInput* socket) {
    m_sLabel = label;
    m_pInput = socket;
    return true;
}

void MediaChooserSpec::launchChooser() {
    chooseMedia({.kinds = mediaTypesToChooseFrom(),
                 .picked = [spec = engine::Ref(this)](const ChosenMedia& media) { spec->addSelectedEntity(media); }});
}

void MediaChooserSpec::_nameInSocket(const std::string& name) {
    // Without a socket the media has still been added; only the naming is left out.
    if (!m_pInput) return;
    const engine::Ref socket = m_pInput;
    socket->setValue(runtime::BlockValue(name));
    socket->render();
}

SoundChooserSpec* SoundChooserSpec::create(RenderLabelInput* socket) {
    return made<SoundChooserSpec>("TEXT_PROP_ADDSOUND", socket);
}

void SoundChooserSpec::addSelectedEntity(const ChosenMedia& media) {
    Sprite* actor = editedActor();
    // Nothing is added unless there is a sprite to add to and the answer has both a name and a
    // file.
    if (!actor || !media.name || !media.file) return;
    const auto sound = engine::makeRef<runtime::Sound>(*media.name, *media.file);
    actor->addSound(sound);
    // Taken from the sound after it was added, so that the socket agrees with the sound if
    // addSound changes the name.
    _nameInSocket(sound->getName());
}

CostumeChooserSpec* CostumeChooserSpec::create(RenderLabelInput* socket) {
    const Sprite* actor = editedActor();
    return made<CostumeChooserSpec>(!actor                ? std::string_view()
                                    : isBackground(actor) ? "TEXT_PROP_ADDSCENE"
                                                          : "TEXT_PROP_ADDCOSTUME",
                                    socket);
}

MediaTypes CostumeChooserSpec::mediaTypesToChooseFrom() const {
    const Sprite* actor = editedActor();
    // Without an edited sprite there is no telling whether scenes or images fit, so the choice is
    // not narrowed.
    if (!actor) return MediaTypes::xAll;
    return isBackground(actor) ? MediaTypes::xScene : MediaTypes::xImage;
}

void CostumeChooserSpec::addSelectedEntity(const ChosenMedia& media) {
    Sprite* actor = editedActor();
    if (!actor) return;
    // A chosen actor brings a list of costumes, added in order. The socket can hold one name and
    // gets that of the sprite's last costume: with five costumes, the one at index 4.
    if (media.actorCostumes) {
        for (const ChosenMedia::Costume& costume : *media.actorCostumes) addCostume(*actor, costume.name, costume.file);
    } else {
        addCostume(*actor, media.name, media.file);
    }
    // An actor without costumes leaves the socket as it was.
    if (const int count = actor->getNumCostumes(); count > 0) _nameInSocket(actor->getCostume(count - 1)->getName());
}

SceneChooserSpec* SceneChooserSpec::create(RenderLabelInput* socket) {
    return made<SceneChooserSpec>("TEXT_PROP_ADDSCENE", socket);
}

void SceneChooserSpec::addSelectedEntity(const ChosenMedia& media) {
    // Goes to the stage whichever sprite is being edited.
    Sprite* stage = runtime::Runtime::sharedInstance()->getBackground();
    if (!stage) return;
    if (media.name) addCostume(*stage, media.name, media.file);
    if (const int count = stage->getNumCostumes(); count > 0) _nameInSocket(stage->getCostume(count - 1)->getName());
}

}
