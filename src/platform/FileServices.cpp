/*
 * Passes the file helpers' requests on to `CppUtil`, once `install` has registered the shared
 * object as their platform.
 */
#include "platform/FileServices.h"

#include "engine/core/Immortal.h"
#include "platform/CppUtil.h"
#include "platform/Settings.h"

namespace platform {

void FileServices::install() {
    FilePlatform::install(&engine::immortal<FileServices>());
}

std::string FileServices::decipher(std::string_view bytes) {
    // The key is read from the current settings on each call, so none is kept here.
    return data::CppUtil::decrypt(bytes, Settings::current().cipherKey);
}

std::vector<std::string> FileServices::packagedSubDirs(std::string_view dir) {
    return data::CppUtil::getAndroidSubDirs(dir);
}

void FileServices::setNoBackup(std::string_view path, bool excluded) {
    data::CppUtil::setNoBackup(path, excluded);
}

}
