#include "tests/data/support/ServiceTest.h"

#include "data/i18n/VexlorI18N.h"
#include "data/messages/ImageManager.h"
#include "data/net/ServerUtils.h"
#include "data/storage/Prefs.h"
#include "engine/core/FileUtils.h"

namespace test {

ServiceTest::WritablePath::WritablePath(const TempFolder& folder) {
    engine::FileUtils::sharedInstance()->setWritablePath(folder.path());
    // No package or search paths, as in a process of its own: an earlier test may have left the app's.
    engine::FileUtils::sharedInstance()->setPackagePath("");
    engine::FileUtils::sharedInstance()->setSearchPaths({});
}

ServiceTest::ServiceTest(TestService::Setup setup) : server(std::move(setup)) {
    data::Prefs::prefs()->sync();
    ServerUtils::load();
    data::ImageManager::sharedInstance()->load();
    // Each text is its key, whatever an earlier test loaded.
    VexlorI18N::setLanguage("en");
}

}
