#pragma once

namespace devserver {

class ActTurn;

// The player's main task, kept in the own Task section as the reply's items
//   <Task stt="2"><Item><T>1</T><ID>2</ID><S>0</S></Item></Task>
// the last item of type 1 being the current main task (as the client takes it);
// its claim and the line moving on are the task acts' (TaskActs).
namespace maintask {

// The current main task becomes done (S 1) when it is not yet; the reply's Task
// tells the client. Nothing without a main task.
void complete(ActTurn& t);

} // namespace maintask
} // namespace devserver
