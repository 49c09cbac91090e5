#pragma once
#include "tools/devserver/lib/Reply.h"

#include <map>
#include <string>
#include <vector>

namespace devserver {

class DevServer;
class Scenario;
struct RecordedRequest;

// The game's task page ("up.task.php", no session and no Act): the tasks newer
// than the highest ids the client sends ("M" for the main and second lists,
// "A" for activity tasks, ids above 20000), or the whole list of a table whose
// check number ("MC", "AC") differs from the page's. From a scenario section
//   <TaskPage MCheck="7" ACheck="3">
//     <Item Id="1" Type="1" Name="..." Target="..." Award="..." Dscp="..." Title="..."/>
//   </TaskPage>
struct TaskPage {
    struct Item {
        long long id = 0;
        int type = 1;
        std::vector<std::pair<std::string, std::string>> texts;
    };
    static constexpr long long kActivityIdBase = 20000;

    int mainCheck = 1000;
    int activityCheck = 1000;
    std::vector<Item> items;

    static TaskPage fromScenario(const Scenario& scenario);
    Reply answer(const RecordedRequest& request) const;
};

// Answers both task page paths the game's servers use.
void installTaskPage(DevServer& server, const Scenario& scenario);

} // namespace devserver
