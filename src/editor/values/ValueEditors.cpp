/*
 * Picks the editor for a tapped socket by comparing its type text, and opens it.
 * presentValueEditor closes the open inline editor, then tries in turn the drop-down overrides,
 * the variable-argument type, the chain of types in openForType, and last the plain choice list.
 * The names on offer are scanned from the project at each opening. Inline editors join the canvas,
 * while dialogs go through presentEditorDialog. Editors are handed the socket itself, except the
 * keypad, which reports through a callback that holds it weakly; a boolean is flipped on the spot
 * and opens nothing.
 */
#include "editor/values/ValueEditors.h"

#include <algorithm>

#include "data/i18n/VexlorI18N.h"
#include "editor/EditorHost.h"
#include "editor/blocks/RenderLabelInput.h"
#include "editor/blocks/Web2MobileMapper.h"
#include "editor/values/ValueCommit.h"
#include "editor/values/ValueScans.h"
#include "editor/values/inline/InputDropDown.h"
#include "editor/values/inline/InputString.h"
#include "editor/values/lists/ComboDropdown.h"
#include "editor/values/lists/MediaChooserSpec.h"
#include "editor/values/lists/TableDropdown.h"
#include "editor/values/music/MusicNoteChooser.h"
#include "editor/values/names/FunctionEditor.h"
#include "editor/values/names/ScriptVarEditor.h"
#include "editor/values/numbers/AngleChooser.h"
#include "editor/values/numbers/NumericKeyboard.h"
#include "editor/values/pickers/AssetPicker.h"
#include "editor/values/pickers/ColorPicker.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"

