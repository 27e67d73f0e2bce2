"""Firefox and WebKitGTK driven through WebDriver, with the same page
interface as the Chromium session of browser.py (navigate, screenshot,
evaluate, the mouse, a finger and the keyboard in page pixels), so that the
page's tests run in them unchanged. Firefox speaks WebDriver BiDi over a web
socket; WebKitGTK's MiniBrowser is driven by WebKitWebDriver through
Selenium, on the X display that the caller provides, its pointer moved by
xdotool through that X server."""

import base64
import glob
import io
import json
import os
import re
import shutil
import subprocess
import tempfile
import threading
import time

from PIL import Image

from browser import LEAVE_AFRESH, DevToolsError, JsonSocket, WaitsInThePage, end_process

# Firefox's profile: nothing of its own on the network, no first-run pages.
FIREFOX_PREFERENCES = {
    'browser.shell.checkDefaultBrowser': False,
    'browser.startup.homepage_override.mstone': 'ignore',
    'browser.aboutwelcome.enabled': False,
    'datareporting.policy.dataSubmissionEnabled': False,
    'toolkit.telemetry.reportingpolicy.firstRun': False,
    'app.update.disabledForTesting': True,
    'network.captive-portal-service.enabled': False,
    'network.connectivity-service.enabled': False,
    'browser.safebrowsing.update.enabled': False,
    'extensions.update.enabled': False,
}

CONTROL = '\ue009'  # WebDriver's key value for Ctrl


class WebDriverError(DevToolsError):
    """As the DevTools session's errors, so that the page's waits take it alike."""


class _PageInput(WaitsInThePage):
    """The page interface over one primitive: perform(actions), a list of
    WebDriver input sources, each {'type', 'id', 'parameters', 'actions'}."""

    @staticmethod
    def _pointer(kind, steps):
        return {'type': 'pointer', 'id': kind, 'parameters': {'pointerType': kind},
                'actions': steps}

    @staticmethod
    def _at(x, y):
        return {'type': 'pointerMove', 'x': round(x), 'y': round(y), 'origin': 'viewport',
                'duration': 0}

    def drag(self, start, end, steps=8, pointer='mouse'):
        # A step every 16 ms, as a pointer reports at 60 Hz.
        tick = {'type': 'pause', 'duration': 16}
        path = [self._at(*start), tick, {'type': 'pointerDown', 'button': 0}, tick]
        for i in range(1, steps + 1):
            path += [self._at(start[0] + (end[0] - start[0]) * i / steps,
                              start[1] + (end[1] - start[1]) * i / steps), tick]
        path.append({'type': 'pointerUp', 'button': 0})
        self.perform([self._pointer(pointer, path)])

    def touch_drag(self, start, end, steps=8):
        self.drag(start, end, max(steps, 1), pointer='touch')

    def click(self, x, y, pointer='mouse'):
        self.drag((x, y), (x, y), 1, pointer)

    def press(self, x, y, button='left', pointer='mouse'):
        self.perform([self._pointer(pointer, [self._at(x, y), {
            'type': 'pointerDown', 'button': {'left': 0, 'right': 2}[button]}])])

    def release(self, x, y, button='left', pointer='mouse'):
        self.perform([self._pointer(pointer, [self._at(x, y), {
            'type': 'pointerUp', 'button': {'left': 0, 'right': 2}[button]}])])

    def key(self, name, virtual_key_code=None):
        """A key with no modifiers, by the name the DevTools session takes."""
        value = {'Escape': '\ue00c', 'Enter': '\ue007', 'ArrowUp': '\ue013'}[name]
        self.perform([{'type': 'key', 'id': 'keyboard', 'actions': [
            {'type': 'keyDown', 'value': value}, {'type': 'keyUp', 'value': value}]}])

    def control_key(self, letter):
        self.perform([{'type': 'key', 'id': 'keyboard', 'actions': [
            {'type': 'keyDown', 'value': CONTROL}, {'type': 'keyDown', 'value': letter},
            {'type': 'keyUp', 'value': letter}, {'type': 'keyUp', 'value': CONTROL}]}])


# --- Firefox -------------------------------------------------------------

def _remote_value(value):
    """A BiDi remote value as Python: primitives, arrays and plain objects."""
    kind = value.get('type')
    if kind in ('undefined', 'null'):
        return None
    if kind in ('string', 'boolean'):
        return value['value']
    if kind == 'number':
        number = value['value']
        return float(number) if isinstance(number, str) else number
    if kind == 'array':
        return [_remote_value(v) for v in value.get('value', [])]
    if kind == 'object':
        return {k if isinstance(k, str) else _remote_value(k): _remote_value(v)
                for k, v in value.get('value', [])}
    return value


