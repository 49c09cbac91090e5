#pragma once
#include <memory>

namespace devserver {

class ActTurn;
class DevServer;
class RanchWorld;

// The task acts, answered from the player's Task section:
//
//   <Task><Item><ID>20011</ID><T>4</T><G>1</G><S>0</S><Get>1</Get><Sort>3</Sort>
//         <Again>1</Again></Item>..</Task>
//
// (G the state, S done, Get whether it can be taken, Again a task that opens
// again once claimed), and the main line still to come in the World:
//
//   <World><MainLine><Item><ID>4</ID><T>1</T>..</Item>..</MainLine></World>
//
// Taking a task (3428) moves it to state 2 and answers its type and state;
// giving one up (3429) removes it; claiming (3427) pays, removes the task (a
// task with Again goes back to state 1, not done, answered with S 0) and, for a
// main task, moves the player's uTask on to the next task of the main line,
// which the reply carries (16777215 when the line is over).
void installTaskActs(DevServer& server, std::shared_ptr<RanchWorld> world);

// The newcomer task (main task 0) goes with the newcomer's gift: removed, and
// the main line moves on in the reply. Nothing when the player does not hold it.
void finishNewcomerTask(ActTurn& t);

} // namespace devserver
