#pragma once
// The program-wide objects of the shared procedures: made once when the
// shared procedures start (before the application object starts the
// program) and freed when the last start has been matched by an end (after
// the main form is gone).
namespace tw {

// Start: the native-code dictionary, the empty program-wide file-type list,
// the system schemas, then the hook (the user interface's hint window).
void SharedProceduresStart();
// End, in the reverse order: the hook (hint window, connection-types file),
// the file-type list and the last text-file folder.
void SharedProceduresEnd();
int SharedProceduresStartCount();

// What other layers add to both steps; nullptr for nothing.
void SetSharedProceduresHooks(void (*onStart)(), void (*onEnd)());

} // namespace tw
