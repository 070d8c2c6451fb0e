/*
 * Sends the check and the deletion to the same address, told apart by the "delete" parameter, and
 * turns either reply into one listener call with a text to show.
 */
#include "data/account/AccountManager.h"

#include "data/i18n/VexlorI18N.h"
#include "data/net/JsonReply.h"
#include "data/net/ServiceCall.h"

namespace data {

void AccountManager::deleteAccount(bool checkOnly, std::string body) {
    ServiceCall::post("/app/deleteaccount")
        .param("delete", !checkOnly)
        .body(std::move(body))
        .send(engine::owningCall(this, [this, checkOnly](const JsonReply& reply) { _answered(checkOnly, reply); }));
}

void AccountManager::deleteParentAccountForKid(bool checkOnly, std::string_view parentToken) {
    deleteAccount(checkOnly, Query().addIfNotEmpty("parentAuthToken", parentToken).str());
}

void AccountManager::_answered(bool checkOnly, const JsonReply& reply) {
    // Locked once and used throughout; when the listener has gone, the reply is dropped.
    const auto listener = m_pListener.lock();
    if (!listener) return;

    if (!reply) {
        // Only a refusal by the service carries an error worth showing. Any other failure starts
        // from an empty `APIError`, whose missing message is then replaced by the default text.
        APIError error = reply.status() == kRequestRefused ? reply.error() : APIError();
        if (error.message.empty()) error.message = VexlorI18N::get("TEXT_SERVER_ERROR_DEFAULT");
        return listener->onAccountManagerDeleteAccount(checkOnly, false, "", error);
    }

    std::string message = reply.text("message");
    if (message.empty()) {
        message = VexlorI18N::get(checkOnly ? "TEXT_SETTINGS_ACCOUNT_DELETE_CONFIRMATION"
                                            : "TEXT_SETTINGS_ACCOUNT_DELETE_SUCCESS");
    }
    listener->onAccountManagerDeleteAccount(checkOnly, true, message, APIError());
}

}
