/* Starts a program as a user would and times it from the launch command to its first painted
 * window on the X display; then, once it has settled, sums the memory of its processes, and
 * closes it as a user closes a window.
 *
 *   first_window [--settle MS] [--timeout MS] [--wine-prefix DIR] --class NAME -- COMMAND [ARG...]
 *
 * Prints one line: "window_ms=... pss_kib=... processes=... own_kib=... class=..." (window_ms=-
 * on a timeout; own_kib=- where the page frames cannot be read: not root). The same for every program: a window is a top-level X window of the program (its
 * WM_CLASS holds NAME: Wine names a window's class after its executable, so that the window
 * Wine shows while it makes a prefix is not the program's), at least kMinSide pixels each
 * way, viewable, that was not there before the launch; it is painted when its area on
 * the screen (the server's root has a black background: run Xvfb with -br) is no longer one
 * colour, that is when the commonest colour covers less than kPaintedShare of it.
 * Its processes: those of the session the command was started in, and with --wine-prefix
 * every process that runs with that WINEPREFIX (Wine's server and its system processes). */
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { kMinSide = 64, kSampleStep = 3, kPollUs = 2000, kCloseWaitMs = 8000 };
static const double kPaintedShare = 0.99;

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static void sleep_ms(int ms) {
  struct timespec t = {ms / 1000, (ms % 1000) * 1000000L};
  nanosleep(&t, NULL);
}

static int fail(const char *message) {
  fprintf(stderr, "first_window: %s\n", message);
  return 2;
}

/* ---- windows ---- */

static int ignore_x_error(Display *display, XErrorEvent *event) {
  (void)display;
  (void)event;
  return 0;
}

typedef struct {
  Window *ids;
  unsigned count;
} WindowSet;

static WindowSet top_level_windows(Display *display) {
  Window root_return, parent;
  WindowSet set = {NULL, 0};
  XQueryTree(display, DefaultRootWindow(display), &root_return, &parent, &set.ids, &set.count);
  return set;
}

static int in_set(const WindowSet *set, Window window) {
  for (unsigned i = 0; i < set->count; ++i) {
    if (set->ids[i] == window) return 1;
  }
  return 0;
}

static int compare_pixels(const void *a, const void *b) {
  const unsigned long x = *(const unsigned long *)a, y = *(const unsigned long *)b;
  return x < y ? -1 : x > y;
}

/* Whether the window's area on the screen shows more than one colour. */
static int painted(Display *display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return 0;
  if (attributes.map_state != IsViewable || attributes.width < kMinSide ||
      attributes.height < kMinSide) {
    return 0;
  }
  const Window root = DefaultRootWindow(display);
  int x, y;
  Window child;
  XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child);
  const int screen_width = DisplayWidth(display, DefaultScreen(display));
  const int screen_height = DisplayHeight(display, DefaultScreen(display));
  const int left = x < 0 ? 0 : x, top = y < 0 ? 0 : y;
  int right = x + attributes.width, bottom = y + attributes.height;
  if (right > screen_width) right = screen_width;
  if (bottom > screen_height) bottom = screen_height;
  if (right - left < kMinSide || bottom - top < kMinSide) return 0;
  XImage *image = XGetImage(display, root, left, top, right - left, bottom - top, AllPlanes, ZPixmap);
  if (!image) return 0;
  const size_t most = (size_t)((right - left) / kSampleStep + 1) * ((bottom - top) / kSampleStep + 1);
  unsigned long *samples = malloc(most * sizeof *samples);
  size_t count = 0;
  for (int row = 0; row < bottom - top; row += kSampleStep) {
    for (int column = 0; column < right - left; column += kSampleStep) {
      samples[count++] = XGetPixel(image, column, row);
    }
  }
  XDestroyImage(image);
  qsort(samples, count, sizeof *samples, compare_pixels);
  size_t longest = 0, run = 0;
  for (size_t i = 0; i < count; ++i) {
    run = i > 0 && samples[i] == samples[i - 1] ? run + 1 : 1;
    if (run > longest) longest = run;
  }
  free(samples);
  return (double)longest < kPaintedShare * (double)count;
}

