/*
 * Marks the player's current main task done, in the world and in the reply. The task is looked up
 * in the own Task section and, if still open, is changed there, stamped and echoed as one item.
 */
#include "tools/devserver/lib/MainTaskLine.h"

#include "tools/devserver/lib/ActTurn.h"
#include "tools/devserver/lib/Envelope.h"
#include "tools/devserver/lib/RanchWorld.h"

#include <string>
#include <tinyxml.h>

namespace devserver {
namespace maintask {
namespace {

using W = RanchWorld;
constexpr long long kMainType = 1;
constexpr long long kOpen = 0;
constexpr long long kDone = 1;

TiXmlElement* current(TiXmlElement* tasks) {
    TiXmlElement* last = nullptr;
    // T is tested as a bit, so a T of 3 counts as well as 1.
    for (TiXmlElement* i = tasks->FirstChildElement("Item"); i; i = i->NextSiblingElement("Item"))
        if (W::number(i, "T", 0) & kMainType) last = i;
    return last;
}

std::string item(long long id, long long state) {
    return "<Item>" + element("T", kMainType) + element("ID", id) + element("S", state) + "</Item>";
}

} // namespace

void complete(ActTurn& t) {
    TiXmlElement* tasks = t.own("Task");
    TiXmlElement* task = current(tasks);
    // A task past the open state is left alone, so a second call adds neither a stamp nor a reply
    // item.
    if (!task || W::number(task, "S", kOpen) != kOpen) return;
    W::setNumber(task, "S", kDone);
    t.ownChanged("Task");
    t.result("<Task>" + item(W::number(task, "ID", 0), kDone) + "</Task>");
}

} // namespace maintask
} // namespace devserver
