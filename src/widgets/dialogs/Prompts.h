#pragma once

// Messages and questions in one call. A screen uses its own `_okPrompt` and `_yesNoPrompt`, which add the keys.
//
//     showOkPrompt(tr("TEXT_NO_INTERNET"));
//     showYesNoPrompt(question, {.yes = tr("TEXT_DELETE"), .accepted = weakCall(this, &Gallery::_delete)});

#include <string>
#include <string_view>

#include "engine/core/Callback.h"
#include "widgets/layout/Style.h"

namespace engine {
class Node;
}

namespace appui {

class InfoDialog;

/// Exactly one of the callbacks is called, once the prompt has slid away, or with `answerAtOnce` as it starts to.
struct PromptOptions {
    std::string yes = {};  ///< "OK" or "Yes" unless given
    std::string no = {};
    engine::Callback<> accepted = {};
    engine::Callback<> cancelled = {};
    engine::Callback<> dismissed = {};  ///< by the close button or the Back key
    int touchPriority = priority::kPrompt;
    engine::Node* parent = nullptr;  ///< the running scene unless given
    /// For a question whose answer the screen beneath reads: a quick tap there after the answer finds it given.
    bool answerAtOnce = false;
};

/// The prompt is added at `depth::kDialog`.
InfoDialog* showOkPrompt(std::string_view text, const PromptOptions& options = {});
InfoDialog* showYesNoPrompt(std::string_view text, const PromptOptions& options);

}