static char found_class[256] = "-";

/* Whether the window's WM_CLASS, instance or class, holds the name; notes the class. */
static int of_program(Display *display, Window window, const char *name) {
  XClassHint hint = {NULL, NULL};
  if (!XGetClassHint(display, window, &hint)) return 0;
  const int matches = (hint.res_name && strcasestr(hint.res_name, name)) ||
                      (hint.res_class && strcasestr(hint.res_class, name));
  if (matches) snprintf(found_class, sizeof found_class, "%s/%s", hint.res_name ? hint.res_name : "",
                        hint.res_class ? hint.res_class : "");
  if (hint.res_name) XFree(hint.res_name);
  if (hint.res_class) XFree(hint.res_class);
  return matches;
}

/* The first new window of the program that is painted, or 0. */
static Window find_painted(Display *display, const WindowSet *before, const char *name) {
  WindowSet now = top_level_windows(display);
  Window found = 0;
  for (unsigned i = 0; i < now.count && !found; ++i) {
    if (!in_set(before, now.ids[i]) && of_program(display, now.ids[i], name) &&
        painted(display, now.ids[i])) {
      found = now.ids[i];
    }
  }
  if (now.ids) XFree(now.ids);
  return found;
}

/* As a window's close button does: WM_DELETE_WINDOW to every new window that takes it. */
static void close_windows(Display *display, const WindowSet *before) {
  const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
  const Atom delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);
  WindowSet now = top_level_windows(display);
  for (unsigned i = 0; i < now.count; ++i) {
    XWindowAttributes attributes;
    if (in_set(before, now.ids[i]) || !XGetWindowAttributes(display, now.ids[i], &attributes) ||
        attributes.map_state != IsViewable) {
      continue;
    }
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = now.ids[i];
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)delete_window;
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, now.ids[i], False, NoEventMask, &event);
  }
  XFlush(display);
  if (now.ids) XFree(now.ids);
}

/* ---- processes ---- */

static int read_file(const char *path, char *buffer, size_t size) {
  FILE *file = fopen(path, "r");
  if (!file) return -1;
  const size_t got = fread(buffer, 1, size - 1, file);
  fclose(file);
  buffer[got] = 0;
  return (int)got;
}

static pid_t session_of(pid_t pid) {
  char path[64], stat[1024];
  snprintf(path, sizeof path, "/proc/%d/stat", pid);
  if (read_file(path, stat, sizeof stat) <= 0) return -1;
  /* After the command's name in parentheses: state ppid pgrp session. */
  const char *rest = strrchr(stat, ')');
  int ppid, group, session;
  char state;
  if (!rest || sscanf(rest + 1, " %c %d %d %d", &state, &ppid, &group, &session) != 4) return -1;
  return session;
}

static int has_prefix(pid_t pid, const char *wanted) {
  char path[64];
  static char environ_text[1 << 17];
  snprintf(path, sizeof path, "/proc/%d/environ", pid);
  const int size = read_file(path, environ_text, sizeof environ_text);
  for (int at = 0; at < size; at += (int)strlen(environ_text + at) + 1) {
    if (strcmp(environ_text + at, wanted) == 0) return 1;
  }
  return 0;
}

static long pss_kib(pid_t pid) {
  char path[64], text[4096];
  snprintf(path, sizeof path, "/proc/%d/smaps_rollup", pid);
  if (read_file(path, text, sizeof text) <= 0) return -1;
  const char *line = strstr(text, "\nPss:");
  long kib = -1;
  if (line) sscanf(line + 5, "%ld", &kib);
  return kib;
}

