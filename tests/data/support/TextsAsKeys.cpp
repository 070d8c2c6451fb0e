/*
 * Clears the package and search paths before it sets the language, since the language's texts are
 * looked for there.
 */
#include "tests/data/support/TextsAsKeys.h"

#include "data/i18n/VexlorI18N.h"
#include "engine/core/FileUtils.h"

namespace test {

void useTextsAsKeys() {
    engine::FileUtils::sharedInstance()->setPackagePath("");
    engine::FileUtils::sharedInstance()->setSearchPaths({});
    VexlorI18N::setLanguage("en");
}

}
