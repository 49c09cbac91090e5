#pragma once
#include <string>

namespace GEngine {

// What the update view shows of a download: the bar, the label and the
// failure texts. The values come with each step from the updater's thread;
// nothing here is shared.
class UpdateProgress {
public:
    static constexpr size_t kMaxConfigTip = 255;
    static constexpr size_t kMaxFileTip = 511;

    // received / size within 0..1; 0 for a size of 0 or less.
    static float fraction(double received, double size);
    // "name:12.5%".
    static std::string label(const std::string& fileName, double received, double size);
    // "下载配置文件失败:" and the updater's text (GBK), in UTF-8, at most 255
    // bytes cut at a whole character.
    static std::string configFailTip(const std::string& gbkText);
    // "<name>下载失败:" and the text, at most 511 bytes.
    static std::string fileFailTip(const std::string& fileName, const std::string& gbkText);
};

} // namespace GEngine
