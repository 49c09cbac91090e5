/*
 * Builds the guide document by plain string appending, nesting views in steps and steps in tasks,
 * in the order given. The values are integers and need no escaping, but rootName is inserted as it
 * is and must be a valid element name.
 */
#include "tools/respack/lib/GuideXmlWriter.h"

namespace respack {

namespace {

std::string element(const char* name, int value) {
    return std::string("<") + name + ">" + std::to_string(value) + "</" + name + ">";
}

} // namespace

std::string writeGuideXml(const std::vector<GuideTask>& tasks, const std::string& rootName) {
    std::string out = "<?xml version=\"1.0\" encoding=\"GBK\"?>\n<" + rootName + ">\n";
    for (const GuideTask& t : tasks) {
        out += "  <Task>" + element("TaskID", t.taskId) + "\n";
        for (const GuideStep& s : t.steps) {
            out += "    <Step>" + element("StepID", s.stepId) + element("StepType", s.stepType) +
                   element("TipText", s.tipText) + element("ToastText", s.toastText);
            // A view without ids still yields an empty View element.
            for (const std::vector<int>& view : s.views) {
                out += "<View>";
                for (int id : view) out += element("ViewID", id);
                out += "</View>";
            }
            out += "</Step>\n";
        }
        out += "  </Task>\n";
    }
    out += "</" + rootName + ">\n";
    return out;
}

} // namespace respack
