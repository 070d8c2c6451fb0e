/*
 * Sends messages to the scripts whose hats wait for them, with or without a value, and can hold
 * the sender until the receivers have finished. A waiting block runs repeatedly: its first call
 * sends and stores what it waits for in the script's data, and later calls find that data and only
 * check whether the wait is over. Posted messages also carry a target and the sender's label, and
 * one target stands for the runtime, which takes the message as a command.
 */
#include "runtime/blocks/MessageBlocks.h"

#include "runtime/blocks/EventBlocks.h"
#include "runtime/blocks/StepSupport.h"
#include "runtime/model/Costume.h"
#include "runtime/sound/GPHSound.h"
#include "runtime/sound/GPHSoundManager.h"
#include "runtime/sound/SoundUtil.h"

namespace runtime {

namespace {

using glyphor::manager::GPHSound;
using glyphor::manager::GPHSoundManager;
using glyphor::manager::SoundCategory;

/// Messages to this target are commands to the runtime itself.
constexpr std::string_view kRuntimeTarget = "VexlorRuntime";
constexpr std::string_view kPlaySound = "playSound";

// Owns its texts, because the waiting block keeps a copy in the script's data across steps.
struct Message {
    std::string name;
    std::string target;
    BlockValue value;
};

// Braces evaluate from left to right, so the sockets run in the order name, target, value.
Message readMessage(const Args& args) {
    return {args.text(0), args.text(1), args.value(2)};
}

// The hat's function is compared as well as its text, so that a script with another kind of hat
// isn't counted when `isAnyRunning` goes through the scripts.
bool receives(const Script& script, std::string_view message) {
    return script.getScriptBlock()->getScriptFunc() == registerBroadcastTrigger && script.hatReads(message);
}

// The filter holds references to the message and the sending actor, so it must not outlive either.
ScriptFilter addresseesOf(const Message& message, const Script& sender) {
    return [&message, &actor = actorOf(sender)](const Script& script) {
        return receives(script, message.name) && script.answersTo(message.target, actor);
    };
}

// The runtime event goes out first, with the value as text. Each receiver then gets the value
// itself and the sender's label, which the two reporters at the end return.
void post(const Message& message, const Script& sender) {
    theRuntime().broadcastRuntimeEvent(Runtime::RT_BROADCAST, message.name, message.value.getString());
    theRuntime().fire(Trigger::Broadcast, addresseesOf(message, sender), [&](Script& receiver) {
        receiver.setReceivedValue(message.value);
        receiver.setMessageSource(actorOf(sender).getLabel());
    });
}

// The text "null" counts as no sound, just like an empty one.
bool namesSound(std::string_view text) {
    return !text.empty() && text != "null";
}

void runRuntimeCommand(std::string_view command, const std::string& argument, Sprite& sender) {
    if (command == "replaceCostume") {
        sender.addCostume(engine::makeRef<Costume>("loadimage", argument));
        // Selects the last costume, which is the one just added: with 4 costumes now, that is
        // index 3.
        sender.setCostume(sender.getNumCostumes() - 1);
    } else if (command == "turboMode") {
        // Any argument other than "true" goes back to normal mode.
        theRuntime().setRunMode(argument == "true" ? RunMode::Turbo : RunMode::Normal);
    } else if (command == kPlaySound && namesSound(argument)) {
        theRuntime().playRuntimeSound(argument);
    }
}

/// From a sound record, as an object or as JSON, or from the name of a file.
engine::Ref<GPHSound> readSound(const BlockValue& value) {
    const std::string text = value.getString();
    if (!namesSound(text)) return nullptr;
    engine::Ref<GPHSound> sound = glyphor::gphutil::SoundUtil::deserializeSound(text);
    // Only text is tried as a file name; an object that isn't a sound record gives no sound.
    if (!sound && !value.isObject())
        sound = GPHSound::create(text, SoundCategory::Effect, GPHSound::kDefaultVolume, false);

    // A sound whose file `findAssetPath` can't find is dropped, so the caller never waits for it.
    const bool isInsideApp = sound && !Costume::findAssetPath(sound->getSoundFile(), true).empty();
    return isInsideApp ? sound : nullptr;
}

Step playSoundAndWait(Script& script, const BlockValue& value) {
    const engine::Ref sound = readSound(value);
    if (!sound) return Step::DoneAndYield;
    // The data is stored as a `Ref<GPHSound>`, the type by which the next call recognises that it
    // waits for a sound.
    GPHSoundManager::sharedInstance()->playSound(script.setData(sound));
    return Step::Wait;
}

}

Step blockControlBroadcast(Script&, const Args& args) {
    const std::string message = args.text(0);
    theRuntime().broadcastRuntimeEvent(Runtime::RT_BROADCAST, message);
    theRuntime().fire(Trigger::Broadcast, [&](const Script& each) { return each.hatReads(message); });
    return Step::Done;
}

Step blockControlBroadcastWait(Script& script, const Args& args) {
    // Data is present from the second call on. The wait covers every running receiver of the
    // message, including those that were running before it was sent.
    if (const auto* sent = script.getData<std::string>()) {
        return waitUntil(!theRuntime().isAnyRunning([&](const Script& each) { return receives(each, *sent); }));
    }
    // The filter below uses the stored text, which also has to last until the later calls.
    const std::string& message = script.setData(args.text(0));
    theRuntime().broadcastRuntimeEvent(Runtime::RT_BROADCAST, message);
    // Receivers that are already running are left alone, unlike in `blockControlBroadcast`, which
    // doesn't exclude them.
    theRuntime().fire(Trigger::Broadcast,
                      [&](const Script& each) { return !each.isRunning() && each.hatReads(message); });
    return Step::Wait;
}

Step blockControlPostMessage(Script& script, const Args& args) {
    const Message message = readMessage(args);
    // A command is carried out first and then still posted like any other message.
    if (message.target == kRuntimeTarget) runRuntimeCommand(message.name, message.value.getString(), actorOf(script));
    post(message, script);
    return Step::Done;
}

Step blockControlPostMessageAndWait(Script& script, const Args& args) {
    // The type of the stored data tells the two waits apart: a sound, or a message whose receivers
    // are still running.
    if (const auto* sound = script.getData<engine::Ref<GPHSound>>()) {
        return waitUntil(!GPHSoundManager::sharedInstance()->isSoundPlaying(*sound));
    }
    if (const auto* sent = script.getData<Message>())
        return waitUntil(!theRuntime().isAnyRunning(addresseesOf(*sent, script)));

    const Message message = readMessage(args);
    if (message.target == kRuntimeTarget) {
        // Nothing is posted for the runtime's target here; with no sound to wait for, the block
        // ends at once and yields.
        return message.name == kPlaySound ? playSoundAndWait(script, message.value) : Step::DoneAndYield;
    }
    // Posts the stored copy, since the local one is gone when the later calls check the receivers.
    post(script.setData(message), script);
    return Step::Wait;
}

BlockValue valueControlMessageValue(Script& script, const Args&) {
    return script.getReceivedValue();
}

BlockValue valueControlMessageSource(Script& script, const Args&) {
    return script.getMessageSource();
}

}
