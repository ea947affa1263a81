"""A headless Chromium of the test's own, driven through the DevTools protocol
over its WebSocket (python3-websocket); its tabs are the views page_checks.py
drives."""
import base64
import json
import shutil
import subprocess
import tempfile
import time

import websocket

from page_checks import end_process_group, listening_address, read_png


class Browser:
    """Chromium started headless with a profile folder of its own; every tab
    is a session on the one browser connection."""

    def __init__(self, extra_flags=()):
        self.profile = tempfile.mkdtemp(prefix="noctiva2-web-")
        self.process = subprocess.Popen(
            [shutil.which("chromium") or "/usr/bin/chromium", "--headless=new", "--no-sandbox",
             "--disable-gpu", "--force-color-profile=srgb", "--remote-debugging-port=0",
             "--no-first-run", "--no-default-browser-check", "--disable-extensions",
             "--user-data-dir=" + self.profile, *extra_flags, "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, start_new_session=True)
        address = listening_address(self.process, r"DevTools listening on (ws://\S+)", 30)
        if address is None:
            self.close()
            raise RuntimeError("chromium did not start")
        self.socket = websocket.create_connection(address, timeout=60, suppress_origin=True)
        self.next_id = 0
        self.events = []

    def call(self, method, session=None, **params):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if session is not None:
            message["sessionId"] = session
        self.socket.send(json.dumps(message))
        while True:
            reply = json.loads(self.socket.recv())
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error'].get('message')}")
                return reply.get("result", {})
            if "method" in reply:
                self.events.append(reply)
                # A page that closes itself while a call to it is under way (a
                # key that ends the show) may never answer it: its session is
                # gone, and so is the call.
                if (session is not None and reply["method"] == "Target.detachedFromTarget"
                        and reply.get("params", {}).get("sessionId") == session):
                    return {}

    def open_tab(self, width, height, scale=1, background=False):
        """A new tab; in front of the others unless background."""
        target = self.call("Target.createTarget", url="about:blank",
                           background=background)["targetId"]
        session = self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        tab = Tab(self, target, session)
        tab.call("Page.enable")
        tab.call("Runtime.enable")
        tab.size(width, height, scale)
        return tab

    def close(self):
        end_process_group(self.process, 10)
        shutil.rmtree(self.profile, ignore_errors=True)


class Tab:
    def __init__(self, browser, target, session):
        self.browser = browser
        self.target = target
        self.session = session

    def call(self, method, **params):
        return self.browser.call(method, self.session, **params)

    def size(self, width, height, scale=1):
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=scale, mobile=False)

    def evaluate(self, expression, gesture=False):
        result = self.call("Runtime.evaluate", expression=expression, awaitPromise=True,
                           returnByValue=True, userGesture=gesture)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def go(self, url):
        self.call("Page.navigate", url=url)
        self.wait_for("document.readyState === 'complete'")

    def wait_for(self, expression, seconds=20):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if self.evaluate(expression):
                return True
            time.sleep(0.02)
        raise RuntimeError(f"waited {seconds} s for {expression}")

    def screenshot(self):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        return read_png(base64.b64decode(data))

    def pause(self, seconds):
        time.sleep(seconds)

    def add_start_script(self, source):
        self.call("Page.addScriptToEvaluateOnNewDocument", source=source)

    def hide(self):
        """Another tab in front of this one."""
        self.other = self.browser.open_tab(800, 600, 1)

    def show(self):
        self.browser.call("Target.activateTarget", targetId=self.target)
        self.wait_for("document.visibilityState === 'visible'", 5)
        self.other.close()

    def key(self, letter, up=True):
        code = ord(letter.upper())
        self.call("Input.dispatchKeyEvent", type="keyDown", key=letter,
                  code="Key" + letter.upper(), text=letter, windowsVirtualKeyCode=code)
        if up:
            self.call("Input.dispatchKeyEvent", type="keyUp", key=letter,
                      code="Key" + letter.upper(), windowsVirtualKeyCode=code)

    def click(self, x, y, button="left"):
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button=button, clickCount=1)

    def move(self, x, y):
        self.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)

    def open_by_script(self, url):
        """The tab this one opens with window.open on a gesture, once it shows url."""
        targets = lambda: self.browser.call("Target.getTargets")["targetInfos"]  # noqa: E731
        before = {info["targetId"] for info in targets()}
        self.evaluate(f"void window.open({url!r}, '_blank', 'popup')", gesture=True)
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            for info in targets():
                # Attached once it shows the page: its first document, about:blank, goes.
                if info["targetId"] not in before and info["url"] == url:
                    session = self.browser.call("Target.attachToTarget", targetId=info["targetId"],
                                                flatten=True)["sessionId"]
                    return Tab(self.browser, info["targetId"], session)
            time.sleep(0.05)
        return None

    def is_open(self):
        infos = self.browser.call("Target.getTargets")["targetInfos"]
        return self.target in {info["targetId"] for info in infos}

    def close(self):
        self.browser.call("Target.closeTarget", targetId=self.target)

