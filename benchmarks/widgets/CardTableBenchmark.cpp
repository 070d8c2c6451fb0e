/*
 * Measures a frame of scrolling a table of 1000 cards against one of 20. Both tables are put on
 * one tablet, and each step moves its own table and runs one director frame. A table is visible
 * for its own frame and hidden after it, to keep it out of the other's.
 */
#include <cmath>

#include "benchmarks/FrameComparison.h"
#include "engine/scene/Director.h"
#include "tests/engine/support/EngineTest.h"
#include "tests/widgets/support/SampleCards.h"

namespace {

using namespace engine;

constexpr Size kView{1000, 750};
constexpr float kTravel = 1000;
constexpr float kStep = 40;

/// Scrolls a table to and fro over the same distance, however long it is.
class Scroller : public test::SampleCards {
public:
    explicit Scroller(int cards) : SampleCards(cards, kView), m_fStart(table->minContainerOffset().y / 2) {}

    void runFrame() {
        m_fTravelled += kStep;
        table->setVisible(true);
        // Swings 500 either way of the start: at 40 travelled the offset is start - 460, at 1000
        // it is start + 500, and at 2000 start - 500 again.
        table->setContentOffset({0, m_fStart + std::abs(std::remainder(m_fTravelled, 2 * kTravel)) - kTravel / 2});
        Director::sharedInstance()->runFrame(0);
        table->setVisible(false);
    }

private:
    float m_fStart;
    float m_fTravelled = 0;
};

class Tablet : public test::EngineTest {
public:
    using EngineTest::show;

private:
    void TestBody() override {}
};

void ScrollingAThousandCardsAgainstTwenty(benchmark::State& state) {
    Tablet tablet;
    Scroller many(1000);
    Scroller few(20);
    tablet.show(many.table.get());
    tablet.show(few.table.get());
    bench::compare(
        state, 1, [&] { many.runFrame(); }, [&] { few.runFrame(); });
}
BENCHMARK(ScrollingAThousandCardsAgainstTwenty)->Iterations(500)->Unit(benchmark::kMillisecond);

}
