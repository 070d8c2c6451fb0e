// Settings: the parental gate in front of them, both settings screens, the hidden developer settings, and the bulk
// download that the course settings lead to.

#include "appui/courses/BulkDownloader.h"
#include "appui/settings/I18NSettings.h"
#include "appui/settings/QVSettings.h"
#include "appui/settings/SecretSettings.h"
#include "appui/settings/gate/ParentalGateV1.h"
#include "appui/settings/panels/BulkDownloadChoices.h"
#include "appui/shell/UIController.h"
#include "appui/shell/VexlorScene.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionCrossFade.h"
#include "platform/CppUtil.h"
#include "runtime/scheduler/Runtime.h"

using data::CppUtil;
using engine::Director;
using engine::Ref;

namespace appui {

namespace {

/// Where a gate goes: the running scene, or during a transition the screen that asked for it.
engine::Node* gateHost(engine::Node* asker) {
    engine::Scene* running = Director::sharedInstance()->getRunningScene();
    if (!dynamic_cast<engine::TransitionCrossFade*>(running)) return running;
    auto* screen = dynamic_cast<VexlorLayer*>(asker);
    return screen ? screen->getParent() : nullptr;
}

bool showGate(engine::Node* host, engine::Callback<> approved) {
    ParentalGateV1* gate = host ? ParentalGateV1::create() : nullptr;
    if (!gate) return false;
    gate->setTarget(std::move(approved));
    host->addChild(gate, depth::kDialog);
    gate->showFromCenter(false);
    return true;
}

}

bool UIController::goSettings() {
    engine::Scene* running = Director::sharedInstance()->getRunningScene();
    if (!running || running->getChildByTag(tags::kStandardDialog)) return false;
    // A gate on a fade would go with it.
    if (auto* fade = dynamic_cast<engine::TransitionCrossFade*>(running)) running = fade->getIncomingScene();
    if (!running || running->getChildByTag(tags::kStandardDialog)) return false;
    CppUtil::setShouldLockOrientation(false);
    return showGate(running, [this] { dispatchSettings(); });
}

bool UIController::getParentalApproval(engine::Node* asker, engine::Callback<> approved) {
    return showGate(gateHost(asker), std::move(approved));
}

bool UIController::dispatchSettings(Visit visit) {
    return VexlorI18N::isEnglish() ? goQVSettings(visit) : goI18NSettings(visit);
}

bool UIController::goQVSettings(Visit visit) {
    runtime::Runtime::sharedInstance()->stopScripts(nullptr, nullptr);
    return _show(VexlorScene<QVSettings>::create(), {.push = SceneId::Settings,
                                                     .back = visit.back,
                                                     .save = true,
                                                     .once = true,
                                                     .replaces = {SceneId::I18NSettings},
                                                     .fade = true});
}

bool UIController::goI18NSettings(Visit visit) {
    runtime::Runtime::sharedInstance()->stopScripts(nullptr, nullptr);
    return _show(VexlorScene<I18NSettings>::create(), {.push = SceneId::I18NSettings,
                                                       .back = visit.back,
                                                       .save = true,
                                                       .once = true,
                                                       .replaces = {SceneId::Settings},
                                                       .fade = true});
}

bool UIController::goSecretSettings() {
    return _show(VexlorScene<SecretSettings>::create(), {.save = true});
}

bool UIController::goBulkDownloader() {
    Ref<BulkDownloadChoices> choices = BulkDownloadChoices::create();
    const auto chosen = [choices] { return choices->getChoices(); };
    return _show(VexlorScene<BulkDownloader>::create(choices.get(), chosen),
                 {.push = SceneId::BulkDownloader, .save = true, .once = true, .fade = true});
}

bool UIController::hasBulkDownloader() const {
    return true;
}

}
