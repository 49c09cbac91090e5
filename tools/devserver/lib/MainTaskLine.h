#pragma once
#include <string>

namespace devserver {

class ActTurn;

// The player's main task line, kept in the own Task section as the reply's items
//   <Task stt="2"><Item><T>1</T><ID>2</ID><S>0</S></Item></Task>
// the last item of type 1 being the current main task (as the client takes it).
namespace maintask {

// The current main task becomes done (S 1) when it is not yet; the reply's Task
// tells the client. Nothing without a main task.
void complete(ActTurn& t);
// Main task id is claimed: it leaves the section and the next one (id + 1) is
// taken. The Task element for the reply's result: the claimed task (S 2) first,
// then the next one. A task the player does not hold only gets its S 2.
std::string claim(ActTurn& t, long long id);

} // namespace maintask
} // namespace devserver
