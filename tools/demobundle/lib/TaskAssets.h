#pragma once
#include <cstdint>
#include <utility>
#include <vector>

namespace respack {
class BundleWriter;
class TextPainter;
} // namespace respack

// The task screens' pictures (accept, taken, claim, details, give up, the guide
// button), texts, and the base tasks the demo scenarios hand out: the main line
// from the newcomer task on, the activity tasks (ids above 20000), the second
// list and the main task 99999 that stands for "nothing for now".
namespace demobundle {

struct DemoTask {
    uint32_t id, type;
    const char* name;
    const char* target;
    const char* award;
    const char* dscp;
};
// The base tasks (UTF-8 texts).
const std::vector<DemoTask>& taskRecords();

// Adds the task screens' pictures to the package "ui".
void addTaskPictures(respack::BundleWriter& out, const respack::TextPainter& text);
// Appends their texts to the text table.
void addTaskTexts(std::vector<std::pair<unsigned, const char*>>& table);

} // namespace demobundle
