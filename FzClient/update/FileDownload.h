#pragma once
#include "FzClient/http/DownloadDelegate.h"

#include <memory>
#include <string>

namespace GEngine {

class ResUpdate;

// The download delegate the resource update gives each download: the resource
// list or one file. It keeps its updater alive until the download is gone, so
// an update stopped from inside a download callback is deleted only after that
// callback has returned.
class FileDownload : public DownloadDelegate {
public:
    // An empty name is the resource list.
    FileDownload(std::shared_ptr<ResUpdate> owner, std::string name, bool isConfig);
    ~FileDownload() override;

    void didDownloading(int length, int written, int total) override;
    void didFinishDownload(int total) override;
    void didFaildDownload(int written, int total, e_down_error error) override;

    const std::string& name() const { return m_strName; }
    bool isConfig() const { return m_bConfig != 0; }

private:
    std::shared_ptr<ResUpdate> m_owner;
    std::string m_strName;
    unsigned char m_bConfig;
};

} // namespace GEngine
