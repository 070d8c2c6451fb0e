/*
 * Compares listing 1,000 projects on disk with listing 100. Both installations share one
 * FileUtils, so each points the writable path at its own folder before it touches its projects.
 */
#include "benchmarks/FrameComparison.h"
#include "engine/core/FileUtils.h"
#include "tests/data/support/ProjectFolders.h"
#include "tests/engine/support/TempFolder.h"

namespace {

class Installation {
public:
    explicit Installation(int projects) {
        _use();
        for (int i = 0; i < projects; ++i) {
            // As 7919 shares no factor with 100 or 1000, local.txt holds each number below
            // `projects` once, in scattered order: of 1,000, project 1 gets 919 and project 2 gets
            // 838.
            test::makeProject(std::to_string(i), "Robot",
                              {{"local.txt", std::to_string(i * 7919 % projects)}, {"summary.json", R"({"views":3})"}});
        }
    }

    void list() const {
        // The other installation was listed in between and left the path on its own folder.
        _use();
        const engine::AutoreleasePool pool;
        benchmark::DoNotOptimize(data::ProjectItem::getProjectsStatic());
    }

private:
    void _use() const { engine::FileUtils::sharedInstance()->setWritablePath(m_folder.path()); }

    test::TempFolder m_folder;
};

void ListingAThousandProjectsAgainstAHundred(benchmark::State& state) {
    const Installation many(1000);
    const Installation few(100);
    bench::compare(
        state, 12, [&] { many.list(); }, [&] { few.list(); });
}
BENCHMARK(ListingAThousandProjectsAgainstAHundred)->Iterations(30)->Unit(benchmark::kMillisecond);

}
