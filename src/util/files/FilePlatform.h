#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace util {

/// What the file helpers need of the platform. Until one is installed nothing is deciphered and the package has
/// no folders. Called on any thread.
class FilePlatform {
public:
    virtual ~FilePlatform() = default;

    static FilePlatform& current();
    /// `platform` must outlive its use; null takes it away again.
    static void install(FilePlatform* platform);

    /// The text of an enciphered document. The platform knows the key.
    virtual std::string decipher(std::string_view bytes);
    /// The names of the folders inside a folder of the app's package.
    virtual std::vector<std::string> packagedSubDirs(std::string_view dir);
    virtual void setNoBackup(std::string_view path, bool excluded);
};

}
