#pragma once

#include <gtest/gtest.h>

#include "tests/data/support/LocalService.h"
#include "tests/engine/support/TempFolder.h"

namespace test {

/// For tests of the data level that talk to the service: an empty writable path, fresh preferences, English, and
/// `server`. A test with a scene adds a `LocalService` to its own fixture instead.
class ServiceTest : public testing::Test {
protected:
    explicit ServiceTest(TestService::Setup setup = {});

    TempFolder folder;

private:
    /// Made before `server`, which reads the preferences as it starts: the folder is the writable path by then.
    struct WritablePath {
        explicit WritablePath(const TempFolder& folder);
    } m_writablePath{folder};

protected:
    LocalService server;
};

}
