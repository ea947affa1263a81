"""A headless Firefox of the test's own (Debian's firefox-esr) with a profile
folder of its own, driven through its remote agent with WebDriver BiDi over a
WebSocket (python3-websocket): no driver program besides the browser. Its
tabs are the views page_checks.py drives."""
import base64
import json
import os
import shutil
import subprocess
import tempfile
import time

import websocket

from page_checks import end_process_group, end_with_parent, listening_address, read_png

# Nothing fetched from anywhere while the tests run, and no first-run pages.
PREFERENCES = {
    "app.update.disabledForTesting": True,
    "browser.aboutwelcome.enabled": False,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "datareporting.policy.dataSubmissionEnabled": False,
    "extensions.update.enabled": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
}


class Browser:
    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="noctiva2-firefox-")
        with open(os.path.join(self.profile, "user.js"), "w") as prefs:
            for name, value in PREFERENCES.items():
                prefs.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        self.process = subprocess.Popen(
            [shutil.which("firefox-esr") or "/usr/bin/firefox-esr", "--headless", "--no-remote",
             "--remote-debugging-port=0", "--profile", self.profile, "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, start_new_session=True,
            preexec_fn=end_with_parent,
            # Its caches in the profile folder too, not in the user's home.
            env={**os.environ, "HOME": self.profile, "XDG_CACHE_HOME": self.profile})
        address = listening_address(self.process, r"WebDriver BiDi listening on (ws://\S+)", 60)
        if address is None:
            self.close()
            raise RuntimeError("firefox did not start")
        self.socket = websocket.create_connection(address + "/session", timeout=60,
                                                  suppress_origin=True)
        self.next_id = 0
        self.call("session.new", capabilities={})

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            reply = json.loads(self.socket.recv())
            if reply.get("id") == self.next_id:
                if reply.get("type") == "error":
                    raise RuntimeError(f"{method}: {reply.get('error')}: {reply.get('message')}")
                return reply.get("result", {})

    def open_tab(self, width, height, scale=1, background=False):
        """A new tab; in front of the others unless background."""
        context = self.call("browsingContext.create", type="tab",
                            background=background)["context"]
        tab = Tab(self, context)
        tab.size(width, height, scale)
        return tab

    def close(self):
        end_process_group(self.process, 20)
        shutil.rmtree(self.profile, ignore_errors=True)


class Tab:
    def __init__(self, browser, context):
        self.browser = browser
        self.context = context
        self.other = None

    def call(self, method, **params):
        return self.browser.call(method, context=self.context, **params)

    def size(self, width, height, scale=1):
        self.call("browsingContext.setViewport", viewport={"width": width, "height": height},
                  devicePixelRatio=scale)

    def evaluate(self, expression):
        """The expression's value (awaited when a promise), as JSON gives it back."""
        result = self.browser.call(
            "script.evaluate", target={"context": self.context}, awaitPromise=True,
            expression=f"(async () => JSON.stringify(await ({expression})))()")
        if result.get("type") == "exception":
            details = result.get("exceptionDetails", {})
            raise RuntimeError(f"{expression}: {details.get('text')}")
        value = result["result"]
        return json.loads(value["value"]) if value.get("type") == "string" else None

    def go(self, url):
        self.call("browsingContext.navigate", url=url, wait="complete")

    def wait_for(self, expression, seconds=20):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if self.evaluate(expression):
                return True
            time.sleep(0.02)
        raise RuntimeError(f"waited {seconds} s for {expression}")

    def pause(self, seconds):
        time.sleep(seconds)

    def screenshot(self):
        data = self.call("browsingContext.captureScreenshot")["data"]
        return read_png(base64.b64decode(data))

    def add_start_script(self, source):
        self.browser.call("script.addPreloadScript", functionDeclaration=f"() => {{ {source} }}",
                          contexts=[self.context])

    def hide(self):
        """Another tab in front of this one."""
        self.other = self.browser.call("browsingContext.create", type="tab")["context"]
        self.wait_for("document.visibilityState === 'hidden'", 5)

    def show(self):
        self.call("browsingContext.activate")
        self.wait_for("document.visibilityState === 'visible'", 5)
        self.browser.call("browsingContext.close", context=self.other)

    def actions(self, kind, steps):
        self.call("input.performActions", actions=[{"type": kind, "id": kind, "actions": steps}])

    def key(self, letter, up=True):
        steps = [{"type": "keyDown", "value": letter}]
        if up:
            steps.append({"type": "keyUp", "value": letter})
        self.actions("key", steps)

    def click(self, x, y, button="left"):
        number = {"left": 0, "right": 2}[button]
        self.actions("pointer", [{"type": "pointerMove", "x": x, "y": y},
                                 {"type": "pointerDown", "button": number},
                                 {"type": "pointerUp", "button": number}])

    def move(self, x, y):
        self.actions("pointer", [{"type": "pointerMove", "x": x, "y": y}])

    def open_by_script(self, url):
        """The window this tab opens with window.open on a gesture, once it shows url."""
        def contexts():
            return self.browser.call("browsingContext.getTree", maxDepth=0)["contexts"]
        before = {context["context"] for context in contexts()}
        self.browser.call("script.evaluate", target={"context": self.context}, awaitPromise=False,
                          userActivation=True,
                          expression=f"void window.open({json.dumps(url)}, '_blank', 'popup')")
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            for context in contexts():
                if context["context"] not in before and context["url"] == url:
                    return Tab(self.browser, context["context"])
            time.sleep(0.05)
        return None

    def is_open(self):
        tree = self.browser.call("browsingContext.getTree", maxDepth=0)["contexts"]
        return self.context in {context["context"] for context in tree}

    def close(self):
        self.call("browsingContext.close")
