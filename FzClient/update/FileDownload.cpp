/*
 * Passes a download's callbacks on to its updater, where m_bConfig chooses between the list and a
 * named file; the list's progress is dropped, while failures of both kinds go to one method with
 * the flag and the name.
 */
#include "FzClient/update/FileDownload.h"

#include "FzClient/update/ResUpdate.h"

namespace GEngine {

FileDownload::FileDownload(std::shared_ptr<ResUpdate> owner, std::string name, bool isConfig)
    : m_owner(std::move(owner)), m_strName(std::move(name)), m_bConfig(isConfig ? 1 : 0) {}

FileDownload::~FileDownload() = default;

void FileDownload::didDownloading(int length, int written, int total) {
    if (!m_bConfig) m_owner->fileDownloading(m_strName, length, written, total);
}

void FileDownload::didFinishDownload(int) {
    if (m_bConfig)
        m_owner->configDownloaded();
    else
        m_owner->fileDownloaded(m_strName);
}

void FileDownload::didFaildDownload(int written, int total, e_down_error error) {
    m_owner->downloadFailed(m_bConfig != 0, m_strName, written, total, error);
}

} // namespace GEngine
