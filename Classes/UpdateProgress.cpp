/*
 * Works out the bar's fraction, the percent label and the two failure texts purely from the values
 * handed in.
 */
#include "Classes/UpdateProgress.h"

#include "FzClient/data/TextCodec.h"
#include "FzCore/base/Utf8Text.h"

#include <cstdio>

namespace GEngine {

namespace {

std::string utf8Of(const std::string& gbk) {
    std::string out;
    // Text that does not convert is dropped whole, so the tip then ends after its fixed prefix.
    return gbkToUtf8(gbk, out) ? out : std::string();
}

} // namespace

float UpdateProgress::fraction(double received, double size) {
    // Written as negations so that a NaN also gives 0.
    if (!(size > 0) || !(received > 0)) return 0.0f;
    return received >= size ? 1.0f : static_cast<float>(received / size);
}

std::string UpdateProgress::label(const std::string& fileName, double received, double size) {
    char percent[32];
    // 512 of 4096 gives 0.125 and so ":12.5%"; the fraction's upper limit of 1 keeps the text well
    // inside the buffer.
    std::snprintf(percent, sizeof percent, ":%0.1f%%", fraction(received, size) * 100.0);
    return fileName + percent;
}

std::string UpdateProgress::configFailTip(const std::string& gbkText) {
    return utf8CutBytes("下载配置文件失败:" + utf8Of(gbkText), kMaxConfigTip);
}

std::string UpdateProgress::fileFailTip(const std::string& fileName, const std::string& gbkText) {
    return utf8CutBytes(fileName + "下载失败:" + utf8Of(gbkText), kMaxFileTip);
}

} // namespace GEngine
