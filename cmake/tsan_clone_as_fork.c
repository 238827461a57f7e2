/* Linked into every program of a ThreadSanitizer build (MUREL_TSAN), nowhere else.

   QProcess starts a program through clone(CLONE_VM | CLONE_VFORK): the child runs in the
   parent's memory until it calls exec. ThreadSanitizer's clone interceptor treats every
   clone as a fork and resets its state for "the child" - in memory the parent shares, so
   the parent comes back with its other threads marked finished, its mutexes forgotten and
   a flag that makes the next new thread fail with "starting new threads after
   multi-threaded fork". What follows are reports of races on data that is only touched
   under a mutex.

   This definition of clone comes before ThreadSanitizer's and the C library's. A
   vfork-like clone becomes fork(), which ThreadSanitizer handles (the child gets a copy
   of its state); the process id file descriptor that CLONE_PIDFD asks for is opened with
   pidfd_open. Every other clone goes on to the next definition unchanged. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <sched.h>
#include <signal.h>
#include <stdarg.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef CLONE_PIDFD
#define CLONE_PIDFD 0x00001000
#endif

typedef int (*CloneFunction)(int (*)(void *), void *, int, void *, ...);

int clone(int (*fn)(void *), void *stack, int flags, void *arg, ...) {
  va_list rest;
  va_start(rest, arg);
  pid_t *parent_tid = va_arg(rest, pid_t *);
  void *tls = va_arg(rest, void *);
  pid_t *child_tid = va_arg(rest, pid_t *);
  va_end(rest);

  const int vfork_like = CLONE_VM | CLONE_VFORK;
  const int handled = vfork_like | CLONE_PIDFD | CSIGNAL;
  if ((flags & vfork_like) == vfork_like && (flags & ~handled) == 0 &&
      (flags & CSIGNAL) == SIGCHLD) {
    const pid_t pid = fork();
    if (pid == 0) _exit(fn(arg));
    if (pid < 0) return -1;
    if (flags & CLONE_PIDFD) {
      const int fd = (int)syscall(SYS_pidfd_open, pid, 0);
      if (fd < 0) {
        const int error = errno;
        kill(pid, SIGKILL);
        waitpid(pid, NULL, 0);
        errno = error;
        return -1;
      }
      *(int *)parent_tid = fd;
    }
    return pid;
  }

  static CloneFunction next;
  if (!next) next = (CloneFunction)dlsym(RTLD_NEXT, "clone");
  if (!next) {
    errno = ENOSYS;
    return -1;
  }
  return next(fn, stack, flags, arg, parent_tid, tls, child_tid);
}
