/*
 * Renders blocks into pictures for a person to look at, and checks that they have a size and that
 * no asset is reported missing. The tests build block views and hand them to a sheet, which stacks
 * them in columns, goes on to a new page when the width is used up and takes a shot of a page once
 * it is done. The sheet draws into the scene of the test that made it, and its destructor takes
 * the last picture, so it has to go out of scope before the test ends.
 */
#include <map>

#include "editor/blocks/BlockStyle.h"
#include "editor/blocks/RenderBlock.h"
#include "editor/blocks/RenderCode.h"
#include "engine/core/MissingAssets.h"
#include "runtime/model/Block.h"
#include "runtime/model/StepInfo.h"
#include "tests/engine/support/EngineTest.h"
#include "tests/runtime/support/ProgramRunner.h"
#include "widgets/layout/Layout.h"

using namespace engine;
using editor::CodeType;
using editor::RenderBlock;
using editor::RenderCode;

namespace test {

namespace {

/// Every kind of block, a category at a time, and a nested script in each look: pictures in "BUILD/shots" to look at.
class BlockSheets : public OnBothDevices<>, public ProgramRunner {
protected:
    BlockSheets() { VexlorI18N::initAppLanguage(); }
    // The look is static and would outlast the test, so later tests would draw their blocks in the
    // last look set here, Swift.
    ~BlockSheets() override { RenderCode::setCodeType(CodeType::Blocks); }

    /// Lays views out in columns on pages scaled to `scale`, and leaves a picture of each page.
    class Sheet {
    public:
        Sheet(BlockSheets& test, std::string name, float scale) : m_test(test), m_sName(std::move(name)) {
            m_fScale = scale;
            _startPage();
        }
        // add hangs a page only when the next view does not fit, so the last page gets its picture
        // here.
        ~Sheet() { _hang(); }

        void add(RenderBlock* shown) {
            // Hanging a page runs frames, which would free a view that nothing holds yet.
            const Ref<RenderBlock> view = shown;
            const auto width = static_cast<float>(view->getBlockMaxWidth());
            const auto height = static_cast<float>(view->getBlockTotalHeight());
            // The second condition keeps a view taller than the page in its empty column, where it
            // runs off the bottom, instead of skipping a column for nothing.
            if (m_cursor.y - height < kGap && m_cursor.y < m_size.height - kGap) {
                m_cursor = {m_cursor.x + m_fColumnWidth + kGap, m_size.height - kGap};
                m_fColumnWidth = 0;
            }
            // Comes after the column step, which may have moved x to the right. In the first
            // column a view that is too wide stays, as a new page would give it no more room.
            if (m_cursor.x + width > m_size.width && m_cursor.x > kGap) {
                _hang();
                _startPage();
            }
            view->setPosition(m_cursor);
            m_pPage->addChild(view);
            // The cursor marks a view's top and y grows upward, so the next view goes below.
            m_cursor.y -= height + kGap;
            m_fColumnWidth = std::max(m_fColumnWidth, width);
            ++m_iShown;
        }

    private:
        static constexpr float kGap = 24;

        void _startPage() {
            // The page is measured in unscaled units: at scale 0.5 a window 1000 wide gives a page
            // 2000 wide, which fills the window once scaled.
            m_size = Size(m_test.winSize().width / m_fScale, m_test.winSize().height / m_fScale);
            m_pPage = addAt(m_test.scene(), makeBox(m_size, Color::rgb(0xF2F2F2)), Anchor::BottomLeft, {},
                            depth::kBackground);
            m_pPage->setScale(m_fScale);
            m_cursor = {kGap, m_size.height - kGap};
            m_fColumnWidth = 0;
            m_iShown = 0;
        }
        void _hang() {
            if (m_iShown == 0) return m_pPage->removeFromParent();
            m_test.frames();
            m_test.shot(m_sName + "-" + std::to_string(++m_iPage));
            m_pPage->removeFromParent();
        }

        BlockSheets& m_test;
        std::string m_sName;
        float m_fScale = 1;
        Size m_size;
        // The scene holds the page until _hang removes it; _startPage has to set a new one before
        // add runs again.
        Node* m_pPage = nullptr;
        Point m_cursor;
        float m_fColumnWidth = 0;
        int m_iShown = 0;
        int m_iPage = 0;
    };
};

TEST_P(BlockSheets, EveryKindByCategory) {
    std::map<std::string, std::vector<const runtime::StepInfo*>> categories;
    for (const runtime::StepInfo& step : runtime::allSteps()) {
        // The pointers are used after this loop, so the list has to stay in place.
        categories[std::string(step.category.empty() ? "none" : step.category)].push_back(&step);
    }
    int drawn = 0;
    for (const auto& [category, steps] : categories) {
        Sheet sheet(*this, "blocks-" + category, 0.5f);
        for (const runtime::StepInfo* step : steps) {
            const Ref<runtime::Block> block = runtime::Block::create(step->name);
            RenderBlock* view = RenderBlock::createRendered(block);
            EXPECT_GT(view->getBlockWidth(), 0) << step->name;
            EXPECT_GT(view->getBlockTotalHeight(), 0) << step->name;
            sheet.add(view);
            ++drawn;
        }
    }
    EXPECT_EQ(drawn, static_cast<int>(runtime::allSteps().size()));
    EXPECT_THAT(MissingAssets::all(), testing::IsEmpty());
}

TEST_P(BlockSheets, ANestedScriptInEachLook) {
    constexpr std::string_view source = R"(start
set n 0
repeat 3 { ifElse (> $n 1) { motionMove 10 } elif (= $n 1) { looksSay "hi there" } else { penClear }; change n 1 }
forever { motionTurnCW 15; looksChangeEffect color 25 }
stop all
)";
    for (const auto& [look, name] : {std::pair{CodeType::Blocks, "blocks"}, std::pair{CodeType::JavaScript, "js"},
                                     std::pair{CodeType::Python, "python"}, std::pair{CodeType::Swift, "swift"}}) {
        // Set before the view is created, so that it is built in this look.
        RenderCode::setCodeType(look);
        Sheet sheet(*this, std::string("looks-") + name, 0.75f);
        const Ref<runtime::Block> top = parseScripts(source).front();
        sheet.add(RenderBlock::createRendered(top));
    }
    EXPECT_THAT(MissingAssets::all(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(, BlockSheets, kBothDevices, deviceName);

}

}
