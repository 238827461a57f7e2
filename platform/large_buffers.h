#pragma once
// Process-wide allocation settings for programs that hold very large data: buffers of a
// megabyte or more are taken from the system on their own and given back when freed, and
// every thread allocates from one pool. Without them the C library raises that size as
// large buffers come and go, and each worker thread keeps a pool of its own, so the memory
// of freed search results and sort arrays stays in the process (over a hundred megabytes
// at ten million lines). The programs allocate in large pieces, so one pool costs no speed.
namespace murel::platform {

void GiveLargeBuffersBack();

}  // namespace murel::platform
