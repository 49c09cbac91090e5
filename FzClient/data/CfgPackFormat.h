#pragma once
#include <cstddef>
#include <cstdint>

// Layout of the configuration pack "/res/cfg.dat", shared by the client's reader
// and the resource builder so both agree on every constant.
namespace GEngine::cfgpack {

// Three header words (free for the writer), then the entry count.
constexpr size_t kHeaderSize = 16;
constexpr size_t kCountOffset = 12;
// Directory record: NUL-terminated name, absolute data offset, data length.
constexpr size_t kRecordSize = 28;
constexpr size_t kNameSize = 20;
constexpr size_t kMaxNameLength = kNameSize - 1;
constexpr size_t kOffsetField = 20;
constexpr size_t kLengthField = 24;
// Every data byte that is neither 0 nor this key is XORed with it.
constexpr uint8_t kKey = 0xA7;
// First header word written by our builder; the reader does not depend on it.
constexpr uint32_t kMagic = 0x47464354;  // "TCFG"

} // namespace GEngine::cfgpack