/* The physical pages its processes hold, each counted once however many of them map it: a
 * program's own memory as it would be with nothing else running. PSS divides a shared page
 * among all that map it, so a program's PSS falls when other programs map its libraries (an
 * X server's GL driver shares libLLVM with a GTK program's); these pages do not. The page
 * frames come from /proc/PID/pagemap, which gives them to root only. */
typedef struct {
  unsigned long long *frames;
  size_t count, capacity;
  int unreadable;
} PageFrames;

static void add_frames(pid_t pid, void *context) {
  PageFrames *pages = context;
  char path[64], line[4096];
  snprintf(path, sizeof path, "/proc/%d/maps", pid);
  FILE *maps = fopen(path, "r");
  snprintf(path, sizeof path, "/proc/%d/pagemap", pid);
  FILE *pagemap = fopen(path, "rb");
  if (!maps || !pagemap) {
    if (maps) fclose(maps);
    if (pagemap) fclose(pagemap);
    return;
  }
  const long page = sysconf(_SC_PAGESIZE);
  unsigned long long entries[512];
  while (fgets(line, sizeof line, maps)) {
    unsigned long long from, to;
    if (sscanf(line, "%llx-%llx", &from, &to) != 2 || strstr(line, "[vsyscall]")) continue;
    for (unsigned long long at = from / page; at < to / page;) {
      const size_t want = (size_t)(to / page - at) < 512 ? (size_t)(to / page - at) : 512;
      if (fseeko(pagemap, (off_t)(at * sizeof entries[0]), SEEK_SET) != 0) break;
      const size_t got = fread(entries, sizeof entries[0], want, pagemap);
      if (got == 0) break;
      for (size_t i = 0; i < got; ++i) {
        if (!(entries[i] >> 63)) continue;  /* not resident */
        const unsigned long long frame = entries[i] & ((1ULL << 55) - 1);
        if (frame == 0) { pages->unreadable = 1; continue; }
        if (pages->count == pages->capacity) {
          pages->capacity = pages->capacity ? pages->capacity * 2 : 1 << 16;
          pages->frames = realloc(pages->frames, pages->capacity * sizeof *pages->frames);
          if (!pages->frames) { pages->unreadable = 1; pages->count = pages->capacity = 0; return; }
        }
        pages->frames[pages->count++] = frame;
      }
      at += got;
    }
  }
  fclose(maps);
  fclose(pagemap);
}

static int by_frame(const void *a, const void *b) {
  const unsigned long long x = *(const unsigned long long *)a, y = *(const unsigned long long *)b;
  return x < y ? -1 : x > y;
}

/* The kibibytes of the distinct frames, or -1 where the frames could not be read. */
static long own_kib(PageFrames *pages) {
  if (pages->unreadable || pages->count == 0) return -1;
  qsort(pages->frames, pages->count, sizeof *pages->frames, by_frame);
  size_t distinct = 0;
  for (size_t i = 0; i < pages->count; ++i) {
    if (i == 0 || pages->frames[i] != pages->frames[i - 1]) ++distinct;
  }
  return (long)(distinct * (size_t)(sysconf(_SC_PAGESIZE) / 1024));
}

/* Calls `each` for every process of the session or of the Wine prefix. */
static int for_each_process(pid_t session, const char *prefix_entry, void (*each)(pid_t, void *),
                            void *context) {
  DIR *proc = opendir("/proc");
  if (!proc) return 0;
  int count = 0;
  for (struct dirent *entry; (entry = readdir(proc));) {
    const pid_t pid = (pid_t)atoi(entry->d_name);
    if (pid <= 0 || pid == getpid()) continue;
    if (session_of(pid) == session || (prefix_entry && has_prefix(pid, prefix_entry))) {
      ++count;
      if (each) each(pid, context);
    }
  }
  closedir(proc);
  return count;
}

static void add_pss(pid_t pid, void *total) {
  const long kib = pss_kib(pid);
  if (kib > 0) *(long *)total += kib;
}

