// Sharing, photos and the clipboard, which only a host that stands in for another platform offers.

#include "engine/input/TextInput.h"
#include "platform/CppUtil.h"
#include "platform/Settings.h"
#include "platform/VexlorJavaBridge.h"

namespace data {

namespace {

// Bare pointers that are not owned: a listener has to be cleared through its setter before it is
// destroyed, or a later report would call into a dead object.
struct Listeners {
    SaveToPhotosListener* photos = nullptr;
    SaveToPhotosListener* skins = nullptr;
    MCAddonShareListener* addons = nullptr;
    MCWorldShareListener* worlds = nullptr;
};

Listeners& listeners() {
    static Listeners all;
    return all;
}

// Asked anew on each call, so a change of the settings takes effect at once.
bool offered() {
    return platform::Settings::current().allFeatures;
}

}

void CppUtil::addToClipboard(std::string_view text) {
    if (!offered()) return;
    // The clipboard goes through the text input, not the platform bridge; while there is no input,
    // the text is dropped.
    if (engine::TextInput* input = engine::TextInput::sharedInstance()) input->setClipboardText(text);
}

void CppUtil::saveImageToPhotos(std::string_view path) {
    if (offered()) cppVexlorHelper.callStaticStringReturnVMethod("saveImageToPhotos", path);
}

void CppUtil::saveGifToPhotos(std::string_view path) {
    if (offered()) cppVexlorHelper.callStaticStringReturnVMethod("saveImageToPhotos", path);
}

// Listeners are kept whatever the host offers, so that clearing one always takes: only reports depend on the host.
void CppUtil::setSaveToPhotosListener(SaveToPhotosListener* listener) {
    listeners().photos = listener;
}

void CppUtil::setMCAddonShareListener(MCAddonShareListener* listener) {
    listeners().addons = listener;
}

void CppUtil::setMCWorldShareListener(MCWorldShareListener* listener) {
    listeners().worlds = listener;
}

void CppUtil::setMCSkinSaveListener(SaveToPhotosListener* listener) {
    listeners().skins = listener;
}

bool CppUtil::shareMCAddon(std::string_view path, const engine::Rect& /*source*/, const engine::Rect& /*view*/) {
    // The platform is not called at all unless the host offers sharing, and a missing answer
    // counts as false. The two rectangles are not passed on.
    return offered() && cppVexlorHelper.call<bool>("shareMCAddon", std::string(path)).value_or(false);
}

bool CppUtil::shareMCWorld(std::string_view path, const engine::Rect& /*source*/, const engine::Rect& /*view*/) {
    return offered() && cppVexlorHelper.call<bool>("shareMCWorld", std::string(path)).value_or(false);
}

void CppUtil::onMCAddonShareComplete(const std::string& target, bool ok) {
    // With no listener registered, the report is dropped.
    if (MCAddonShareListener* listener = listeners().addons) listener->onMCAddonShareComplete(target, ok);
}

void CppUtil::onMCWorldShareComplete(const std::string& target, bool ok) {
    if (MCWorldShareListener* listener = listeners().worlds) listener->onMCWorldShareComplete(target, ok);
}

// One report serves both kinds of save, as it does not say whether a photo or a skin was stored;
// both listeners hear it.
void CppUtil::onSaveToPhotosComplete(bool ok) {
    // A copy, so a listener that registers or clears one during its call does not change who hears
    // this report.
    const Listeners told = listeners();
    if (told.photos) told.photos->onSaveToPhotosComplete(ok);
    // An object registered in both places is told once, not twice.
    if (told.skins && told.skins != told.photos) told.skins->onSaveToPhotosComplete(ok);
}

}
