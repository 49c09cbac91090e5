// task.dat and qvt2.dat come with the application and are rewritten by the
// client: any bytes are refused whole or taken whole, and what is taken writes
// back a file that reads the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FzClient/data/BaseTaskData.h"
#include "FzClient/data/GraphTaskData.h"

using namespace GEngine;

namespace {

size_t total(const BaseTaskData& d) {
    return d.valueVectorByType(1).size() + d.valueVectorByType(2).size() + d.valueVectorByType(4).size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    BaseTaskData d;
    if (d.loadTaskBytes(bytes)) {
        BaseTaskData back;
        const std::string written = d.buildTaskBytes();
        if (!back.loadTaskBytes(written) || total(back) != total(d) || back.MCheck != d.MCheck ||
            back.buildTaskBytes() != written)
            __builtin_trap();
    } else if (total(d) != 0 || d.MCheck != BaseTaskData::kDefaultCheck || d.getMaxId(1) != BaseTaskData::kNoId) {
        __builtin_trap();
    }

    GraphTaskData g;
    if (g.loadTaskBytes(bytes)) {
        g.setCheck(GraphTaskData::kMinCheck);
        GraphTaskData back;
        if (!back.loadTaskBytes(g.buildTaskBytes()) || back.getGraphTaskInfoSize() != g.getGraphTaskInfoSize())
            __builtin_trap();
    } else if (g.getGraphTaskInfoSize() != 0) {
        __builtin_trap();
    }
    return 0;
}