static void send_signal(pid_t pid, void *signal_number) { kill(pid, *(int *)signal_number); }

int main(int argc, char **argv) {
  int settle_ms = 1500, timeout_ms = 60000, first = 1;
  const char *prefix = NULL, *name = NULL;
  for (; first < argc && strcmp(argv[first], "--") != 0; first += 2) {
    if (first + 1 >= argc) return fail("an option lacks its value");
    if (strcmp(argv[first], "--settle") == 0) {
      settle_ms = atoi(argv[first + 1]);
    } else if (strcmp(argv[first], "--timeout") == 0) {
      timeout_ms = atoi(argv[first + 1]);
    } else if (strcmp(argv[first], "--class") == 0) {
      name = argv[first + 1];
    } else if (strcmp(argv[first], "--wine-prefix") == 0) {
      prefix = argv[first + 1];
    } else {
      return fail("usage: first_window [--settle MS] [--timeout MS] [--wine-prefix DIR] --class NAME -- COMMAND...");
    }
  }
  if (!name) return fail("--class NAME is needed: which program's window to wait for");
  if (first + 1 >= argc) return fail("no command given after --");
  char prefix_entry[4096];
  if (prefix) snprintf(prefix_entry, sizeof prefix_entry, "WINEPREFIX=%s", prefix);

  Display *display = XOpenDisplay(NULL);
  if (!display) return fail("cannot open the X display (DISPLAY)");
  XSetErrorHandler(ignore_x_error);
  const WindowSet before = top_level_windows(display);

  const double start = now_ms();
  const pid_t child = fork();
  if (child < 0) return fail("cannot fork");
  if (child == 0) {
    setsid();
    execvp(argv[first + 1], argv + first + 1);
    fprintf(stderr, "first_window: cannot run %s: %s\n", argv[first + 1], strerror(errno));
    _exit(127);
  }
  double elapsed = -1;
  while (now_ms() - start < timeout_ms) {
    if (find_painted(display, &before, name)) {
      elapsed = now_ms() - start;
      break;
    }
    if (waitpid(child, NULL, WNOHANG) == child) break;
    usleep(kPollUs);
  }

  long total = 0, own = -1;
  int processes = 0;
  PageFrames pages = {NULL, 0, 0, 0};
  if (elapsed >= 0) {
    sleep_ms(settle_ms);
    processes = for_each_process(child, prefix ? prefix_entry : NULL, add_pss, &total);
    for_each_process(child, prefix ? prefix_entry : NULL, add_frames, &pages);
    own = own_kib(&pages);
    free(pages.frames);
  }
  if (elapsed >= 0 && own >= 0) {
    printf("window_ms=%.1f pss_kib=%ld processes=%d own_kib=%ld class=%s\n", elapsed, total,
           processes, own, found_class);
  } else if (elapsed >= 0) {
    printf("window_ms=%.1f pss_kib=%ld processes=%d own_kib=- class=%s\n", elapsed, total,
           processes, found_class);
  } else {
    printf("window_ms=- pss_kib=- processes=0 own_kib=- class=-\n");
  }
  fflush(stdout);

  /* Closed as a user closes it; what is left of the session after that is ended. */
  close_windows(display, &before);
  const double closing = now_ms();
  while (now_ms() - closing < kCloseWaitMs && for_each_process(child, NULL, NULL, NULL) > 0) {
    waitpid(child, NULL, WNOHANG);
    sleep_ms(20);
  }
  int signal_number = SIGKILL;
  if (for_each_process(child, NULL, NULL, NULL) > 0) {
    fprintf(stderr, "first_window: %s did not close; killed\n", argv[first + 1]);
    for_each_process(child, NULL, send_signal, &signal_number);
  }
  waitpid(child, NULL, 0);
  XCloseDisplay(display);
  return elapsed >= 0 ? 0 : 1;
}
