#pragma once

#include "service/areas/accounts/Accounts.h"
#include "tests/service/support/TestService.h"

namespace test {

/// Stores `user` as the one signed in to the app, after registering them if the name is new.
service::User signIn(TestService& server, const service::User& user);

}
