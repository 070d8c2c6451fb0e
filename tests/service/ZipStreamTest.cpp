#include "service/http/ApiError.h"
#include "service/support/Files.h"
#include "service/support/ZipStream.h"
#include "tests/service/ServiceClient.h"

namespace service {
namespace {

using testing::HasSubstr;

void put(std::string& into, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) into += static_cast<char>(value >> (8 * i) & 0xff);
}

std::uint64_t at(std::string_view bytes, std::size_t offset, int count) {
    std::uint64_t value = 0;
    for (int i = count; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

/// An archive of one file whose tail also names a list of `count` entries, each of that file again under another
/// name: in an end record whose comment holds the honest one, or in a record of zip64 beside an honest count of one.
std::string archiveWithTwoCounts(std::uint64_t count, bool inZip64) {
    const std::string honest = zip({{"index.json", R"({"projectName":"Two"})"}});
    constexpr std::size_t kEndBytes = 22;
    const std::string_view end = std::string_view(honest).substr(honest.size() - kEndBytes);
    const std::string entry = honest.substr(at(end, 16, 4), 46);
    std::string bytes = honest.substr(0, honest.size() - kEndBytes);
    const std::size_t listAt = bytes.size();
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::string name = fmt::format("a/{:07}", i);
        bytes += entry.substr(0, 28);
        put(bytes, name.size(), 2);
        put(bytes, 0, 4);  // no extra field, no comment
        bytes += entry.substr(34) + name;
    }
    const std::size_t listBytes = bytes.size() - listAt;
    if (inZip64) {
        const std::size_t recordAt = bytes.size();
        put(bytes, 0x06064b50, 4);
        put(bytes, 44, 8);
        put(bytes, 45 | 45 << 16, 4);
        put(bytes, 0, 8);
        put(bytes, count, 8);
        put(bytes, count, 8);
        put(bytes, listBytes, 8);
        put(bytes, listAt, 8);
        put(bytes, 0x07064b50, 4);
        put(bytes, 0, 4);
        put(bytes, recordAt, 8);
        put(bytes, 1, 4);
    } else {
        put(bytes, 0x06054b50, 4);
        put(bytes, 0, 4);
        put(bytes, count, 2);
        put(bytes, count, 2);
        put(bytes, listBytes, 4);
        put(bytes, listAt, 4);
        put(bytes, kEndBytes, 2);  // the honest end record is this one's comment
    }
    return bytes + std::string(end);
}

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

/// Opening an archive reads its list of files into memory: a caller's that names more than a project may hold is
/// refused unopened, whichever of its end records a reader takes. Some 55 bytes of a list are some 300 bytes in
/// libzip, so a 64 MB upload that hid its list from the count cost the service over 300 MB while it was checked.
TEST_F(ZipStreamTest, ACallersArchiveIsCountedByTheLongestListThatItsEndNames) {
    for (const bool inZip64 : {false, true}) {
        const std::filesystem::path file = dir.path / "two.zip";
        writeFile(file, archiveWithTwoCounts(kMostEntries + 1, inZip64));
        EXPECT_EQ(declaredZipEntries(file), kMostEntries + 1) << inZip64;
        try {
            checkZipFile(file, [](std::string_view) { return false; });
            ADD_FAILURE() << "taken: " << inZip64;
        } catch (const ApiError& error) {
            EXPECT_EQ(error.status(), Status::PayloadTooLarge) << inZip64;
            EXPECT_THAT(error.what(), HasSubstr("too many files"));
        }
    }
    // A list within the limit is counted alike, and the archive opened.
    writeFile(dir.path / "few.zip", archiveWithTwoCounts(3, true));
    EXPECT_EQ(declaredZipEntries(dir.path / "few.zip"), 3u);
    EXPECT_EQ(zipFileNames(dir.path / "few.zip", ZipOwner::Caller).size(), 3u);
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
