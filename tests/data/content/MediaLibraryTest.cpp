/*
 * Tests how the media library and the skeleton assets are downloaded, versioned, unpacked and
 * listed. One fixture scripts the service's library and its version through a single number and
 * collects the statuses that the listeners receive; a sync or version request takes effect once
 * server.settle() has run. The other fixture lays out a small library on disk and checks which
 * themes, categories and paths MediaLibrary derives from it. Both halves meet where a manifest
 * that the package lacks is looked for in the download folder.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "data/content/AssetDownloadManagers.h"
#include "data/content/MediaLibrary.h"
#include "data/i18n/VexlorI18N.h"
#include "data/net/HttpContexts.h"
#include "data/storage/Prefs.h"
#include "engine/core/FileUtils.h"
#include "platform/CppUtil.h"
#include "service/support/Archive.h"
#include "tests/data/support/ServiceTest.h"
#include "util/JsonUtils.h"
#include "util/files/Files.h"

namespace data {
namespace {

using service::Fault;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace fs = std::filesystem;

// The picture's name carries the version, so library(2, ...) holds fish2.png but no fish1.png.
// Tests can tell from the files alone which archive was installed. The doubled braces are fmt's
// escape: version 2 is written as {"usn":2}.
std::string library(int usn, std::string_view picture) {
    return service::zip({{"medialib/medialib.json", fmt::format(R"({{"usn":{}}})", usn)},
                         {"medialib/Ocean/index.json", R"({"items":[]})"},
                         {fmt::format("medialib/fish{}.png", usn), std::string(picture)}});
}

/// The service's library is at version `usn`, and the tests may raise it.
struct MediaDownloadTest : test::ServiceTest, MediaLibraryDownloadManagerListener, SkelAssetsDownloadManagerListener {
    // Both handlers read `usn` through `this` at each request, so raising the member is enough to
    // publish a new library, and the archive and the version reply always agree. The base is built
    // before `usn` has its value, so no request may be made until construction is over.
    MediaDownloadTest()
        : ServiceTest({.overrides = {{service::Method::Get, "/app/getmedialib",
                                      [this](const service::Request&, service::Store&) {
                                          return service::Reply::bytes(library(usn, "fish"), service::Reply::kZip);
                                      }},
                                     {service::Method::Post, "/app/getmedialibversion",
                                      [this](const service::Request&, service::Store&) {
                                          return service::Reply::ok({{"usn", usn}});
                                      }}}}) {}

    // Status 0 is what the tests see for an installed library, and 2 for one that was cancelled or
    // refused.
    void onMediaLibReceived(engine::Object* context) override {
        statuses.push_back(dynamic_cast<HttpContext*>(context)->getRequestStatus());
    }
    // The offset keeps the two listeners apart in one list: a skeleton download that succeeds is
    // recorded as 100 + 0 = 100.
    void onSkelAssetsReceived(engine::Object* context) override {
        statuses.push_back(100 + dynamic_cast<HttpContext*>(context)->getRequestStatus());
    }

    /// What the media chooser would offer.
    std::string offer() const {
        // This check comes first because medialibRequiresUpdate() is also false when nothing is
        // installed, and the answer would then be "nothing".
        if (!MediaLibraryDownloadManager::hasDownloadedMedialib()) return "download";
        return MediaLibraryDownloadManager::medialibRequiresUpdate() ? "update" : "nothing";
    }

    int usn = 1;
    std::vector<int> statuses;
};

TEST_F(MediaDownloadTest, AnUpdateIsOfferedOnceTheServiceHasANewerLibrary) {
    MediaLibraryDownloadManager* manager = MediaLibraryDownloadManager::create();
    manager->setListener(this);
    // Marker values: with no download begun, asking for progress and cancelling must leave both as
    // they are, hence the sum of 6.
    std::uint64_t total = 3, done = 3;
    manager->getDownloadProgress(total, done);
    manager->cancelDownload();
    EXPECT_EQ(total + done, 6u);
    EXPECT_EQ(MediaLibraryDownloadManager::getMedialibUsn(), -1);
    EXPECT_FALSE(MediaLibraryDownloadManager::medialibRequiresUpdate());
    EXPECT_EQ(offer(), "download");

    manager->syncMedialibWithProgress();
    server.settle();
    manager->fetchMedialibVersion();
    server.settle();
    // Only the download reports to the listener; the version request that followed adds no status.
    EXPECT_THAT(statuses, ElementsAre(0));
    EXPECT_EQ(MediaLibraryDownloadManager::getMedialibUsn(), 1);
    EXPECT_EQ(offer(), "nothing");
    manager->getDownloadProgress(total, done);
    EXPECT_EQ(done, total);

    // Only the version is fetched, so the installed library stays at 1 while the preference rises
    // to 2, and that difference makes the offer "update".
    usn = 2;
    manager->fetchMedialibVersion();
    server.settle();
    EXPECT_EQ(Prefs::prefs()->getIntValue("medialib.serverusn"), 2);
    EXPECT_EQ(offer(), "update");

    // Cancelled at once, the update leaves the old library.
    manager->syncMedialibWithProgress();
    manager->cancelDownload();
    server.settle();
    EXPECT_THAT(statuses, ElementsAre(0, 2));
    EXPECT_EQ(MediaLibraryDownloadManager::getMedialibUsn(), 1);
    EXPECT_EQ(offer(), "update");

    // The same manager must be able to start again after a cancel, without the old cancel stopping
    // the new download.
    manager->syncMedialibWithProgress();
    server.settle();
    EXPECT_THAT(statuses, ElementsAre(0, 2, 0));
    EXPECT_EQ(offer(), "nothing");
    manager->fetchMedialibVersion();
    server.settle();
    EXPECT_EQ(offer(), "nothing");
    // Files that the newer archive lacks stay.
    EXPECT_TRUE(fs::exists(MediaLibraryDownloadManager::getMedialibAssetDir() + "medialib/fish1.png"));
    EXPECT_TRUE(fs::exists(MediaLibraryDownloadManager::getMedialibAssetDir() + "medialib/fish2.png"));
}

TEST_F(MediaDownloadTest, AStopAfterTheArchiveHasArrivedButBeforeItIsHandedOverStillLeavesTheOldLibrary) {
    MediaLibraryDownloadManager* manager = MediaLibraryDownloadManager::create();
    manager->setListener(this);
    manager->syncMedialibWithProgress();
    server.settle();
    // This first download installs version 1, the old library that the stop below must leave in
    // place.
    ASSERT_THAT(statuses, ElementsAre(0));

    // The worker takes one request at a time, so once the one behind the download arrives, the whole archive is in
    // and waits for the main thread, as on a busy device where the stop comes before the next frame does.
    usn = 2;
    manager->syncMedialibWithProgress();
    // The recorded requests pile up over the test, so the wait below asks for one more than there
    // are now.
    const size_t asked = server.requests("/app/getmedialibversion").size();
    manager->fetchMedialibVersion();
    // Waiting without running frames keeps the finished archive from being handed over, so the
    // cancel really falls between arrival and installation.
    server.waitForRequestsOutsideFrames("/app/getmedialibversion", asked + 1);
    manager->cancelDownload();
    // The hand-over happens now and finds the cancel: status 2, version 1 and no fish2.png, so
    // nothing was unpacked even in part.
    server.settle();
    EXPECT_THAT(statuses, ElementsAre(0, 2));
    EXPECT_EQ(MediaLibraryDownloadManager::getMedialibUsn(), 1);
    EXPECT_FALSE(fs::exists(MediaLibraryDownloadManager::getMedialibAssetDir() + "medialib/fish2.png"));
}

TEST_F(MediaDownloadTest, ABrokenOrEmptyDownloadLeavesTheOldAssetsAndSaysSo) {
    MediaLibraryDownloadManager* manager = MediaLibraryDownloadManager::create();
    manager->setListener(this);
    manager->syncMedialib();
    server.settle();
    ASSERT_EQ(MediaLibraryDownloadManager::getMedialibUsn(), 1);
    EXPECT_TRUE(statuses.empty()) << "a download without progress tells no one";

    usn = 2;
    // A fault is set before each of the two downloads and spoils that one; a plain download at the
    // end of the test succeeds again.
    server.fail({Fault::Kind::BrokenBody, "/app/getmedialib"});
    manager->syncMedialibWithProgress();
    server.settle();
    server.fail({Fault::Kind::Cut, "/app/getmedialib", 1, 0, 40});
    manager->syncMedialibWithProgress();
    server.settle();
    EXPECT_THAT(statuses, ElementsAre(2, 2));
    EXPECT_EQ(MediaLibraryDownloadManager::getMedialibUsn(), 1);
    EXPECT_FALSE(fs::exists(MediaLibraryDownloadManager::getMedialibAssetDir() + "medialib/fish2.png"));

    // Without a listener the archive is still installed.
    manager->setListener(nullptr);
    // Installing must not depend on someone listening: the version rises to 2 while the list of
    // statuses stays as it was.
    manager->syncMedialibWithProgress();
    server.settle();
    EXPECT_EQ(MediaLibraryDownloadManager::getMedialibUsn(), 2);
    EXPECT_THAT(statuses, ElementsAre(2, 2));
}

TEST_F(MediaDownloadTest, TheSkeletonAssetsComeFromTheirOwnEndpoint) {
    EXPECT_FALSE(SkelAssetsDownloadManager::hasDownloadedSkelAssets());
    // The folder is made by hand to show that its mere existence does not count as a download.
    fs::create_directories(SkelAssetsDownloadManager::getSkelAssetsAssetDir());
    EXPECT_FALSE(SkelAssetsDownloadManager::hasDownloadedSkelAssets()) << "an empty folder is no download";

    SkelAssetsDownloadManager* manager = SkelAssetsDownloadManager::create();
    manager->setListener(this);
    // This endpoint is not overridden, so the archive and its version 1 come from the test service
    // itself, and `usn` plays no part.
    manager->syncSkelAssetsWithProgress();
    manager->fetchSkelAssetsVersion();
    server.settle();
    EXPECT_THAT(statuses, ElementsAre(100));
    EXPECT_EQ(SkelAssetsDownloadManager::getSkelAssetsUsn(), 1);
    EXPECT_TRUE(SkelAssetsDownloadManager::hasDownloadedSkelAssets());
    EXPECT_FALSE(SkelAssetsDownloadManager::skelAssetsRequiresUpdate());
    // The service's version is kept only when it is above the installed one, so no preference is
    // written at all.
    EXPECT_FALSE(Prefs::prefs()->findValue("skelassets.serverusn")) << "1 is not above the installed 1";
    EXPECT_TRUE(fs::exists(SkelAssetsDownloadManager::getSkelAssetsAssetDir() + "skel/previews/Tiny/ocean/index.png"));
    EXPECT_EQ(server.requests("/app/getskelassetsversion").size(), 1u);
}

struct MediaLibraryTest : test::ServiceTest {
    MediaLibraryTest() {
        for (const char* theme : {"Ocean", "Space", "Fall", "Green Earth", "Images", "Hardware", "Zolvie", "Farm"}) {
            folder.write(fmt::format("_app/medialib/{}/index.png", theme), "png");
            // Farm gets a picture but no manifest. That makes it a category when downloads are on,
            // but never a theme in these tests until a manifest comes with a whole library.
            if (std::string_view(theme) != "Farm")
                folder.write(fmt::format("_app/medialib/{}/index.json", theme), "{}");
        }
        // A plain file beside the theme folders, which must not be listed as a theme.
        folder.write("_app/medialib/strings.json", "{}");
    }
    // The language is shared by all tests, so the German one must not leave it changed.
    ~MediaLibraryTest() override { VexlorI18N::setLanguageHack("en"); }

    static std::vector<std::string> names(const std::vector<MediaLibraryCategory>& categories) {
        std::vector<std::string> result;
        for (const MediaLibraryCategory& category : categories) result.push_back(category.m_sName);
        return result;
    }

    MediaLibrary media;
};

TEST_F(MediaLibraryTest, ThemesAndCategoriesFollowTheLanguageAndTheMediaKinds) {
    // Farm is missing for want of a manifest; Hardware is left out although it has one.
    EXPECT_THAT(media.getThemeIds(), UnorderedElementsAre("Ocean", "Space", "Fall", "Green Earth", "Images", "Zolvie"));
    const MediaTypes sounds(MediaTypes::xSound);
    // The kinds of media choose the categories: sounds alone give three, and adding images brings
    // Space, Fall and Green Earth. Images is a theme but appears in neither list.
    EXPECT_THAT(names(media.getCategories(sounds)), UnorderedElementsAre("Ocean", "Zolvie", "Farm"));
    EXPECT_THAT(names(media.getCategories(MediaTypes(MediaTypes::xSound | MediaTypes::xImage))),
                UnorderedElementsAre("Ocean", "Space", "Fall", "Green Earth", "Zolvie", "Farm"));
    const std::vector<MediaLibraryCategory> categories = media.getCategories(sounds);
    // The order of the categories is not fixed, so the expected path is built from the name of
    // whichever comes first.
    EXPECT_EQ(categories[0].m_sImageFile, media.getDir() + categories[0].m_sName + "/index.png");
    EXPECT_EQ(media.getActorRelativePath("Oc:ba:Reef", "actor"), "medialib/Oc:ba:Reef.actor");

    VexlorI18N::setLanguageHack("de");
    // Themes depend on the language: of the six offered in English, only Ocean and Images are left
    // in German.
    EXPECT_THAT(media.getThemeIds(), UnorderedElementsAre("Ocean", "Images"));
    // Downloads are off here, so a category needs its manifest.
    EXPECT_THAT(names(media.getCategories(sounds)), UnorderedElementsAre("Ocean"));
    // The plain name gets the language folder, de, in its path; the prefixed id asked for in
    // English above got none.
    EXPECT_EQ(media.getActorRelativePath("Reef", "actor"), "medialib/de/Reef.actor");
}

TEST_F(MediaLibraryTest, AManifestMissingFromThePackageComesFromTheDownload) {
    runtime::Utils::removeFile(media.getDir() + "Space/index.json");
    // The path points to the download folder even before a file is there, so a caller still has to
    // check that it exists. Space therefore stays out of the themes until the manifest is written
    // below.
    EXPECT_EQ(media.getThemeManifestFile("Space"),
              MediaLibraryDownloadManager::getMedialibAssetDir() + "medialib/Space/index.json");
    EXPECT_THAT(media.getThemeIds(), testing::Not(testing::Contains("Space")));
    folder.write("_app/medialibassets/medialib/Space/index.json", "{}");
    EXPECT_THAT(media.getThemeIds(), testing::Contains("Space"));
    // A manifest that the package does hold is still taken from the package.
    EXPECT_EQ(media.getThemeManifestFile("Ocean"), media.getDir() + "Ocean/index.json");
}

TEST_F(MediaLibraryTest, TheAppsOwnLibraryOffersEveryThemeWithTheFilesItListsBeforeAnyDownload) {
    // The app's assets are found from the running program: the folder above the one that holds the
    // executable, then "assets". For /out/bin/tests that is /out/assets, so the test relies on
    // this build layout.
    const fs::path package = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "assets";
    engine::FileUtils::sharedInstance()->addSearchPath(package.string());
    media.unpack();
    // Needed only while unpacking; the search path belongs to a shared object and would otherwise
    // reach other tests.
    engine::FileUtils::sharedInstance()->removeSearchPath(package.string());
    // With no download folder, each manifest and file found below must have come from the package.
    ASSERT_FALSE(fs::exists(MediaLibraryDownloadManager::getMedialibAssetDir()));

    const std::vector<std::string> themes = media.getThemeIds();
    // A superset, so that further themes in the package do not break the test.
    EXPECT_THAT(themes, testing::IsSupersetOf({"Ocean", "Space", "Farm", "Jungle", "City", "Food"}));
    for (const std::string& theme : themes) {
        SCOPED_TRACE(theme);
        EXPECT_EQ(media.getThemeManifestFile(theme), media.getDir() + theme + "/index.json");
        util::JsonDocument manifest;
        ASSERT_TRUE(util::JsonUtils::readUnencrypted(manifest, media.getThemeManifestFile(theme)));
        ASSERT_TRUE(manifest.IsArray() && !manifest.Empty());
        // The first item of each section is there to be shown.
        for (const util::JsonValue& section : manifest.GetArray()) {
            const util::JsonValue& first = section["entries"][0];
            // The first entry is either a file or a group with entries of its own; for a group the
            // check goes one level down to the group's first file. The path is then the library
            // folder, the id, a dot and the type.
            const util::JsonValue& file = first.HasMember("entries") ? first["entries"][0] : first;
            EXPECT_TRUE(fs::exists(media.getDir() + file["id"].GetString() + "." + file["type"].GetString()))
                << file["id"].GetString();
        }
    }
}

TEST_F(MediaLibraryTest, NamesAreLookedUpUnderTheThemesAndSectionsInitials) {
    // At most two letters of the theme and of the section are used: Ocean and backgrounds give
    // "Oc:ba:". A shorter name is taken whole, and an empty one still leaves its colon, so the id
    // keeps three fields.
    EXPECT_EQ(media.translate("Reef", "Ocean", "backgrounds"), "Oc:ba:Reef");
    EXPECT_EQ(media.translate("Reef", "O", ""), "O::Reef");
    EXPECT_EQ(media.translate("Reef", "", "b"), ":b:Reef");
}

TEST_F(MediaLibraryTest, UnpackingReplacesTheLibraryWholeOrNotAtAll) {
    // The folder stands in for the app package: unpack() finds medialib.zip there through the
    // search paths.
    engine::FileUtils::sharedInstance()->addSearchPath(folder.path("package"));
    const std::string packaged = folder.path("package/medialib.zip");

    media.unpack();  // no archive
    EXPECT_TRUE(fs::exists(media.getDir() + "Ocean/index.json"));

    // Only the first 30 bytes of the archive are written, so it is there to be found but cannot be
    // unpacked.
    folder.write("package/medialib.zip", service::zip({{"medialib/Reef/index.json", "{}"}}).substr(0, 30));
    media.unpack();
    EXPECT_TRUE(fs::exists(media.getDir() + "Ocean/index.json")) << "a damaged archive leaves the library";

    folder.write("package/medialib.zip", service::zip({{"medialib/Reef/index.json", "{}"},
                                                       {"medialib/Reef/index.png", "png"},
                                                       {"medialib/strings.json", "{}"}}));
    media.unpack();
    // The whole library is exchanged, not merged: Ocean goes because the new archive lacks it. A
    // downloaded update behaves differently and keeps such files.
    EXPECT_THAT(media.getThemeIds(), ElementsAre("Reef"));
    EXPECT_FALSE(fs::exists(media.getDir() + "Ocean"));
    // No copy of the archive may be left in the support folder after unpacking.
    EXPECT_FALSE(fs::exists(CppUtil::getAppSupportDir() + "medialib.zip"));
    engine::FileUtils::sharedInstance()->removeSearchPath(folder.path("package"));
}

}
}
