#pragma once
#include <string>
#include <vector>

// Writes "guide.xml", the newcomer guide script: tasks of steps, every value a
// child element's text.
namespace respack {

struct GuideStep {
    int stepId = 0;
    int stepType = 0;
    int tipText = 0;
    int toastText = 0;
    std::vector<std::vector<int>> views;  // one "View" of "ViewID"s each
};

struct GuideTask {
    int taskId = 0;
    std::vector<GuideStep> steps;
};

std::string writeGuideXml(const std::vector<GuideTask>& tasks, const std::string& rootName = "Guide");

} // namespace respack
