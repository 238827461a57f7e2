#pragma once
// Process-wide allocation setting for programs that hold very large data: buffers of a
// megabyte or more are taken from the system on their own and given back when freed.
// Without it the C library raises that size as large buffers come and go, and the memory of
// freed search results and sort arrays stays in the process (tens of megabytes at ten
// million lines).
namespace murel::platform {

void GiveLargeBuffersBack();

}  // namespace murel::platform
