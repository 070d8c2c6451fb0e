/*
 * Turns canvas bytes into a file, pairs it with the data, name and order taken from the editor,
 * and hands them all back on restore. Folder and undo id make up the path, so both must be set
 * before execute. The bytes are freed after the write, and later restores depend on the file.
 */
#include "command/paint/ActionSnapshotCommand.h"

#include <fmt/format.h>

#include "command/paint/PaintSnapshotTarget.h"
#include "engine/core/Log.h"
#include "util/files/Files.h"

namespace command {

// m_pBytes is declared before m_iByteCount, so the test sees the pointer already moved in; null
// bytes give a count of 0.
ActionSnapshotCommand::ActionSnapshotCommand(int frameId, std::unique_ptr<uint8_t[]> bytes, int64_t byteCount)
    : m_iFrameId(frameId), m_pBytes(std::move(bytes)), m_iByteCount(m_pBytes ? byteCount : 0) {}

ActionSnapshotCommand::~ActionSnapshotCommand() = default;

void ActionSnapshotCommand::setPreviousFilePathAndPosition(std::string path, float cx, float cy) {
    m_sPreviousFilePath = std::move(path);
    m_fPreviousCx = cx;
    m_fPreviousCy = cy;
}

std::string ActionSnapshotCommand::_getFilePath() const {
    return m_sFolder.empty() ? std::string() : fmt::format("{}pur.{}", m_sFolder, m_iUndoId);
}

void ActionSnapshotCommand::execute() {
    m_bStored = false;
    // Without bytes the write is skipped and the command still counts as stored.
    if (m_pBytes) {
        const std::string path = _getFilePath();
        if (path.empty()) {
            m_pBytes.reset();
            return;
        }
        const std::string_view bytes(reinterpret_cast<const char*>(m_pBytes.get()), static_cast<size_t>(m_iByteCount));
        const bool written = runtime::Utils::write(path, bytes);
        m_pBytes.reset();
        if (!written) {
            // A partial file must not pass for this snapshot later.
            runtime::Utils::removeFile(path);
            return;
        }
    }
    m_bStored = true;
    if (!m_pEditor) {
        return;
    }
    // The editor hears of the file only here, after a failed write has already returned.
    m_pEditor->updateImageData(m_iFrameId, _getFilePath());
    m_vDataSnapshot = m_pEditor->takeDataSnapshot();
    m_sNameSnapshot = m_pEditor->takeNameSnapshot();
    m_iReorderSnapshot = m_pEditor->takeReorderSnapshot();
}

void ActionSnapshotCommand::restoreSnapshot() {
    restore();
}

bool ActionSnapshotCommand::restore() {
    if (!m_pEditor) {
        return false;
    }
    m_pEditor->switchToCostumeWithId(m_iFrameId);
    m_pEditor->restoreDrawing(_getFilePath(), m_iFrameId);
    m_pEditor->restoreDataSnapshot(m_vDataSnapshot, m_iFrameId);
    m_pEditor->restoreNameSnapshot(m_sNameSnapshot, m_iFrameId);
    // -1 is the value before an order has been taken; the frames' order is then left alone.
    if (m_iReorderSnapshot != -1) {
        m_pEditor->restoreReorderSnapshot(m_iReorderSnapshot, m_iFrameId);
    }
    m_pEditor->restoreComplete();
    return true;
}

// CommandManager::undo calls this on the command being undone, and then restoreSnapshot on the one
// beneath it.
void ActionSnapshotCommand::restorePreviousFilePath() {
    if (m_pEditor) {
        m_pEditor->restorePreviousFilePathAndPosition(m_sPreviousFilePath, m_iFrameId, m_fPreviousCx, m_fPreviousCy);
    }
}

// Does not check whether a frame still uses the file; CommandManager::_drop does so before it
// calls this.
void ActionSnapshotCommand::releaseStorage() {
    if (!m_sFolder.empty()) runtime::Utils::removeFile(_getFilePath());
}

void ActionSnapshotCommand::debugDump() const {
    engine::log(".     {}, {}, {}, {}, {}, {:f}, {:f}", m_iUndoId, m_iFrameId, m_sNameSnapshot,
                fmt::join(m_vDataSnapshot, ","), m_sPreviousFilePath, m_fPreviousCx, m_fPreviousCy);
}

}
