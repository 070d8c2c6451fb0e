#pragma once

#include "util/files/FilePlatform.h"

namespace platform {

/// Gives the file helpers the platform's cipher and its view of the app package.
class FileServices : public util::FilePlatform {
public:
    static void install();

    std::string decipher(std::string_view bytes) override;
    std::vector<std::string> packagedSubDirs(std::string_view dir) override;
    void setNoBackup(std::string_view path, bool excluded) override;
};

}
