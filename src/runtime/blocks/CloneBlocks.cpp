/*
 * Makes, deletes and describes clones for the blocks of a running project. Cloning finds the
 * source sprite, copies it, schedules the clone's own start scripts and then records the clone's
 * label in the calling script, where a reporter reads it back. Deleting works only on clones, but
 * the calling script ends either way.
 */
#include "runtime/blocks/CloneBlocks.h"

#include "runtime/blocks/EventBlocks.h"
#include "runtime/blocks/StepSupport.h"

namespace runtime {

namespace {

// Once this many sprites exist, makeClone answers null and no clone is made.
constexpr int kMaxActors = 5000;

engine::Ref<Sprite> makeClone(const Script& script, std::string_view name) {
    if (name == "stage" || name == "any" || theRuntime().getSpriteCount() >= kMaxActors) return nullptr;
    Sprite* source = findActor(script, name);
    // The pointer test also catches the background when it is reached by a name other than
    // "stage".
    return source && source != &background() ? source->clone(false) : nullptr;
}

// Schedules a new Script for each top block registered as a clone-start hat; other scripts of the
// clone are not started here.
void startCloneScripts(Sprite& clone) {
    for (Block* topBlock : Sprite::Scripts(clone.getScripts())) {
        if (topBlock->getScriptFunc() == registerCloned)
            theRuntime().scheduleToRun(engine::makeRef<Script>(&clone, topBlock));
    }
}

}

Step blockControlCloneActor(Script& script, const Args& args) {
    const engine::Ref clone = makeClone(script, args.text(0));
    if (clone) startCloneScripts(*clone);
    // A failed attempt clears the label, so the reporter does not keep naming an earlier clone.
    script.setLastClonedActor(clone ? clone->getLabel() : "");
    return Step::Done;
}

Step blockControlDeleteActor(Script& script, const Args&) {
    if (Sprite& actor = actorOf(script); actor.isInstantiated()) {
        actor.deleteActor();
        // The scripts still running for the deleted clone are reset too, or they would go on
        // acting for it.
        for (Script* each : theRuntime().getRunningScripts()) {
            if (each->getSprite() == &actor) each->reset();
        }
    }
    script.reset();
    return Step::Done;
}

BlockValue valueControlIsClone(Script& script, const Args&) {
    return actorOf(script).isInstantiated();
}

BlockValue valueControlLastClonedActor(Script& script, const Args&) {
    return script.getLastClonedActor();
}

BlockValue valueControlCloneName(Script&, const Args& args) {
    const Sprite* actor = theRuntime().getSpriteByName(args.text(0));
    if (!actor) return BlockValue::emptyText();
    // A clone answers with the name it was made from, any other sprite with its own label.
    return actor->isInstantiated() ? actor->getInstantiatedFrom() : actor->getLabel();
}

}
