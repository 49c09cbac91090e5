/*
 * Serves the task page as a list of the tasks the client lacks. fromScenario reads the items once,
 * installTaskPage gives a copy of the page to the handler of each path, and answer filters the
 * items per request, in scenario order, keeping nothing between requests.
 */
#include "tools/devserver/lib/TaskPage.h"

#include "tools/devserver/lib/DevServer.h"
#include "tools/devserver/lib/Envelope.h"
#include "tools/devserver/lib/Scenario.h"
#include "tools/respack/lib/XmlText.h"

#include <cstdlib>
#include <tinyxml.h>

namespace devserver {
namespace {

// A missing parameter gives the fallback, but one that is present without a number gives 0.
long long number(const RecordedRequest& request, const char* key, long long fallback) {
    if (!request.has(key)) return fallback;
    return std::strtoll(request.value(key).c_str(), nullptr, 10);
}

} // namespace

TaskPage TaskPage::fromScenario(const Scenario& scenario) {
    TaskPage page;
    const TiXmlElement* s = scenario.section("TaskPage");
    if (!s) return page;
    s->QueryIntAttribute("MCheck", &page.mainCheck);
    s->QueryIntAttribute("ACheck", &page.activityCheck);
    for (const TiXmlElement* e = s->FirstChildElement("Item"); e; e = e->NextSiblingElement("Item")) {
        Item item;
        if (const char* id = e->Attribute("Id")) item.id = std::strtoll(id, nullptr, 10);
        e->QueryIntAttribute("Type", &item.type);
        // Only the attributes an item has are kept, so the reply leaves the others out instead of
        // sending them empty.
        for (const char* name : {"Name", "Target", "Award", "Dscp", "Title"})
            if (const char* text = e->Attribute(name)) item.texts.emplace_back(name, text);
        page.items.push_back(item);
    }
    return page;
}

Reply TaskPage::answer(const RecordedRequest& request) const {
    const long long mainId = number(request, "M", -1);
    const long long activityId = number(request, "A", -1);
    // A request without MC or AC compares -1 with the page's number, so it gets that whole table
    // unless the page's number is -1 too.
    const bool mainAll = number(request, "MC", -1) != mainCheck;
    const bool activityAll = number(request, "AC", -1) != activityCheck;
    std::string body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Task>" + element("MCheck", mainCheck) +
                       element("ACheck", activityCheck);
    for (const Item& item : items) {
        const bool activity = item.id > kActivityIdBase;
        // Id 20000 still counts as main, 20001 as activity. With AC matching and A at 20005, item
        // 20005 is left out and 20006 is sent.
        const bool newer = activity ? (activityAll || item.id > activityId) : (mainAll || item.id > mainId);
        if (!newer) continue;
        body += "<Item Id=\"" + std::to_string(item.id) + "\" Type=\"" + std::to_string(item.type) + "\"";
        for (const auto& text : item.texts) body += " " + text.first + "=\"" + respack::xmlEscape(text.second) + "\"";
        body += "/>";
    }
    body += "</Task>\n";
    return Reply::raw(body);
}

void installTaskPage(DevServer& server, const Scenario& scenario) {
    const TaskPage page = TaskPage::fromScenario(scenario);
    for (const char* path : {"/up.task.php", "/tillora/up.task.php"})
        server.setPathHandler(path, [page](const RecordedRequest& request) { return page.answer(request); });
}

} // namespace devserver
