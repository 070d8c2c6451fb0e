/*
 * Checks who keeps an object alive, and until when, through references, pools, callbacks,
 * containers and observers. Most tests hold a weak reference to a small counting object, release
 * the strong ones in a chosen way and look whether the weak one has gone empty. The last test
 * concerns work rather than objects: what another thread posts is run in rounds by the caller.
 */
#include <gmock/gmock.h>

#include <thread>

#include "engine/core/Callback.h"
#include "engine/core/Containers.h"
#include "engine/core/MainThread.h"
#include "engine/core/NotificationCenter.h"

namespace engine {
namespace {

using testing::ElementsAre;

// Has no tie to Object, so a weak reference of this type has to follow an object through a base
// that is not the counted one.
struct Listener {
    virtual ~Listener() = default;
};

struct Thing : Listener, Object {
    // The result decides what create returns: true gives the object, false gives null.
    bool init(bool succeeds) { return succeeds; }
    void add(int amount) { total += amount; }
    void count() { ++total; }

    int total = 0;
    Ref<Thing> next;
};

TEST(Ref, MayBeGivenWhatOnlyItsOldTargetOwns) {
    Ref<Thing> thing = makeRef<Thing>();
    thing->next = makeRef<Thing>();
    const WeakRef<Thing> first = thing;
    const WeakRef<Listener> second = thing->next;

    // The new target is owned only by the old one. The reference has to take hold of it before
    // letting the old one go, or both would be freed here.
    thing = thing->next.get();
    EXPECT_FALSE(first);
    EXPECT_EQ(second.lock(), thing.get());

    thing.reset();
    EXPECT_FALSE(second);
}

TEST(AutoreleasePool, AnInnerPoolFreesOnlyItsOwnObjects) {
    AutoreleasePool outer;
    // Made before the inner pool exists, so it belongs to the outer one and must survive the end
    // of the inner scope.
    const WeakRef<Thing> early = create<Thing>(true);
    WeakRef<Thing> late;
    {
        const AutoreleasePool inner;
        late = create<Thing>(true);
        EXPECT_TRUE(late);
    }
    EXPECT_FALSE(late);
    EXPECT_TRUE(early);
    outer.drain();
    EXPECT_FALSE(early);
    EXPECT_EQ(create<Thing>(false), nullptr);
}

TEST(AutoreleasePool, EachThreadHasItsOwn) {
    AutoreleasePool mainPool;
    const WeakRef<Thing> mine = create<Thing>(true);
    bool theirsFreed = false;
    bool mineKept = false;
    std::thread([&] {
        EXPECT_NE(&AutoreleasePool::current(), &mainPool);
        const WeakRef<Thing> theirs = create<Thing>(true);
        EXPECT_TRUE(theirs);
        // Drains this thread's own pool, which frees the object made here and must not touch the
        // one waiting in the main thread's pool.
        AutoreleasePool::current().drain();
        theirsFreed = !theirs;
        mineKept = static_cast<bool>(mine);
    }).join();
    // The flags are read after the join, so the thread has finished writing them.
    EXPECT_TRUE(theirsFreed);
    EXPECT_TRUE(mineKept);
    EXPECT_TRUE(mine);
    mainPool.drain();
    EXPECT_FALSE(mine);
}

TEST(Callback, AWeakCallHoldsItsTargetOnlyWhileItRuns) {
    Ref<Thing> thing = makeRef<Thing>();
    notify(Callback<int>(weakCall(thing.get(), &Thing::add)), 5);
    // A method without parameters can serve a callback that passes one: add brings the total to 5
    // and count to 6.
    notify(Callback<int>(weakCall(thing.get(), &Thing::count)), 5);
    EXPECT_EQ(thing->total, 6);

    const WeakRef<Thing> watched = thing;
    int calls = 0;
    const Callback<int> dropping = weakCall(thing.get(), [&] {
        // Lets go of the last strong reference from inside the call. The object must live until
        // the call returns, and the second call then finds it gone and does nothing.
        thing.reset();
        EXPECT_TRUE(watched);
        ++calls;
    });
    dropping(0);
    dropping(0);
    EXPECT_EQ(calls, 1);
}

TEST(Dictionary, OnlyADifferentObjectMovesItsKeyToTheEnd) {
    Dictionary dictionary;
    for (const char* key : {"a", "b", "c"}) dictionary.setObject(key, Integer::create(1));
    // Setting the same object again keeps the key in place, while the new object for "b" moves
    // that key behind "c".
    dictionary.setObject("a", dictionary.objectForKey("a"));
    dictionary.setObject("b", Double::create(2));
    EXPECT_THAT(dictionary.allKeys(), ElementsAre("a", "c", "b"));
    // The box holds a double, so asking for an int gives the fallback.
    EXPECT_EQ(unbox(dictionary.objectForKey("b"), -1), -1);
    EXPECT_EQ(unbox<double>(dictionary.objectForKey("b")), 2);
}

TEST(NotificationCenter, SkipsObserversThatLeftOrDied) {
    NotificationCenter center;
    Thing remover;
    Thing removed;
    int calls = 0;
    // Registered first and therefore called first: it takes out the next observer while the
    // notification is still under way.
    center.addObserver(&remover, "ping", [&](Object*) { center.removeObserver(&removed, "ping"); });
    center.addObserver(&removed, "ping", [&](Object*) { ++calls; });
    // The temporary reference is the sole owner, so this observer is dead before anything is
    // posted.
    center.addObserver(makeRef<Thing>(), "ping", [&](Object*) { ++calls; });
    center.addObserver(&remover, "pong", weakCall(&remover, &Thing::count));

    center.postNotification("ping");
    center.postNotification("pong");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(remover.total, 1);
}

TEST(MainThread, WorkPostedByPostedWorkWaitsForTheNextRound) {
    std::vector<int> order;
    std::jthread([&] {
        // The inner work is posted while the first round runs, so that round yields 1 and the next
        // one 2.
        MainThread::post([&] { MainThread::post([&] { order.push_back(2); }); });
        MainThread::post([&] { order.push_back(1); });
    }).join();

    MainThread::runPosted();
    EXPECT_THAT(order, ElementsAre(1));
    MainThread::runPosted();
    EXPECT_THAT(order, ElementsAre(1, 2));
}

}
}
