#pragma once

#include <gmock/gmock.h>

#include "data/i18n/VexlorI18N.h"
#include "data/projects/CourseModuleProject.h"
#include "data/storage/Prefs.h"
#include "engine/core/FileUtils.h"
#include "platform/CppUtil.h"
#include "tests/data/support/ProjectFolders.h"
#include "tests/engine/support/TempFolder.h"
#include "util/Utils.h"

namespace test {

/// An empty installation, at a path that holds every folder name that means something to the store.
class StoreTest : public testing::Test {
protected:
    StoreTest() {
        const std::string writable = m_folder.path("temp_projects/shared/explore/templates/00/");
        runtime::Utils::makeDirs(writable);
        engine::FileUtils::sharedInstance()->setWritablePath(writable);
        data::Prefs::prefs()->sync();
        // As in a process of its own, with no package or search paths: each text is its key, whatever an earlier test
        // loaded or left to be found.
        engine::FileUtils::sharedInstance()->setPackagePath("");
        engine::FileUtils::sharedInstance()->setSearchPaths({});
        VexlorI18N::setLanguage("en");
    }

    static void signIn() {
        data::Prefs::prefs()->setValue("user.username", "ada");
        data::Prefs::prefs()->setValue("user.token", "a token");
    }

    static std::vector<std::string> idsOf(const data::ProjectList& projects) {
        std::vector<std::string> ids;
        for (const data::ProjectItem* project : projects) ids.push_back(project->getId());
        return ids;
    }

private:
    TempFolder m_folder;
};

struct FakeModule : data::CourseModuleProject {
    std::string getFullModuleId() const override { return "space:1:2"; }
    std::string getProjectDir() const override { return data::CppUtil::getAppSupportDir() + "courses/space/2/"; }
    void copyCourseManifestFilesTo(const std::string& dir) const override {
        runtime::Utils::write(dir + "moon.png", "moon");
    }
};

}
