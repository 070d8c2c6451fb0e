/*
 * Passes each board operation straight to the current link, and carries the link's news the other
 * way, to the two stored delegates. Link and delegates sit in one shared state object, so
 * replacing the link leaves the delegates in place. Nothing here takes a lock.
 */
#include "devices/CppVexlorBLE.h"

namespace data {

namespace {

struct LinkState {
    BoardLink idle;
    // Never null. It starts out pointing into this same object, so a copy of the state would still
    // refer to the original's idle link.
    BoardLink* link = &idle;
    engine::Callback<const std::vector<std::string>&> discovery;
    engine::Callback<const BoardProgress&> progress;
};

LinkState& state() {
    // Built on first use, so even a call made during static initialisation finds a link in place.
    static LinkState instance;
    return instance;
}

BoardLink& link() {
    return *state().link;
}

}

void CppVexlorBLE::setLink(BoardLink* link) {
    // Null becomes the idle link here, which is why `link()` can dereference without a check.
    state().link = link ? link : &state().idle;
}

void CppVexlorBLE::startDiscovery() {
    link().startDiscovery();
}

void CppVexlorBLE::stopDiscovery() {
    link().stopDiscovery();
}

void CppVexlorBLE::setDiscoveryDelegate(engine::Callback<const std::vector<std::string>&> delegate) {
    state().discovery = std::move(delegate);
}

void CppVexlorBLE::setUpdateProgressDelegate(engine::Callback<const BoardProgress&> delegate) {
    state().progress = std::move(delegate);
}

void CppVexlorBLE::connectDevice(int index) {
    link().connectDevice(index);
}

void CppVexlorBLE::disconnectDevice() {
    link().disconnectDevice();
}

bool CppVexlorBLE::isConnected() {
    return link().isConnected();
}

void CppVexlorBLE::sendPasscode(std::string_view passcode) {
    link().sendPasscode(passcode);
}

void CppVexlorBLE::upload(const uint8_t* bytes, size_t size, std::string_view passcode) {
    link().upload(bytes, size, passcode);
}

void CppVexlorBLE::flushReceivedBytes() {
    link().flushReceivedBytes();
}

uint32_t CppVexlorBLE::sendCommand(uint32_t command, uint32_t a, uint32_t b) {
    return link().sendCommand(command, a, b);
}

uint32_t CppVexlorBLE::getLastRegisterValue(uint32_t registerNumber) {
    return link().getLastRegisterValue(registerNumber);
}

void CppVexlorBLE::commandComplete() {
    link().commandComplete();
}

bool CppVexlorBLE::hasCommandResponse(uint32_t command) {
    return link().hasCommandResponse(command);
}

uint32_t CppVexlorBLE::getCommandResponse(uint32_t command) {
    return link().getCommandResponse(command);
}

void CppVexlorBLE::reportDevices(const std::vector<std::string>& names) {
    engine::notify(state().discovery, names);
}

void CppVexlorBLE::reportProgress(const BoardProgress& progress) {
    engine::notify(state().progress, progress);
}

}
