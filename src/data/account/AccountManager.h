#pragma once

#include <string>
#include <string_view>

#include "data/net/APIError.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/WeakRef.h"

namespace data {

class JsonReply;

class AccountManagerListener {
public:
    virtual ~AccountManagerListener() = default;

    /// There is always something to show: `message` when `ok`, else the error's message.
    virtual void onAccountManagerDeleteAccount(bool checkOnly, bool ok, const std::string& message,
                                               const APIError& error) = 0;
};

/// Deletes the user's account, in two requests: a check that brings the question to ask, then the deletion.
class AccountManager : public engine::Object {
public:
    static AccountManager* create() { return engine::create<AccountManager>(); }

    void setListener(AccountManagerListener* listener) { m_pListener = listener; }
    AccountManagerListener* getListener() const { return m_pListener; }

    void deleteAccount(bool checkOnly, std::string body = {});
    void deleteParentAccountForKid(bool checkOnly, std::string_view parentToken);

private:
    void _answered(bool checkOnly, const JsonReply& reply);

    engine::WeakRef<AccountManagerListener> m_pListener;
};

}
