"""WebKit, as WebKitGTK shows a page: web views (WebKit2 4.1 through GObject
introspection, python3-gi) in windows of their own on a private virtual X
server, at the device scale GDK_SCALE gives the process (whole numbers only);
input comes from the X server itself (xdotool), as a person's would. The views
are the ones page_checks.py drives. The windows have no window manager: each
sits at the screen's top-left corner, the size the test gives it.

start_display() must run before this module's GTK is first used."""
import json
import os
import subprocess
import time

from page_checks import end_with_parent

_xvfb = None


def keep_home(folder):
    """The web views' caches and data, and GTK's settings, in the folder
    (the test's own) rather than in the user's home."""
    for name in ("XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"):
        os.environ[name] = os.path.join(folder, name.lower())
        os.makedirs(os.environ[name], exist_ok=True)
    os.environ["GSETTINGS_BACKEND"] = "memory"
    os.environ["NO_AT_BRIDGE"] = "1"


def start_display(width, height, scale):
    """A virtual X server on a display number it picks itself, for this
    process's windows at the given whole device scale."""
    global _xvfb
    read_end, write_end = os.pipe()
    _xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-noreset", "-nolisten", "tcp", "-screen", "0",
         f"{width}x{height}x24"], pass_fds=(write_end,), stderr=subprocess.DEVNULL,
        preexec_fn=end_with_parent)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            raise RuntimeError("Xvfb did not start")
        number += chunk
    os.close(read_end)
    os.environ["DISPLAY"] = ":" + number.decode().strip()
    os.environ["GDK_SCALE"] = str(scale)
    os.environ.pop("WAYLAND_DISPLAY", None)
    os.environ["GDK_BACKEND"] = "x11"


def stop_display():
    if _xvfb is not None and _xvfb.poll() is None:
        _xvfb.terminate()
        _xvfb.wait(10)


def _gtk():
    import gi
    gi.require_version("Gtk", "3.0")
    gi.require_version("Gdk", "3.0")
    gi.require_version("WebKit2", "4.1")
    from gi.repository import Gdk, GLib, Gtk, WebKit2
    return Gdk, GLib, Gtk, WebKit2


def run_loop(seconds):
    """Lets GTK and the web views run for a while."""
    _, GLib, _, _ = _gtk()
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if not context.iteration(False):
            time.sleep(0.002)


def screen(width, height):
    """The X screen's top-left width x height (in the process's scaled units) as
    (device width, device height, RGB bytes)."""
    Gdk, _, _, _ = _gtk()
    pixbuf = Gdk.pixbuf_get_from_window(Gdk.get_default_root_window(), 0, 0, width, height)
    w, h, stride, channels = (pixbuf.get_width(), pixbuf.get_height(), pixbuf.get_rowstride(),
                              pixbuf.get_n_channels())
    data = pixbuf.get_pixels()
    rows = []
    for y in range(h):
        row = data[y * stride:y * stride + w * channels]
        if channels == 4:
            row = bytes(b for i, b in enumerate(row) if i % 4 != 3)
        rows.append(row)
    return w, h, b"".join(rows)


