// task.dat and qvt2.dat come with the application and are rewritten by the
// client: any bytes are refused whole or taken whole, and what is taken writes
// back a file that reads the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FzClient/data/BaseTaskData.h"
#include "FzClient/data/GraphTaskData.h"
#include "fuzz/FuzzSeeds.h"
#include "tools/respack/lib/TaskTableWriter.h"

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

// A task.dat with a task of each table and a qvt2.dat with two picture tasks.
extern "C" void TilloraFuzzSeeds(std::vector<std::string>* out) {
    respack::TaskDatHeader h;
    h.mcheck = 5;
    h.acheck = 6;
    std::vector<respack::TaskDatRecord> tasks(3);
    const uint32_t ids[] = {3, 4, 20001}, types[] = {1, 2, 4};
    for (size_t i = 0; i < tasks.size(); ++i) {
        tasks[i].id = ids[i];
        tasks[i].type = types[i];
        tasks[i].name = "name";
        tasks[i].dscp = "text";
    }
    out->push_back(respack::buildTaskDat(h, tasks));
    std::vector<respack::Qvt2Record> graphs(2);
    graphs[0].id = 1;
    graphs[0].title = "title";
    graphs[1].id = 2;
    graphs[1].pairs[0] = 7;
    graphs[1].pairs[1] = 3;
    out->push_back(respack::buildQvt2Dat(1000, 2, graphs));
}
