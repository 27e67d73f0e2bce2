"""Headless Chromium driven through the DevTools protocol, and a static web
server that can be stopped: what the page's tests stand on."""

import base64
import functools
import http.server
import io
import json
import os
import re
import shutil
import socketserver
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket
from PIL import Image

CHROMIUM_FLAGS = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--hide-scrollbars', '--mute-audio',
]


class SiteServer:
    """Serves a folder on 127.0.0.1 from a thread of this process until stop(),
    by the handler given (a SimpleHTTPRequestHandler) or a quiet one."""

    def __init__(self, folder, port=0, handler_class=None):
        handler = functools.partial(handler_class or QuietHandler, directory=str(folder))
        self._server = _Server(('127.0.0.1', port), handler)
        self.port = self._server.server_address[1]
        self.url = f'http://127.0.0.1:{self.port}/'
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()

    def stop(self):
        self._server.shutdown()
        self._server.server_close()
        self._thread.join()


class _Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json',
                      '.js': 'text/javascript'}

    def log_message(self, *args):
        pass


class PythonHttpServer:
    """`python3 -m http.server` in a folder, on 127.0.0.1 at a port of its
    choosing, as a teacher might start it: nothing configured. Ended by its
    process id."""

    def __init__(self, folder):
        self.process = subprocess.Popen(
            [sys.executable, '-u', '-m', 'http.server', '--bind', '127.0.0.1',
             '--directory', str(folder), '0'],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        # "Serving HTTP on 127.0.0.1 port 41234 (http://127.0.0.1:41234/) ..."
        found = re.search(r' port (\d+) ', self.process.stdout.readline())
        if not found:
            end_process(self.process)
            raise RuntimeError('python3 -m http.server told no port')
        self.url = f'http://127.0.0.1:{found.group(1)}/'

    def stop(self):
        end_process(self.process)
        self.process.stdout.close()


class Chromium:
    """One headless Chromium with a fresh profile, ended by its process id."""

    def __init__(self, width, height):
        binary = shutil.which('chromium')
        if not binary:
            raise RuntimeError('chromium is not on PATH')
        self.profile = tempfile.mkdtemp(prefix='board-chromium-')
        flags = CHROMIUM_FLAGS + [f'--user-data-dir={self.profile}', '--remote-debugging-port=0',
                                  f'--window-size={width},{height}']
        if os.geteuid() == 0:
            flags.append('--no-sandbox')
        self.process = subprocess.Popen([binary, *flags, 'about:blank'],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.port = self._wait_for_port()

    def _wait_for_port(self):
        active = os.path.join(self.profile, 'DevToolsActivePort')
        for _ in range(300):
            if self.process.poll() is not None:
                raise RuntimeError('chromium ended at start-up')
            if os.path.exists(active):
                with open(active) as file:
                    lines = file.read().split()
                if lines:
                    return int(lines[0])
            time.sleep(0.05)
        raise RuntimeError('chromium opened no DevTools port')

    def page(self):
        """The first tab, as a DevTools session."""
        with urllib.request.urlopen(f'http://127.0.0.1:{self.port}/json/list') as reply:
            targets = json.load(reply)
        tab = next(t for t in targets if t['type'] == 'page')
        return Page(tab['webSocketDebuggerUrl'])

    def close(self):
        end_process(self.process)
        shutil.rmtree(self.profile, ignore_errors=True)


def end_process(process):
    """Ends a browser this suite started, by its process id."""
    process.terminate()
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


class DevToolsError(RuntimeError):
    """The browser refused a command, or the page's script threw."""


class WaitsInThePage:
    """wait_for() over the session's evaluate(), whichever protocol it speaks."""

    def wait_for(self, expression, timeout=60, interval=0.1):
        """Waits until the expression is true in the page, and returns its value."""
        deadline = time.monotonic() + timeout
        while True:
            try:
                value = self.evaluate(expression)
            except DevToolsError:
                value = None
            if value:
                return value
            if time.monotonic() > deadline:
                raise TimeoutError(f'never true in the page: {expression}')
            time.sleep(interval)


# Each test opens the board afresh: the board that the page shows is left
# as if it had been ended cleanly, with no leave warning and no recovery copy
# for the next page to offer. (A test of the warning or the copy reloads the
# page itself.)
LEAVE_AFRESH = """(() => {
  const recovery = window.heikousenRecovery;
  if (!recovery)
    return;
  recovery.unkept = false;
  recovery.keep = () => '';
  for (const key of Object.keys(localStorage))
    if (key.startsWith('heikousen.recovery.'))
      localStorage.removeItem(key);
})()"""


class JsonSocket:
    """Commands as JSON over a web socket, each answered by a message of its
    id, as both the DevTools protocol and WebDriver BiDi speak; the events
    that arrive meanwhile are kept in events."""

    def __init__(self, url):
        self._socket = websocket.create_connection(url, suppress_origin=True, timeout=60)
        self._next_id = 0
        self.events = []
        self.on_event = None  # called with each event as it arrives

    def request(self, method, params):
        """The whole answer to the command."""
        self._next_id += 1
        ident = self._next_id
        self._socket.send(json.dumps({'id': ident, 'method': method, 'params': params}))
        while True:
            message = json.loads(self._socket.recv())
            if message.get('id') == ident:
                return message
            if 'method' in message:
                self.events.append(message)
                if self.on_event:
                    self.on_event(message)

    def close(self):
        self._socket.close()


class Page(WaitsInThePage):
    """A DevTools session on one tab: commands, events, and the page's input."""

    def __init__(self, url):
        self._socket = JsonSocket(url)
        self.events = self._socket.events
        self._socket.on_event = self._leave_anyway

    def _leave_anyway(self, event):
        """A page with unkept work warns before it is left: the suite leaves it
        all the same, each test opening the page afresh. (The warning stays in
        the events, for a test to see.)"""
        if (event.get('method') == 'Page.javascriptDialogOpening'
                and event['params'].get('type') == 'beforeunload'):
            self.send('Page.handleJavaScriptDialog', accept=True)

    def send(self, method, **params):
        message = self._socket.request(method, params)
        if 'error' in message:
            raise DevToolsError(f'{method}: {message["error"]}')
        return message.get('result', {})

    def wait_for_event(self, method, timeout=30):
        """The first event of the method since the events were last cleared."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for event in self.events:
                if event.get('method') == method:
                    return event
            self.send('Runtime.evaluate', expression='0')  # takes in what has arrived
            time.sleep(0.1)
        raise TimeoutError(f'no {method}')

    def evaluate(self, expression, awaited=True):
        result = self.send('Runtime.evaluate', expression=expression, awaitPromise=awaited,
                           returnByValue=True)
        if 'exceptionDetails' in result:
            raise DevToolsError(f'{expression}: {result["exceptionDetails"]}')
        return result['result'].get('value')

    def set_viewport(self, width, height, pixel_ratio=1):
        self.send('Emulation.setDeviceMetricsOverride', width=width, height=height,
                  deviceScaleFactor=pixel_ratio, mobile=False)

    def navigate(self, url):
        self.send('Page.enable')
        self.evaluate(LEAVE_AFRESH)
        self.send('Page.navigate', url=url)

    def screenshot(self):
        data = self.send('Page.captureScreenshot', format='png')['data']
        return Image.open(io.BytesIO(base64.b64decode(data))).convert('RGB')

    # The mouse, or a pen (whose tip is the left button), in page (CSS) pixels.
    def mouse(self, kind, x, y, button='left', buttons=1, pointer='mouse'):
        self.send('Input.dispatchMouseEvent', type=kind, x=x, y=y, button=button,
                  buttons=buttons, clickCount=1 if kind != 'mouseMoved' else 0,
                  pointerType=pointer)

    def press(self, x, y, button='left', pointer='mouse'):
        self.mouse('mousePressed', x, y, button, {'left': 1, 'right': 2}[button], pointer)

    def move(self, x, y, button='left', held=True, pointer='mouse'):
        self.mouse('mouseMoved', x, y, button if held else 'none',
                   {'left': 1, 'right': 2}[button] if held else 0, pointer)

    def release(self, x, y, button='left', pointer='mouse'):
        self.mouse('mouseReleased', x, y, button, 0, pointer)

    def drag(self, start, end, steps=8, pointer='mouse'):
        self.move(*start, held=False, pointer=pointer)
        self.press(*start, pointer=pointer)
        for i in range(1, steps + 1):
            t = i / steps
            self.move(start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t,
                      pointer=pointer)
        self.release(*end, pointer=pointer)

    def click(self, x, y, pointer='mouse'):
        self.move(x, y, held=False, pointer=pointer)
        self.press(x, y, pointer=pointer)
        self.release(x, y, pointer=pointer)

    # A key with Ctrl held, as the board's shortcuts take it.
    def control_key(self, letter):
        key = {'key': letter, 'code': 'Key' + letter.upper(),
               'windowsVirtualKeyCode': ord(letter.upper()), 'modifiers': 2}
        self.send('Input.dispatchKeyEvent', type='rawKeyDown', **key)
        self.send('Input.dispatchKeyEvent', type='keyUp', **key)

    def key(self, name, virtual_key_code):
        """A key with no modifiers, such as 'Escape' (27) or 'ArrowUp' (38)."""
        key = {'key': name, 'code': name, 'windowsVirtualKeyCode': virtual_key_code}
        self.send('Input.dispatchKeyEvent', type='rawKeyDown', **key)
        self.send('Input.dispatchKeyEvent', type='keyUp', **key)

    def allow_downloads(self, folder):
        """Downloads go to the folder with no question asked."""
        self.send('Page.setDownloadBehavior', behavior='allow', downloadPath=str(folder))

    # One finger.
    def touch_drag(self, start, end, steps=8):
        self.send('Input.dispatchTouchEvent', type='touchStart',
                  touchPoints=[{'x': start[0], 'y': start[1], 'id': 1}])
        for i in range(1, steps + 1):
            t = i / steps
            point = {'x': start[0] + (end[0] - start[0]) * t,
                     'y': start[1] + (end[1] - start[1]) * t, 'id': 1}
            self.send('Input.dispatchTouchEvent', type='touchMove', touchPoints=[point])
        self.send('Input.dispatchTouchEvent', type='touchEnd', touchPoints=[])

    def close(self):
        self._socket.close()
