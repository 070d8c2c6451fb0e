#include "service/http/ApiError.h"
#include "service/support/Files.h"
#include "service/support/ZipStream.h"
#include "tests/service/ServiceClient.h"

namespace service {
namespace {

using testing::HasSubstr;

class ZipStreamTest : public testing::Test {
protected:
    std::filesystem::path stored(const std::string& name, const Archive& files) const {
        const std::filesystem::path file = dir.path / name;
        writeFile(file, zip(files));
        return file;
    }
    static std::optional<std::string> under(std::string_view name) { return "x/" + std::string(name); }

    const test::ScratchDir dir;
};

TEST_F(ZipStreamTest, CopiesStoredFilesAsTheyAreAndTheLastOfANameWins) {
    const std::string large(3 << 20, 'z');
    const std::filesystem::path first = stored("first.zip", {{"a", "1"}, {"b", "2"}, {"dir/c", large}});
    const std::filesystem::path second = stored("second.zip", {{"b", "3"}, {"d", "4"}});
    const ZipSource sources[] = {
        {first, [](std::string_view name) { return name == "a" ? std::nullopt : under(name); }, ZipOwner::Service},
        {second, under, ZipOwner::Service},
    };
    const ZipStream stream(sources, {{"x/d", "6"}, {"x/e", "5"}});
    EXPECT_LT(stream.size(), 100'000u) << "the large file stays compressed";

    const std::string whole = stream.read(0, stream.size());
    EXPECT_EQ(unzip(whole), (Archive{{"x/b", "3"}, {"x/dir/c", large}, {"x/d", "6"}, {"x/e", "5"}}));
    std::string pieces;
    for (std::uint64_t at = 0; at < stream.size(); at += 7) pieces += stream.read(at, 7);
    EXPECT_EQ(pieces, whole);
    EXPECT_EQ(stream.read(stream.size(), 10), "");
    EXPECT_EQ(ZipStream(sources, {{"x/d", "6"}, {"x/e", "5"}}).read(0, stream.size() + 1), whole)
        << "the same files give the same bytes, so a download resumes";

    // The sources stay open, for a reply under way when a newer version takes their place.
    std::filesystem::remove(first);
    std::filesystem::remove(second);
    EXPECT_EQ(stream.read(0, stream.size()), whole);
    EXPECT_EQ(unzip(ZipStream({}, {}).read(0, 100)), Archive());
}

TEST_F(ZipStreamTest, AMissingOrDamagedSourceIsTheServicesOwnFault) {
    const std::filesystem::path cut = stored("cut.zip", {{"a", std::string(1000, 'a')}});
    const std::string bytes = readFile(cut);
    writeFile(cut, bytes.substr(0, bytes.size() - 30));
    for (const auto& [file, expected] : {std::pair(dir.path / "gone.zip", "missing"), std::pair(cut, "damaged")}) {
        const ZipSource source{file, under, ZipOwner::Service};
        try {
            ZipStream stream({&source, 1});
            ADD_FAILURE() << file;
        } catch (const ApiError& error) {
            ADD_FAILURE() << "blames the caller: " << error.what();
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr(expected));
        }
    }
}

}
}
