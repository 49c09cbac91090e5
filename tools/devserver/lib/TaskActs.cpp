/*
 * Runs the task acts on the player's own Task list, changing its XML elements in place. Each act
 * looks its task up with findTask, fails if the player does not hold it, then edits or removes it,
 * reports the section with ownChanged and adds XML to the reply piece by piece. Claiming a main
 * task also calls advanceMainLine, which takes the next task out of the World's main line and
 * gives it to the player.
 */
#include "tools/devserver/lib/TaskActs.h"

#include "tools/devserver/lib/ActTurn.h"
#include "tools/devserver/lib/Envelope.h"
#include "tools/devserver/lib/RanchWorld.h"
#include "tools/devserver/lib/ServerTexts.h"

#include <tinyxml.h>

namespace devserver {
namespace {

using W = RanchWorld;
using S = ServerTexts;

constexpr long long kTaskGiftGold = 30;
constexpr long long kTaskGiftExp = 10;
constexpr long long kTakenState = 2;
constexpr long long kLineOver = 16777215;
constexpr long long kMainBit = 1;
constexpr long long kNewcomerTask = 0;

TiXmlElement* findTask(ActTurn& t, long long id) {
    TiXmlElement* tasks = t.own("Task");
    for (TiXmlElement* i = tasks ? tasks->FirstChildElement("Item") : nullptr; i; i = i->NextSiblingElement("Item"))
        if (W::number(i, "ID", -1) == id) return i;
    return nullptr;
}

// The task goes from the player's list.
void removeTask(ActTurn& t, TiXmlElement* task) {
    // TinyXML deletes the element here, so callers must have read what they need from task before.
    // The Task section exists, since task was found in it.
    t.own("Task")->RemoveChild(task);
    t.ownChanged("Task");
}

// The main line moves past the task just finished: the next task of the World's
// main line joins the player's list (and the reply), uTask names it, or says
// the line is over.
void advanceMainLine(ActTurn& t, long long finished) {
    TiXmlElement* line = t.world().table("MainLine");
    TiXmlElement* next = nullptr;
    // Takes the first item in document order with a larger ID, not the smallest one, so the line
    // has to be sorted: after task 3, a line of 7, 4 would give 7.
    for (TiXmlElement* i = line ? line->FirstChildElement("Item") : nullptr; i && !next; i = i->NextSiblingElement("Item"))
        if (W::number(i, "ID", -1) > finished) next = i;
    W::setNumber(t.own("LScene"), "uTask", next ? W::number(next, "ID", kLineOver) : kLineOver);
    t.ownChanged("LScene");
    if (!next) return;
    // The text and the copy inserted into the player's list must both be made before RemoveChild,
    // which deletes next.
    const std::string item = xmlText(next);
    t.own("Task")->InsertEndChild(*next);
    line->RemoveChild(next);
    t.ownChanged("Task");
    t.result(item);
}

Reply getTask(ActTurn& t) {
    const long long id = t.param("TaskID", -1);
    TiXmlElement* task = findTask(t, id);
    if (!task) return t.fail(S::say(S::NoSuchTask));
    const long long state = W::number(task, "G", 0);
    if (state == 0 || state == 1) W::setNumber(task, "G", kTakenState);
    // Taken: it can no longer be taken, and the exclusive box has done its work.
    W::setNumber(task, "Get", 0);
    W::setNumber(task, "Exclusive", 0);
    t.ownChanged("Task");
    t.result("<Task><Item>" + element("ID", id) + element("T", W::number(task, "T", 0)) +
             element("G", W::number(task, "G", 0)) + "</Item></Task>");
    return t.answer();
}

Reply resignTask(ActTurn& t) {
    const long long id = t.param("TaskID", -1);
    TiXmlElement* task = findTask(t, id);
    if (!task) return t.fail(S::say(S::NoSuchTask));
    removeTask(t, task);
    // Type 0: no task list takes the entry back.
    t.result("<Task><Item>" + element("ID", id) + element("T", 0) + "</Item></Task>");
    return t.answer();
}

Reply taskGift(ActTurn& t) {
    const long long id = t.param("TaskID", -1);
    TiXmlElement* task = findTask(t, id);
    if (!task) return t.fail(S::say(S::NoSuchTask));
    // Stands before any payment. A claim then clears S or removes the task, so claiming again
    // without doing the task anew pays nothing.
    if (W::number(task, "S", 0) == 0) return t.fail(S::say(S::TaskNotDone));
    const long long type = W::number(task, "T", kMainBit);
    // T is tested by bits: 4 with Again set opens again, while 1 or 5 is a main task and is
    // removed whatever Again says. A task without T counts as main.
    const bool again = W::number(task, "Again", 0) != 0 && (type & kMainBit) == 0;
    t.earn("uGold", kTaskGiftGold);
    t.gainExp(kTaskGiftExp);
    t.result("Exp", kTaskGiftExp);
    t.result("Gold", kTaskGiftGold);
    t.dscp(S::say(S::TaskReward));
    if (again) {
        W::setNumber(task, "S", 0);
        W::setNumber(task, "G", 1);
        t.ownChanged("Task");
    } else {
        removeTask(t, task);
    }
    std::string claimed = "<Item>" + element("T", type) + element("ID", id) + element("S", again ? 0 : 1);
    if (again) claimed += element("G", 1);
    // Task stays open here so that the next main task lands beside the claimed one; the closing
    // tag follows after advanceMainLine.
    t.result("<Task>" + claimed + "</Item>");
    if (type & kMainBit) advanceMainLine(t, id);
    t.result("</Task>");
    return t.answer();
}

} // namespace

void finishNewcomerTask(ActTurn& t) {
    TiXmlElement* task = findTask(t, kNewcomerTask);
    if (!task) return;
    removeTask(t, task);
    t.result("<Task>");
    advanceMainLine(t, kNewcomerTask);
    t.result("</Task>");
}

void installTaskActs(DevServer& server, std::shared_ptr<RanchWorld> world) {
    ActTurn::install(server, world, 3428, getTask);
    ActTurn::install(server, world, 3429, resignTask);
    ActTurn::install(server, world, 3427, taskGift);
}

} // namespace devserver
