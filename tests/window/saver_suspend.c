/* Holds the X server's screen saver suspended, as a video player does
 * (XScreenSaverSuspend through xcb), until its standard input closes; then
 * ends, and the server lets go of the suspension with the connection.
 * Prints "ready" once the server has taken it. */
#include <stdio.h>
#include <stdlib.h>
#include <xcb/screensaver.h>
#include <xcb/xcb.h>

int main(void) {
  xcb_connection_t* connection = xcb_connect(NULL, NULL);
  if (xcb_connection_has_error(connection)) {
    fprintf(stderr, "saver_suspend: no X server\n");
    return 1;
  }
  xcb_void_cookie_t cookie = xcb_screensaver_suspend_checked(connection, 1);
  xcb_generic_error_t* error = xcb_request_check(connection, cookie);
  if (error != NULL) {
    fprintf(stderr, "saver_suspend: the server refused (error %d)\n", error->error_code);
    return 1;
  }
  printf("ready\n");
  fflush(stdout);
  while (getchar() != EOF) {
  }
  xcb_disconnect(connection);
  return 0;
}
