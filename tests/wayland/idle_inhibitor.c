/* A window that asks the compositor not to go idle while it is seen, as a
 * video player does: an xdg toplevel showing a grey buffer, with a
 * zwp_idle_inhibitor_v1 on its surface. Prints "ready" once the window is
 * shown with its inhibitor, and ends (the inhibitor going with it) when its
 * standard input closes. */
#define _GNU_SOURCE
#include <errno.h>
#include <poll.h>
#include <stdio.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include "idle-inhibit-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

/* The window is 200 by 150 pixels, each 4 bytes in XRGB8888, so a row takes 800 bytes and the
   buffer 120000. */
enum { kWidth = 200, kHeight = 150 };

static struct wl_compositor* compositor;
static struct wl_shm* shm;
static struct xdg_wm_base* wm_base;
static struct zwp_idle_inhibit_manager_v1* inhibit_manager;
/* Set by surface_configure once the first configure has been acknowledged; main waits for it
   before attaching a buffer, as xdg-shell requires. */
static int configured;

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                   uint32_t version) {
  (void)data;
  (void)version;
  /* Each global is bound at version 1; any not offered stays NULL, which main checks before making
     the window. */
  if (strcmp(interface, wl_compositor_interface.name) == 0)
    compositor = wl_registry_bind(registry, name, &wl_compositor_interface, 1);
  else if (strcmp(interface, wl_shm_interface.name) == 0)
    shm = wl_registry_bind(registry, name, &wl_shm_interface, 1);
  else if (strcmp(interface, xdg_wm_base_interface.name) == 0)
    wm_base = wl_registry_bind(registry, name, &xdg_wm_base_interface, 1);
  else if (strcmp(interface, zwp_idle_inhibit_manager_v1_interface.name) == 0)
    inhibit_manager = wl_registry_bind(registry, name, &zwp_idle_inhibit_manager_v1_interface, 1);
}

static void global_remove(void* data, struct wl_registry* registry, uint32_t name) {
  (void)data;
  (void)registry;
  (void)name;
}

static const struct wl_registry_listener registry_listener = {global, global_remove};

static void ping(void* data, struct xdg_wm_base* base, uint32_t serial) {
  (void)data;
  /* Answering every ping keeps the compositor from treating the window as unresponsive. */
  xdg_wm_base_pong(base, serial);
}

static const struct xdg_wm_base_listener wm_base_listener = {ping};

static void surface_configure(void* data, struct xdg_surface* surface, uint32_t serial) {
  (void)data;
  /* The acknowledgement is sent before the flag is raised, so that the attach in main follows an
     acked configure. */
  xdg_surface_ack_configure(surface, serial);
  configured = 1;
}

static const struct xdg_surface_listener surface_listener = {surface_configure};

static void toplevel_configure(void* data, struct xdg_toplevel* toplevel, int32_t width,
                               int32_t height, struct wl_array* states) {
  (void)data;
  (void)toplevel;
  (void)width;
  (void)height;
  (void)states;
}

static void toplevel_close(void* data, struct xdg_toplevel* toplevel) {
  (void)data;
  (void)toplevel;
}

/* Bound at version 1: the later events never come. */
static const struct xdg_toplevel_listener toplevel_listener = {.configure = toplevel_configure,
                                                               .close = toplevel_close};

static struct wl_buffer* grey_buffer(void) {
  const int stride = kWidth * 4, size = stride * kHeight;
  /* An anonymous memory file gives the compositor a descriptor to map the same pixels through. */
  int fd = memfd_create("idle-inhibitor", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, size) != 0) return NULL;
  void* pixels = mmap(NULL, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (pixels == MAP_FAILED) return NULL;
  /* 0x80 in every byte makes each pixel mid grey; the unused X byte is ignored in this format. */
  memset(pixels, 0x80, size);
  /* The pixels are only written here; the compositor reads them through its own mapping of the
     descriptor. */
  munmap(pixels, size);
  struct wl_shm_pool* pool = wl_shm_create_pool(shm, fd, size);
  struct wl_buffer* buffer =
      wl_shm_pool_create_buffer(pool, 0, kWidth, kHeight, stride, WL_SHM_FORMAT_XRGB8888);
  /* Under wl_shm, destroying the pool and closing the descriptor leave the buffer usable. */
  wl_shm_pool_destroy(pool);
  close(fd);
  return buffer;
}

int main(void) {
  struct wl_display* display = wl_display_connect(NULL);
  if (display == NULL) {
    fprintf(stderr, "idle_inhibitor: no compositor\n");
    return 1;
  }
  struct wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &registry_listener, NULL);
  wl_display_roundtrip(display);
  if (compositor == NULL || shm == NULL || wm_base == NULL || inhibit_manager == NULL) {
    fprintf(stderr, "idle_inhibitor: the compositor lacks xdg-shell, wl_shm or idle-inhibit\n");
    return 1;
  }
  xdg_wm_base_add_listener(wm_base, &wm_base_listener, NULL);
  struct wl_surface* surface = wl_compositor_create_surface(compositor);
  struct xdg_surface* xdg = xdg_wm_base_get_xdg_surface(wm_base, surface);
  xdg_surface_add_listener(xdg, &surface_listener, NULL);
  struct xdg_toplevel* toplevel = xdg_surface_get_toplevel(xdg);
  xdg_toplevel_add_listener(toplevel, &toplevel_listener, NULL);
  xdg_toplevel_set_title(toplevel, "idle inhibitor");
  /* The inhibitor is not kept; it lives until the connection closes at the end of main. */
  zwp_idle_inhibit_manager_v1_create_inhibitor(inhibit_manager, surface);
  /* This first commit carries no buffer, which asks the compositor for the first configure. */
  wl_surface_commit(surface);
  /* The loop also stops if dispatching fails, and then the program goes on without a configure. */
  while (!configured && wl_display_dispatch(display) >= 0) {
  }
  struct wl_buffer* buffer = grey_buffer();
  if (buffer == NULL) {
    fprintf(stderr, "idle_inhibitor: no buffer\n");
    return 1;
  }
  wl_surface_attach(surface, buffer, 0, 0);
  wl_surface_commit(surface);
  /* The round trip makes sure the compositor has taken the buffer before "ready" is printed. */
  wl_display_roundtrip(display);
  printf("ready\n");
  fflush(stdout);
  /* Descriptor 0 is standard input; the other is the compositor connection. */
  struct pollfd fds[2] = {{0, POLLIN, 0}, {wl_display_get_fd(display), POLLIN, 0}};
  for (;;) {
    /* Pending requests such as pongs are flushed before poll may block indefinitely. */
    wl_display_flush(display);
    if (poll(fds, 2, -1) < 0 && errno != EINTR) break;
    if (fds[0].revents != 0) {
      char line[64];
      /* Input is read and dropped; only its end or an error stops the loop. */
      if (read(0, line, sizeof line) <= 0) break;
    }
    /* Dispatching here answers the pings that arrive while the window stays shown. */
    if (fds[1].revents != 0 && wl_display_dispatch(display) < 0) break;
  }
  wl_display_disconnect(display);
  return 0;
}
