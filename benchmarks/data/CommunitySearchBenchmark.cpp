// The community's lists and searches with 10,000 published projects against 100: each must stay within 3 times.

#include <fmt/format.h>

#include "benchmarks/FrameComparison.h"
#include "service/Service.h"
#include "service/areas/community/ProjectRecords.h"
#include "tests/engine/support/TempFolder.h"

namespace {

using namespace service;

constexpr const char* kWords[] = {"space", "cat",    "jump",  "robot", "music", "dragon", "race",  "garden",
                                  "ocean", "castle", "pizza", "magic", "snow",  "pirate", "dance", "maze"};
constexpr int kWordCount = std::size(kWords);

// A service on a data folder of its own, filled with `projects` published projects by the
// constructor. Two of different sizes can live side by side, and search() sends the same requests
// to either.
class Community {
public:
    explicit Community(int projects) : m_service(Options{.dataDir = m_folder.path()}, allAreas()) {
        // One transaction holds the whole filling, so that 10,000 projects do not cost a commit
        // for each row.
        m_service.store().transaction([&] {
            Store& store = m_service.store();
            for (int i = 0; i < projects; ++i) {
                // Ids are 24 hex digits counted from 1, so project 0 gets the id ending in 01 that
                // search() asks for by name.
                const std::string id = fmt::format("{:024x}", i + 1);
                // A name of two words, and one word more that only every hundredth project has. Makers have twenty
                // each.
                const std::string name = fmt::format("{} {} {}", kWords[i % kWordCount], kWords[(i / 7) % kWordCount],
                                                     i % 100 == 0 ? "rainbow" : "");
                // Every third project after the first names the one before it as its original:
                // project 3 has id 4 and stores id 3, which belongs to project 2.
                store.db.run(
                    "INSERT INTO user_projects(id, owner, name, modified, blob, publisher_name, tags, featured,"
                    " likes, views, original) VALUES (?, ?, ?, ?, '', ?, ?, ?, ?, ?, ?)",
                    id, fmt::format("user:{}", i / 20), name, i, fmt::format("Maker {}", i / 20), kWords[i % 5],
                    i % 10 == 0, i % 13, i % 31, i % 3 == 0 && i > 0 ? fmt::format("{:024x}", i) : std::string());
                approve(store, id);
                // A quarter of the projects are liked by the same install: 25 of 100, or 2,500 of
                // 10,000.
                if (i % 4 == 0) store.db.run("INSERT INTO likes VALUES (?, 'install:a', ?)", id, i);
            }
        });
    }

    void search() const {
        // The word rainbow is in 100 names of the large community but in one of the small, while
        // "pira" is just the beginning of a word, pirate.
        for (const char* query : {"category=published:recent&limit=48", "category=published:featured&limit=48",
                                  "category=published:mylikes&limit=48", "limit=48&q=rainbow", "limit=48&q=pira",
                                  "category=published:&limit=48&userpid=000000000000000000000001"}) {
            Request request{.path = "/app/searchprojects"};
            request.addParams(fmt::format("id=a&{}", query));
            benchmark::DoNotOptimize(m_service.answer(std::move(request)));
        }
        Request remixes{.path = "/app/getremixlist"};
        remixes.addParams("id=a&pid=000000000000000000000001&limit=12");
        benchmark::DoNotOptimize(m_service.answer(std::move(remixes)));
    }

private:
    // Declared before the service, whose constructor takes its path; the folder is therefore also
    // destroyed after the service.
    test::TempFolder m_folder;
    Service m_service;
};

// Both communities are filled before the timing starts. One timed frame is a whole round of seven
// requests, so the ratio is that of their sum.
void SearchingTenThousandProjectsAgainstAHundred(benchmark::State& state) {
    const Community many(10'000);
    const Community few(100);
    bench::compare(
        state, 3, [&] { many.search(); }, [&] { few.search(); });
}
BENCHMARK(SearchingTenThousandProjectsAgainstAHundred)->Iterations(30)->Unit(benchmark::kMillisecond);

}
