/*
 * Opens ready-made prompts on top of `InfoDialog`. Both public functions let `addPrompt` create
 * the dialog, connect the callbacks and add it to a parent, and only then fill in the texts and
 * show it.
 */
#include "widgets/dialogs/Prompts.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "widgets/dialogs/InfoDialog.h"

namespace appui {

namespace {

InfoDialog* addPrompt(const PromptOptions& options) {
    // The dialog hands itself to its targets, while the options take callbacks without arguments.
    // The wrapper drops the argument and holds its own copy, since `options` may be gone by the
    // time of the answer.
    const auto asTarget = [](const engine::Callback<>& callback) {
        return [callback](InfoDialog*) { engine::notify(callback); };
    };

    InfoDialog* prompt = InfoDialog::createPrompt(options.touchPriority);
    prompt->setAcceptTarget(asTarget(options.accepted));
    prompt->setCancelTarget(asTarget(options.cancelled));
    prompt->setDismissTarget(asTarget(options.dismissed));
    prompt->setAnswersAtOnce(options.answerAtOnce);

    // With neither a parent nor a running scene, the prompt is returned without being added
    // anywhere.
    engine::Node* parent = options.parent ? options.parent : engine::Director::sharedInstance()->getRunningScene();
    if (parent) parent->addChild(prompt, depth::kDialog);
    return prompt;
}

std::string captionOr(const std::string& caption, std::string_view key) {
    return caption.empty() ? tr(key) : caption;
}

}

InfoDialog* showOkPrompt(std::string_view text, const PromptOptions& options) {
    InfoDialog* prompt = addPrompt(options);
    prompt->showPlain({}, text, captionOr(options.yes, "TEXT_OK"));
    return prompt;
}

InfoDialog* showYesNoPrompt(std::string_view text, const PromptOptions& options) {
    InfoDialog* prompt = addPrompt(options);
    prompt->showConfirm(text, captionOr(options.yes, "TEXT_CONFIRM_YES"), captionOr(options.no, "TEXT_CONFIRM_NO"));
    return prompt;
}

}
