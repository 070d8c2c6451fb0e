/*
 * Shows what actors say, in their own bubble or in the stage's message box, and also sets labels
 * and opens dialogs. The say blocks all lead to _doBlockLooksSay, which picks bubble or box by the
 * shape stored on the speaker. A timed say leaves its end time in the script's data on the first
 * call; later calls wait for it and then say the empty text. A styled say changes the actor's
 * bubble for one call of _doBlockLooksSay and then puts it back. blockLooksDialog keeps its
 * progress in the message box instead.
 */
#include "runtime/blocks/SpeechBlocks.h"

#include <algorithm>

#include "engine/core/WeakRef.h"
#include "engine/render/Label.h"
#include "runtime/blocks/StepSupport.h"
#include "runtime/scheduler/BlockUtils.h"
#include "runtime/stage/DrawContext.h"
#include "runtime/stage/ProjectDialogs.h"
#include "runtime/stage/SpriteObj.h"
#include "runtime/stage/Stage.h"
#include "runtime/stage/StageMessageBox.h"
#include "util/Time.h"
#include "util/text/Text.h"

namespace runtime {

namespace {

constexpr double kMillisecondsPerSecond = 1000;
constexpr int kMaxBubbleWidthPercent = 100;

/// The sockets of a styled say after its text, counted from its last.
constexpr int kStyleSockets = 7;

struct SpeechEnd {
    double time;
};

/// The style of a styled say, with its sockets read.
struct SpeechStyle {
    std::string shape;
    uint32_t textColor;
    uint32_t borderColor;
    uint32_t fillColor;
    std::string fontStyle;
    double fontSize;
    std::string fontName;
};

/// Null while no stage shows the project.
StageMessageBox* messageBox() {
    return theRuntime().hasStage() ? theRuntime().getStage()->getMessageBox() : nullptr;
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != text.npos;
}

// Replaces the alpha by 255, so a half transparent colour is solid in the message box.
engine::Color opaque(uint32_t packed) {
    return engine::Color::rgba(packed).withAlpha(255);
}

/// Reads the last seven sockets, from `first` on. Nothing when the font size is no number.
std::optional<SpeechStyle> readStyle(const Args& args, int first) {
    SpeechStyle style;
    style.shape = args.text(first);
    style.textColor = DrawContext::parseRGBA(args.text(first + 1));
    style.borderColor = DrawContext::parseRGBA(args.text(first + 2));
    style.fillColor = DrawContext::parseRGBA(args.text(first + 3));
    style.fontStyle = args.text(first + 4);
    const auto size = args.finite(first + 5);
    style.fontName = args.text(first + 6);
    if (!size) return std::nullopt;
    style.fontSize = std::clamp(*size, BlockUtils::kMinFontSize, BlockUtils::kMaxFontSize);
    return style;
}

/// Says `text` in `style`, which reaches the message box; the actor's own bubble keeps its style.
void sayStyled(Sprite& actor, std::string_view text, const SpeechStyle& style) {
    Bubble& bubble = actor.getBubble();
    // _doBlockLooksSay takes the style from a bubble, not from a parameter, so the bubble is
    // changed for that call and restored from this copy at the end. A return in between would
    // leave the actor with the borrowed style.
    const Bubble kept = bubble;
    bubble.shape = style.shape;
    bubble.textColor = style.textColor;
    bubble.borderColor = style.borderColor;
    bubble.fillColor = style.fillColor;
    bubble.fontStyle = style.fontStyle;
    bubble.fontSize = static_cast<float>(style.fontSize);
    bubble.fontName = style.fontName;

    _doBlockLooksSay(actor, text);
    // These colours must come after _doBlockLooksSay, which sets the box to white on black when it
    // shows a message.
    if (StageMessageBox* box = messageBox()) {
        box->setFontFillColor(opaque(bubble.textColor));
        box->setBorderColor(opaque(bubble.borderColor));
        box->setBackgroundColor(opaque(bubble.fillColor));
    }
    bubble = kept;
}

/// The later calls of a timed say.
Step waitToClear(Script& script, const SpeechEnd& end) {
    if (!(Utils::now() > end.time)) return Step::Wait;
    _doBlockLooksSay(actorOf(script), {});
    return Step::DoneAndYield;
}

// The end in milliseconds of Utils::now(): 2 seconds at a time scale of 0.5 end 1000 ms from now.
// The scale is read once, so a later change does not move the end.
double speechEnd(double seconds) {
    return Utils::now() + seconds * kMillisecondsPerSecond * theRuntime().getTimeScale();
}

Step sayFor(Script& script, const Args& args) {
    if (const SpeechEnd* end = script.getData<SpeechEnd>()) return waitToClear(script, *end);
    // The last socket holds the seconds and those before it the text: with three sockets, 0 and 1
    // are joined and 2 is the time. A time of 0 or less still shows the text until the next call.
    const int last = args.size() - 1;
    if (last < 0) return Step::DoneAndYield;
    const std::string text = args.joinedText(0, last);
    const auto seconds = args.finite(last);
    if (!seconds) return Step::DoneAndYield;
    script.setData(SpeechEnd{speechEnd(*seconds)});
    _doBlockLooksSay(actorOf(script), text);
    return Step::Wait;
}

Step say(Script& script, const Args& args) {
    _doBlockLooksSay(actorOf(script), args.joinedText(0, args.size()));
    return Step::Done;
}

/// Where the text says to align it, without the mark that says so.
std::pair<engine::TextAlignment, engine::Point> takeAlignment(std::string& text) {
    // The mark at the start is looked at first, and one mark at most is taken: "^a$" becomes "a$",
    // aligned left. A lone "$" is kept as text and centred.
    if (text.starts_with('^')) {
        text.erase(0, 1);
        return {engine::TextAlignment::Left, {0, 0.5f}};
    }
    if (text.size() >= 2 && text.ends_with('$')) {
        text.pop_back();
        return {engine::TextAlignment::Right, {1, 0.5f}};
    }
    return {engine::TextAlignment::Center, {0.5f, 0.5f}};
}

}

void _doBlockLooksSay(Sprite& actor, std::string_view text) {
    Sprite& speaker = actor.getSpriteObj() ? actor : background();
    const Bubble bubble = speaker.getBubble();
    speaker.setText(text);

    StageMessageBox* box = messageBox();
    if (!box) return;
    // This hides the box whoever filled it, so an ordinary bubble of one actor also takes away the
    // message of another.
    if (text.empty() || !contains(bubble.shape, "message box")) {
        box->showMessage(false, true);
        return;
    }

    // The text goes to the box, and the speaker keeps "...", or nothing when it is the stage. The
    // word "plain" in the shape removes the dots further down.
    speaker.setText(speaker.getSpriteObj() ? "..." : "");
    // The first word found wins, and a shape with none of them sets no position. A dock of
    // "dialog" is applied last and overrules them.
    if (contains(bubble.shape, "top")) {
        box->setMessagePosition(eVertPos::Top);
    } else if (contains(bubble.shape, "bottom")) {
        box->setMessagePosition(eVertPos::Bottom);
    } else if (contains(bubble.shape, "center")) {
        box->setMessagePosition(eVertPos::Center);
    }
    if (bubble.dock == "dialog") box->setMessagePosition(eVertPos::Center);
    box->setMessage(text);
    if (contains(bubble.shape, "plain")) {
        actor.setText({});
    } else {
        box->setSourceSprite(&actor);
    }
    box->setFontSize(bubble.fontSize);
    // Set anew for each message; otherwise the colours of an earlier styled say would stay.
    box->setFontFillColor(engine::kWhite);
    box->setBorderColor(engine::kWhite);
    box->setBackgroundColor(engine::kBlack);
    box->showMessage(true, true);
}

// Saying and thinking, which look alike: a thought bubble is a shape of its own.

Step blockLooksSay(Script& script, const Args& args) {
    return say(script, args);
}

Step blockLooksThink(Script& script, const Args& args) {
    return say(script, args);
}

Step blockLooksSayFor(Script& script, const Args& args) {
    return sayFor(script, args);
}

Step blockLooksThinkFor(Script& script, const Args& args) {
    return sayFor(script, args);
}

Step blockLooksSayStyled(Script& script, const Args& args) {
    // With nine sockets, first is 2: sockets 0 and 1 are text, and 2 to 8 are the style. With
    // fewer than eight there is no text socket, and nothing is said.
    const int first = args.size() - kStyleSockets;
    if (first < 1) return Step::Done;
    const std::string text = args.joinedText(0, first);
    if (const auto style = readStyle(args, first)) sayStyled(actorOf(script), text, *style);
    return Step::Done;
}

Step blockLooksSayStyledFor(Script& script, const Args& args) {
    if (const SpeechEnd* end = script.getData<SpeechEnd>()) return waitToClear(script, *end);
    const int first = args.size() - kStyleSockets;
    // Text and seconds must both come before the style: of nine sockets, 0 is the text and 1 the
    // seconds.
    if (first < 2) return Step::DoneAndYield;
    const std::string text = args.joinedText(0, first - 1);
    const auto seconds = args.finite(first - 1);
    const auto style = readStyle(args, first);
    if (!seconds || !style) return Step::DoneAndYield;
    script.setData(SpeechEnd{speechEnd(*seconds)});
    sayStyled(actorOf(script), text, *style);
    return Step::Wait;
}

// The actor's label and bubble

Step blockLooksSetLabel(Script& script, const Args& args) {
    Sprite& actor = actorOf(script);
    if (!actor.getSpriteObj()) return Step::Done;
    std::string text = args.joinedText(0, args.size());
    util::replaceAll(text, "\\n", "\n");
    // The mark must be taken out before showLabel, or it would be shown with the text.
    const auto [alignment, anchor] = takeAlignment(text);
    if (engine::Label* label = actor.showLabel(text)) {
        label->setHorizontalAlignment(alignment);
        label->setAnchorPoint(anchor);
    }
    return Step::Done;
}

Step blockLooksSetBubble(Script& script, const Args& args) {
    actorOf(script).getBubble().shape = args.text(0);
    return Step::Done;
}

Step blockLooksSetBubbleDock(Script& script, const Args& args) {
    actorOf(script).getBubble().dock = args.text(0);
    return Step::Done;
}

Step blockLooksSetBubbleWidth(Script& script, const Args& args) {
    actorOf(script).getBubble().widthPercent = std::clamp(args.integer(0), 0, kMaxBubbleWidthPercent);
    return Step::Done;
}

// Dialogs over the player

Step blockLooksDialog(Script&, const Args& args) {
    StageMessageBox* box = messageBox();
    if (!box) return Step::DoneAndYield;
    // The state is that of the box, not of the script, so scripts that run this block at the same
    // time share one prompt, and the first to see Answered clears it.
    switch (box->getPromptState()) {
        case PromptState::Waiting: return Step::Wait;
        case PromptState::Answered:
            theRuntime().broadcastRuntimeEvent(Runtime::RT_BROADCAST, "vexlor.showchrome", "show");
            box->promptClear();
            return Step::DoneAndYield;
        case PromptState::Idle: break;
    }

    const std::string text = args.text(0);
    ProjectDialogs* dialogs = ProjectDialogs::installed();
    if (text.empty() || !dialogs) return Step::DoneAndYield;  // nobody could close it
    // Opened before the dialog, so that the callback has a prompt to finish even if the dialog
    // closes at once.
    box->fullScreenPrompt(" ", 0, false);
    dialogs->showProjectDialog(text, {.scrollbar = true, .keptOnPhones = false},
                               [box = engine::WeakRef<StageMessageBox>(box)] {
                                   // The dialog may outlive the box; the weak reference is then
                                   // null and nothing is done.
                                   if (box) box->fullScreenDone();
                               });
    return Step::Wait;
}

// Does not wait: no prompt is opened and the callback is empty, so the script goes on while the
// dialog is up.
Step blockLooksPromptChoices(Script&, const Args& args) {
    const std::string text = args.text(0);
    if (ProjectDialogs* dialogs = ProjectDialogs::installed())
        dialogs->showProjectDialog(text, {.scrollbar = false, .keptOnPhones = true}, {});
    return Step::Done;
}

}