class View:
    """A web view alone in a window, as a screen-saver module shows a page."""

    def __init__(self, width, height, scale=1, mapped=True, related=None):
        """mapped=False: the window is made but never shown on the screen.
        related: the web view whose page opens this one by script."""
        Gdk, _, Gtk, WebKit2 = _gtk()
        if scale != int(os.environ.get("GDK_SCALE", "1")):
            raise RuntimeError(f"this process shows device scale {os.environ.get('GDK_SCALE')}, "
                               f"not {scale}")
        if related is None:
            self.content = WebKit2.UserContentManager()
            self.view = WebKit2.WebView.new_with_user_content_manager(self.content)
        else:
            self.view = WebKit2.WebView.new_with_related_view(related)
            self.content = self.view.get_user_content_manager()
        # A page's window.close() asks the view to go.
        self.closed = False
        self.view.connect("close", lambda view: self.close())
        # No context menu on the right button, as in a headless browser: its
        # keyboard grab would take the keys the checks send.
        self.view.connect("context-menu", lambda *arguments: True)
        self.window = Gtk.Window()
        self.window.set_decorated(False)
        self.window.set_default_size(width, height)
        self.window.add(self.view)
        self.window.move(0, 0)
        if mapped:
            self.window.show_all()
            # The keyboard's focus, as a window manager gives a new window.
            self.window.present()
        else:
            self.view.show()
            self.window.realize()
        self.width, self.height = width, height
        run_loop(0.1)

    def add_start_script(self, source):
        _, _, _, WebKit2 = _gtk()
        self.content.add_script(WebKit2.UserScript.new(
            source, WebKit2.UserContentInjectedFrames.TOP_FRAME,
            WebKit2.UserScriptInjectionTime.START, None, None))

    def go(self, url):
        self.view.load_uri(url)
        self.wait_for(f"location.href === {json.dumps(url)} && document.readyState === 'complete'")

    def evaluate(self, expression):
        """The expression's value (awaited when a promise), as JSON gives it back."""
        _, GLib, _, _ = _gtk()
        box = []

        def finished(view, result):
            try:
                box.append(("value", view.call_async_javascript_function_finish(result)))
            except GLib.Error as error:
                box.append(("error", error.message))

        self.view.call_async_javascript_function(
            f"return ({expression});", -1, None, None, None, None, finished)
        context = GLib.MainContext.default()
        deadline = time.monotonic() + 60
        while not box:
            if time.monotonic() > deadline:
                raise RuntimeError(f"{expression}: no answer in 60 s")
            if not context.iteration(False):
                time.sleep(0.002)
        kind, value = box[0]
        if kind == "error":
            raise RuntimeError(f"{expression}: {value}")
        if value.is_undefined() or value.is_null():
            return None
        return json.loads(value.to_json(0))

    def wait_for(self, expression, seconds=20):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            try:
                if self.evaluate(expression):
                    return True
            except RuntimeError:
                pass  # a page between two documents
            run_loop(0.02)
        raise RuntimeError(f"waited {seconds} s for {expression}")

    def pause(self, seconds):
        run_loop(seconds)

    def painted(self):
        """Waits until what the page last drew is on the X screen."""
        self.evaluate("new Promise((done) => requestAnimationFrame(() => "
                      "requestAnimationFrame(() => setTimeout(done, 20))))")
        run_loop(0.15)

    def screenshot(self):
        """The window's pixels, from the X screen."""
        self.painted()
        return screen(self.width, self.height)

    def size(self, width, height, scale=1):
        if scale != int(os.environ.get("GDK_SCALE", "1")):
            raise RuntimeError(f"device scale {scale} cannot be set in this process")
        self.window.resize(width, height)
        self.width, self.height = width, height
        self.wait_for(f"innerWidth === {width} && innerHeight === {height}", 10)

    def hide(self):
        """The window unmapped, as a minimised one."""
        self.window.hide()
        self.wait_for("document.visibilityState === 'hidden'", 5)

    def show(self):
        self.window.show()
        self.window.move(0, 0)
        self.wait_for("document.visibilityState === 'visible'", 5)

    def xdotool(self, *arguments):
        subprocess.run(["xdotool", *arguments], check=True)
        run_loop(0.02)

    def key(self, letter, up=True):
        if up:
            self.xdotool("key", letter)
        else:
            # Let go a little later, whatever the key did meanwhile.
            self.xdotool("keydown", letter)
            _, GLib, _, _ = _gtk()
            GLib.timeout_add(300, lambda: subprocess.run(["xdotool", "keyup", letter]) and False)

    def click(self, x, y, button="left"):
        self.xdotool("mousemove", str(x), str(y), "click", {"left": "1", "right": "3"}[button])

    def move(self, x, y):
        self.xdotool("mousemove", str(x), str(y))

    def open_by_script(self, url):
        """The view this one's page opens with window.open, once it shows url.
        This view lets its page open windows without a gesture: the X server's
        input would go to the page itself."""
        self.view.get_settings().set_javascript_can_open_windows_automatically(True)
        opened = []

        def create(view, action):
            popup = View(800, 600, int(os.environ.get("GDK_SCALE", "1")), related=view)
            opened.append(popup)
            return popup.view

        handler = self.view.connect("create", create)
        self.evaluate(f"void window.open({json.dumps(url)}, '_blank', 'popup')")
        deadline = time.monotonic() + 10
        while not opened and time.monotonic() < deadline:
            run_loop(0.05)
        self.view.disconnect(handler)
        if not opened:
            return None
        opened[0].wait_for(f"location.href === {json.dumps(url)}")
        return opened[0]

    def is_open(self):
        return not self.closed

    def close(self):
        if not self.closed:
            self.closed = True
            self.window.destroy()
            run_loop(0.1)