namespace editor {

using runtime::BlockValue;
using runtime::Sprite;

namespace {

/// More choices than this go to a dialog rather than the inline list.
constexpr size_t kMaxInlineChoices = 6;

// Ties a socket type to the asset group that its picker shows, the folder handed to that picker
// and the key of its title.
struct AssetSocket {
    std::string_view type;
    AssetType assets;
    std::string_view folder;
    std::string_view titleKey;
};

// openForType searches these rows by the exact type text. A new row takes effect only if no
// earlier branch there claims its type.
constexpr AssetSocket kAssetSockets[] = {
    {"block", AssetType::McBlocks, "mc/blocks/", "TEXT_MC_ASSET_BLOCK_TITLE"},
    {"inventory", AssetType::McItems, "mc/items/", "TEXT_MC_ASSET_ITEM_TITLE"},
    {"entityType", AssetType::McEntities, "mc/entities/", "TEXT_MC_ASSET_ENTITY_TITLE"},
    {"bitImages", AssetType::BitImages, "vexlorvm/imgs/", "TEXT_ASSET_BITIMAGES_TITLE"},
};

/// The places that a "where" socket offers besides the actors, with the keys of their names.
constexpr std::pair<std::string_view, std::string_view> kPlaces[] = {
    {"edge", "TEXT_CODE_EDGE"},
    {"left edge", "TEXT_CODE_LEFT_EDGE"},
    {"right edge", "TEXT_CODE_RIGHT_EDGE"},
    {"top edge", "TEXT_CODE_TOP_EDGE"},
    {"bottom edge", "TEXT_CODE_BOTTOM_EDGE"},
};

Sprite* editedActor() {
    return EditorHost::current().getEditingSprite();
}

// Value and label are both the actor's name here. Callers append the special choices, such as
// self, after these.
DropDownItems actorItems() {
    DropDownItems items;
    for (std::string& name : scanActors()) items.push_back(DropDownItem::create(std::move(name)));
    return items;
}

// Only the label is translated. The value is what the socket stores, so it does not depend on the
// language in which the list was shown.
DropDownItem item(std::string_view value, std::string_view key) {
    return {std::string(value), VexlorI18N::get(key)};
}

// Drops the labels, for dialogs that take bare texts. A missing list gives the same empty result
// as an empty one.
std::vector<std::string> valuesOf(const std::optional<DropDownItems>& items) {
    std::vector<std::string> values;
    if (items) std::ranges::transform(*items, std::back_inserter(values), &DropDownItem::value);
    return values;
}

/// The text of the owner's socket, which names an actor; a missing socket and a reporter are the empty text.
std::string ownerSocketText(const RenderLabelInput& socket, int index) {
    const RenderLabel* owner = socket.getOwner();
    const RenderLabelInput* other = owner ? owner->getSocketAt(index) : nullptr;
    // A socket with a label holds a reporter, whose result is not known while editing, so it
    // cannot name an actor here.
    return other && !other->getLabel() ? other->getValue().getString() : std::string();
}

// The editor joins the canvas before present() makes it the current one. Without a canvas it still
// becomes current, but gets no parent here.
void openInline(InputBase* editor, engine::Node* canvas) {
    if (!editor) return;
    if (canvas) canvas->addChild(editor, depth::kDropdown);
    editor->present();
}

void openTextField(RenderLabelInput& socket, engine::Node* canvas) {
    openInline(InputString::create(&socket), canvas);
}

void openTable(std::string_view titleKey, RenderLabelInput& socket, const DropDownItems& items) {
    presentEditorDialog(TableDropdown::create(VexlorI18N::get(titleKey), &socket, items));
}

void openTable(std::string_view titleKey, RenderLabelInput& socket, const std::vector<std::string>& names) {
    presentEditorDialog(TableDropdown::create(VexlorI18N::get(titleKey), &socket, names));
}

void openCombo(std::string_view titleKey, RenderLabelInput& socket, const std::vector<std::string>& choices,
               MediaChooserSpec* spec = nullptr) {
    presentEditorDialog(ComboDropdown::create(VexlorI18N::get(titleKey), &socket, choices, true, spec));
}

// A missing list and an empty one differ: the first means free text, the second an inline list
// without choices. With the limit of 6, six items still open inline and seven go to the table
// dialog.
void applyChoiceList(RenderLabelInput& socket, engine::Node* canvas, const std::optional<DropDownItems>& items) {
    if (!items) return openTextField(socket, canvas);
    if (items->size() > kMaxInlineChoices) return openTable("TEXT_SELECT_TITLE", socket, *items);
    openInline(InputDropDown::create(&socket, *items), canvas);
}

// Nil counts as false, so the taps on an empty socket give true, then false, then true. The truth
// value changes each time, so this needs none of commitValue's check for an equal value and
// records an undo step on every tap.
void flip(RenderLabelInput& socket) {
    const bool isTrue = !socket.getValue().isNil() && socket.getValue().getBoolean();
    socket.setValue(BlockValue(!isTrue));
    EditorHost::current().saveUndo();
    socket.render();
}

// The socket may be gone by the time the keypad reports; then the typed text is dropped. Otherwise
// it is stored as text, and commitValue skips it when the socket already reads the same.
void takeTypedNumber(const engine::WeakRef<RenderLabelInput>& weak, const std::string& text) {
    if (const engine::Ref<RenderLabelInput> socket = weak.lock()) commitValue(socket, BlockValue(text));
}

// The keypad starts from the socket's present text, or from an empty one for nil. The callback
// captures a weak reference, so an open keypad does not keep a removed socket alive.
void openKeypad(RenderLabelInput& socket) {
    const std::string text = socket.getValue().isNil() ? std::string() : socket.getValue().getString();
    presentEditorDialog(NumericKeyboard::create(
        text, nullptr,
        [weak = engine::WeakRef<RenderLabelInput>(&socket)](engine::Node*, const std::string& typed) {
            takeTypedNumber(weak, typed);
        },
        false));
}

/// The parts and skins of a character need an actor on the stage that is one.
const Sprite* characterActor() {
    const Sprite* actor = editedActor();
    return actor && actor->getSpriteObj() && actor->getSkeletonParts() ? actor : nullptr;
}

// Answers true once the type is dealt with, even if only by a text field, and false when no branch
// knows it. The branches are tried from the top, so the first match wins. The edited actor may be
// null or the stage; the scans that receive it cope with both.
bool openForType(RenderLabelInput& socket, engine::Node* canvas, const std::string& type) {
    Sprite* actor = editedActor();
    if (type == "bit" || type == "boolean") {
        flip(socket);
    } else if (type == "number" || (type == "musicNote" && !VexlorI18N::isEnglish())) {
        // In languages other than English a musicNote ends here too, because the condition above
        // catches it before the note chooser's branch.
        openKeypad(socket);
    } else if (type == "musicNote") {
        // A nil socket opens the chooser at note 0.
        presentEditorDialog(
            MusicNoteChooser::create(socket.getValue().isNil() ? 0 : socket.getValue().getInteger(), &socket, false));
    } else if (type == "angle" || type == "mathangle") {
        presentEditorDialog(AngleChooser::create(&socket, type == "angle"));
    } else if (type == "color") {
        presentEditorDialog(ColorPicker::create(&socket));
    } else if (const auto* asset = std::ranges::find(kAssetSockets, type, &AssetSocket::type);
               asset != std::end(kAssetSockets)) {
        AssetPicker* picker = AssetPicker::create(&socket, getAssets(static_cast<int>(asset->assets)), asset->folder);
        // The title needs a picker, so a failed create is guarded here; presentEditorDialog does
        // its own check for null.
        if (picker) picker->setTitle(VexlorI18N::get(asset->titleKey));
        presentEditorDialog(picker);
    } else if (type == "actor" || type == "actor_self") {
        DropDownItems items = actorItems();
        items.push_back(item("self", "TEXT_CODE_SELF"));
        // An actor_self socket stops at self; only the actor type is also offered any.
        if (type == "actor") items.push_back(item("any", "TEXT_CODE_ANY"));
        openTable("TEXT_ACTOR_TITLE", socket, items);
    } else if (type == "where" || type == "whereall") {
        DropDownItems items = actorItems();
        items.push_back(item("self", "TEXT_CODE_SELF"));
        // The socket receives the fixed text, while the list shows the mapper's wording for it.
        items.push_back({"mouse-pointer", Web2MobileMapper::web2Mobile("mouse-pointer")});
        for (const auto& [value, key] : kPlaces) items.push_back(item(value, key));
        items.push_back(item("any", "TEXT_CODE_ANY"));
        openTable("TEXT_ACTOR_TITLE", socket, items);
    } else if (type == "actortiles" || type == "tiles") {
        DropDownItems items;
        if (type == "actortiles") {
            items = actorItems();
            items.push_back(item("self", "TEXT_CODE_SELF"));
            items.push_back(item("any", "TEXT_CODE_ANY"));
        }
        // Tile sets go in by their bare names for both types. Only the label differs: a set called
        // grass is stored as "grass" and shows as "grass tiles" under actortiles, which sets it
        // apart from the actors in the same list.
        NameList tiles;
        scanTiles(tiles);
        for (const std::string& tile : tiles)
            items.push_back(type == "tiles" ? DropDownItem::create(tile) : DropDownItem{tile, tile + " tiles"});
        openTable("TEXT_ACTOR_OR_TILES_TITLE", socket, items);
    } else if (type == "level") {
        NameList levels;
        scanLevels(levels);
        openTable("TEXT_LEVEL_TITLE", socket, levels);
    } else if (type == "variables") {
        openTable("TEXT_VARIABLE_TITLE", socket, scanVariables(actor));
    } else if (type == "lists") {
        openTable("TEXT_LIST_TITLE", socket, scanLists(actor));
    } else if (type == "properties" || type == "method") {
        const bool isMethod = type == "method";
        // The actor whose members are wanted is named in a neighbouring socket of the same block:
        // socket 0 for a method, socket 1 for a property.
        const std::string named = ownerSocketText(socket, isMethod ? 0 : 1);
        // A null owner has two meanings until the next line: self, which needs no lookup, or a
        // name that no sprite bears. The second goes to the text field, so from there on null
        // means self.
        const Sprite* owner = named == "self" ? nullptr : runtime::Runtime::sharedInstance()->getSpriteByName(named);
        // The comma runs the void call and then answers true. Answering false would make
        // presentValueEditor open a second editor on top.
        if (named != "self" && !owner) return openTextField(socket, canvas), true;
        if (!isMethod) return openCombo("TEXT_VARIABLE_TITLE", socket, scanVariables(owner ? owner : actor)), true;
        // Under self the edited actor is used. The check for null matters, because scanMethods
        // takes null as a request for the first actor's functions.
        if (!owner) return openTable("TEXT_METHOD_TITLE", socket, actor ? scanMethods(actor) : NameList()), true;
        openCombo("TEXT_METHOD_TITLE", socket, scanMethods(owner));
    } else if (type == "events") {
        openCombo("TEXT_EVENT_TITLE", socket, scanEvents());
    } else if (type == "animations") {
        openCombo("TEXT_ANIMATION_TITLE", socket, scanAnimations(actor));
    } else if (type == "sounds") {
        openCombo("TEXT_SOUND_TITLE", socket, scanSounds(actor), SoundChooserSpec::create(&socket));
    } else if (type == "costumes") {
        NameList costumes = scanCostumes(actor);
        // These two are no costumes of the actor, so they are added to the list by hand, after the
        // scanned names.
        costumes.emplace_back("live video");
        costumes.emplace_back("video frame");
        openCombo("TEXT_COSTUME_TITLE", socket, costumes, CostumeChooserSpec::create(&socket));
    } else if (type == "scenes") {
        // Scenes are the costumes of the stage. Without a stage the scan is empty and the dialog
        // still opens.
        openCombo("TEXT_SCENE_TITLE", socket, scanCostumes(runtime::Runtime::sharedInstance()->getBackground()),
                  SceneChooserSpec::create(&socket));
    } else if (type == "fontsize") {
        // The combo dialog takes texts only, so the labels of the list are left behind.
        openCombo("TEXT_IDE_SELECT_FONT_SIZE", socket, valuesOf(InputDropDown::getType("fontsize")));
    } else if (type == "lastall" || type == "lastany") {
        openCombo("TEXT_IDE_ENTER_INDEX", socket, valuesOf(InputDropDown::getType(type)));
    } else if (type == "charparts" || type == "charskins") {
        const Sprite* character = characterActor();
        // Without a character there are no parts to list, so the name is typed instead.
        if (!character) return openTextField(socket, canvas), true;
        if (type == "charparts") return openTable("TEXT_PART_TITLE", socket, scanCharacterParts(*character)), true;
        // Skins belong to one part, whose name is read from socket 0 of the same block.
        openTable("TEXT_SKIN_TITLE", socket, scanCharacterSkins(*character, ownerSocketText(socket, 0)));
    } else {
        // Tells the caller that nothing was opened, so that it can fall back to the choice list
        // for this type.
        return false;
    }
    return true;
}

}

// Counts the input sockets ahead of this one in its label; pieces of other kinds do not count. The
// type applies from the last declared argument on: with numArgs() of 3, sockets 0 and 1 give the
// empty text, while socket 2 and those added after it give the label's type.
std::string _getTypeIfVarArgAndIfVarArgAddButtonHasType(const RenderLabelInput& socket) {
    const RenderLabel* owner = socket.getOwner();
    if (!owner || !owner->getBlock() || owner->getType() != RenderType::Label) return {};
    const runtime::StepInfo& step = owner->getBlock()->getStepInfo();
    if (!step.hasVarArgs()) return {};

    int index = 0;
    bool found = false;
    for (const auto& piece : owner->getComponents()) {
        if (piece.get() == &socket) {
            found = true;
            break;
        }
        if (piece->getType() == RenderType::Input) ++index;
    }
    // A socket that is not among the owner's pieces also gives the empty text, since its index
    // would mean nothing.
    if (!found || index < step.numArgs() - 1) return {};
    return owner->getVarArgType();
}

void presentValueEditor(RenderLabelInput& socket, engine::Node* canvas) {
    // Dismissing the old editor releases its hold on its socket, which may be this very one, so a
    // reference is kept until the end.
    const engine::Ref held = &socket;
    InputBase::dismissCurrentEditor();
    EditorHost::current().setDirty();

    const std::string& type = socket.getInputType();
    // Overrides come before the built-in editors and can replace any of them. A type without an
    // entry falls through to the usual order.
    if (InputDropDown::hasOverrides()) {
        if (auto items = InputDropDown::getType(type)) return applyChoiceList(socket, canvas, items);
    }
    if (_getTypeIfVarArgAndIfVarArgAddButtonHasType(socket) == "actor_selfall") {
        DropDownItems items = actorItems();
        // With the stage selected there is no self among the actors to choose.
        if (!EditorHost::current().isBackgroundSelected()) items.push_back(item("self", "TEXT_CODE_SELF"));
        items.push_back(item("all", "TEXT_CODE_ALL"));
        return openTable("TEXT_ACTOR_TITLE", socket, items);
    }
    // When this lookup finds no list for the type either, applyChoiceList opens the text field, so
    // an unknown type can still be edited.
    if (!openForType(socket, canvas, type)) applyChoiceList(socket, canvas, InputDropDown::getType(type));
}

// The receiver is set before the dialog is shown, so no result can arrive without one. If create
// fails, nothing opens and the receiver is never called.
void presentFunctionEditor(const FunctionDef& function, Receiver<FunctionDef> receiver) {
    if (FunctionEditor* editor = FunctionEditor::create(function.name, function.parameters, false)) {
        editor->setTarget(std::move(receiver));
        presentEditorDialog(editor);
    }
}

// Follows the same order as presentFunctionEditor, with the names alone as the starting content.
void presentScriptVarEditor(const ScriptVarDef& variables, Receiver<ScriptVarDef> receiver) {
    if (ScriptVarEditor* editor = ScriptVarEditor::create(variables.names)) {
        editor->setTarget(std::move(receiver));
        presentEditorDialog(editor);
    }
}

}