class Firefox(_PageInput):
    """One headless Firefox ESR with a fresh profile, ended by its process id;
    its first tab as the page."""

    def __init__(self, width, height):
        binary = shutil.which('firefox-esr') or shutil.which('firefox')
        if not binary:
            raise RuntimeError('firefox-esr is not on PATH')
        self.profile = tempfile.mkdtemp(prefix='board-firefox-')
        with open(os.path.join(self.profile, 'user.js'), 'w') as prefs:
            for name, value in FIREFOX_PREFERENCES.items():
                prefs.write(f'user_pref({json.dumps(name)}, {json.dumps(value)});\n')
        self.process = subprocess.Popen(
            [binary, '--headless', '--no-remote', '--profile', self.profile,
             '--remote-debugging-port', '0', 'about:blank'],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        url = self._listening_url()
        # Firefox goes on writing to its error stream: drained, so that it never blocks.
        threading.Thread(target=self.process.stderr.read, daemon=True).start()
        self._socket = JsonSocket(url + '/session')
        self.send('session.new', capabilities={})
        self.context = self.send('browsingContext.getTree')['contexts'][0]['context']
        self.set_viewport(width, height)

    def _listening_url(self):
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            line = self.process.stderr.readline()
            if not line and self.process.poll() is not None:
                raise RuntimeError('firefox ended at start-up')
            found = re.search(r'WebDriver BiDi listening on (ws://\S+)', line)
            if found:
                return found.group(1)
        raise RuntimeError('firefox opened no WebDriver BiDi port')

    def page(self):
        return self

    def send(self, method, **params):
        message = self._socket.request(method, params)
        if message.get('type') == 'error':
            raise WebDriverError(f'{method}: {message.get("error")}: {message.get("message")}')
        return message.get('result', {})

    def read_as(self, role, name):
        """How many elements Firefox's accessibility tree holds of the role
        and name, found through BiDi's accessibility locator."""
        found = self.send('browsingContext.locateNodes', context=self.context,
                          locator={'type': 'accessibility', 'value': {'role': role, 'name': name}})
        return len(found['nodes'])

    def set_viewport(self, width, height, pixel_ratio=1):
        self.send('browsingContext.setViewport', context=self.context,
                  viewport={'width': width, 'height': height}, devicePixelRatio=pixel_ratio)

    def navigate(self, url):
        self.evaluate(LEAVE_AFRESH)
        self.send('browsingContext.navigate', context=self.context, url=url, wait='complete')

    def screenshot(self):
        data = self.send('browsingContext.captureScreenshot', context=self.context,
                         origin='viewport')['data']
        return Image.open(io.BytesIO(base64.b64decode(data))).convert('RGB')

    def evaluate(self, expression, awaited=True):
        result = self.send('script.evaluate', expression=expression,
                           target={'context': self.context}, awaitPromise=awaited,
                           resultOwnership='none')
        if result.get('type') == 'exception':
            raise WebDriverError(f'{expression}: {result["exceptionDetails"].get("text")}')
        return _remote_value(result['result'])

    def perform(self, actions):
        self.send('input.performActions', context=self.context, actions=actions)

    def close(self):
        try:
            self._socket.close()
        finally:
            end_process(self.process)
            shutil.rmtree(self.profile, ignore_errors=True)


# --- WebKitGTK ------------------------------------------------------------

def _xdotool(*arguments):
    subprocess.run(['xdotool', *(str(round(a)) if isinstance(a, float) else str(a)
                                 for a in arguments)], check=True)


def _minibrowser():
    found = sorted(glob.glob('/usr/lib/*/webkit2gtk-4.*/MiniBrowser'))
    if not found:
        raise RuntimeError("WebKitGTK's MiniBrowser is not installed (webkit2gtk-driver)")
    return found[-1]


class WebKit(_PageInput):
    """WebKitGTK's MiniBrowser in automation mode, on the display in DISPLAY,
    its window sized so that the page has the size asked for."""

    def __init__(self, width, height):
        from selenium import webdriver  # Debian's python3-selenium, only for this engine

        driver = shutil.which('WebKitWebDriver')
        if not driver:
            raise RuntimeError('WebKitWebDriver is not on PATH (webkit2gtk-driver)')
        if not os.environ.get('DISPLAY'):
            raise RuntimeError('WebKitGTK needs an X display (run under xvfb-run)')
        options = webdriver.WebKitGTKOptions()
        options.binary_location = _minibrowser()
        options.add_argument('--automation')
        self.driver = webdriver.WebKitGTK(executable_path=driver, options=options)
        self._origin = None
        self.set_viewport(width, height)

    def page(self):
        return self

    def set_viewport(self, width, height, pixel_ratio=1):
        if pixel_ratio != 1:
            raise WebDriverError('WebKitGTK: only a device pixel ratio of 1')
        # The window holds the page and the browser's own frame: sized, the
        # page measured, and sized again by what the frame takes, until the
        # page has its size. The X server resizes in its own time.
        window = [width, height]
        deadline = time.monotonic() + 10
        while True:
            self.driver.set_window_size(*window)
            time.sleep(0.1)
            inner = self.driver.execute_script('return [innerWidth, innerHeight]')
            if inner == [width, height]:
                break
            if time.monotonic() > deadline:
                raise WebDriverError(f'WebKitGTK: a page of {inner}, not {[width, height]}')
            window = [window[0] + width - inner[0], window[1] + height - inner[1]]
        self._origin = None

    def read_as(self, role, name):
        """How many elements of the screen reader's tree (#reader) WebKit
        computes of the role and name, through WebDriver's computed role and
        label."""
        from selenium.common.exceptions import WebDriverException
        from selenium.webdriver.common.by import By

        try:
            return sum(1 for element in self.driver.find_elements(By.CSS_SELECTOR, '#reader [data-part]')
                       if (element.aria_role, element.accessible_name) == (role, name))
        except WebDriverException as error:
            raise WebDriverError(f'computed role and label: {error.msg}') from error

    def navigate(self, url):
        self.evaluate(LEAVE_AFRESH)
        self.driver.get(url)
        self._origin = None

    def screenshot(self):
        return Image.open(io.BytesIO(self.driver.get_screenshot_as_png())).convert('RGB')

    def evaluate(self, expression, awaited=True):
        from selenium.common.exceptions import WebDriverException

        script = ('const done = arguments[arguments.length - 1];'
                  'Promise.resolve().then(() => (0, eval)(arguments[0]))'
                  '.then(value => done({value}), error => done({error: String(error)}));')
        try:
            outcome = self.driver.execute_async_script(script, expression)
        except WebDriverException as error:
            raise WebDriverError(f'{expression}: {error.msg}') from error
        if outcome is None or 'error' in outcome:
            raise WebDriverError(f'{expression}: {outcome and outcome["error"]}')
        return outcome.get('value')

    def perform(self, actions):
        """Keys through WebDriver; the pointer through the X server, as a
        person's mouse comes to the browser: WebKitGTK's WebDriver hands the
        board a press after a click on a control, and then none of the moves."""
        from selenium.webdriver.remote.command import Command

        for source in actions:
            if source['type'] == 'key':
                self.driver.execute(Command.W3C_ACTIONS, {'actions': [source]})
            else:
                self._pointer_by_x(source['actions'])

    def _pointer_by_x(self, steps):
        origin = self._page_on_screen()
        for step in steps:
            if step['type'] == 'pointerMove':
                _xdotool('mousemove', origin[0] + step['x'], origin[1] + step['y'])
            elif step['type'] in ('pointerDown', 'pointerUp'):
                _xdotool('mousedown' if step['type'] == 'pointerDown' else 'mouseup',
                         {0: 1, 1: 2, 2: 3}[step['button']])
            elif step['type'] == 'pause':
                time.sleep(step['duration'] / 1000)

    def _page_on_screen(self):
        """Where the page's corner lies on the X screen: the pointer put at a
        point of the screen, and where the page says it is."""
        if self._origin is None:
            self.driver.execute_script(
                "window.addEventListener('mousemove', e => window.seenAt = [e.clientX, e.clientY],"
                " {once: true})")
            _xdotool('mousemove', 300, 300)
            seen = None
            for _ in range(50):
                seen = self.driver.execute_script('return window.seenAt')
                if seen:
                    break
                time.sleep(0.05)
            if not seen:
                raise WebDriverError('WebKitGTK: the page saw no pointer from the X server')
            self._origin = (300 - seen[0], 300 - seen[1])
        return self._origin

    def close(self):
        self.driver.quit()


ENGINES = {'firefox': Firefox, 'webkit': WebKit}
