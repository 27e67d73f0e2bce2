#!/usr/bin/python3
"""A pupil's first visit to the site, served by Python's own http.server as a
school might serve it (nothing configured: no compression, no types added):
the bytes that the server sends, and the time from the page's navigation to
its first painted frame over a network of 20 Mbit/s with 40 ms of latency
(Chromium's DevTools network emulation), in a fresh browser profile. The
bytes are counted twice: up to the first frame, and for the whole visit, once
the service worker has kept the site for use with no network. Prints medians
over rounds."""

import argparse
import http.server
import json
import statistics
import threading
import time
from pathlib import Path

import startup  # noqa: F401  (puts tests/web on the path)
from browser import Chromium  # noqa: E402
from first_frame import FIRST_DRAW  # noqa: E402

# 20 Mbit/s each way, in bytes a second, and 40 ms more on every request.
NETWORK = {'offline': False, 'latency': 40,
           'downloadThroughput': 20e6 / 8, 'uploadThroughput': 20e6 / 8}


class _CountingWriter:
    """The connection's writer, adding what passes to the server's count."""

    def __init__(self, writer, count):
        self._writer, self._count = writer, count

    def write(self, data):
        self._count(len(data))
        return self._writer.write(data)

    def __getattr__(self, name):
        return getattr(self._writer, name)


class _CountingHandler(http.server.SimpleHTTPRequestHandler):
    """Python's own handler, as `python3 -m http.server` serves: only the
    bytes it writes are counted, by path."""

    def setup(self):
        super().setup()
        self.wfile = _CountingWriter(self.wfile, lambda n: self.server.add(self.path, n))

    def log_message(self, *args):
        pass


class CountingServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, folder):
        handler = lambda *args, **kwargs: _CountingHandler(*args, directory=str(folder), **kwargs)  # noqa: E731
        super().__init__(('127.0.0.1', 0), handler)
        self._lock = threading.Lock()
        self.sent = {}
        self.url = f'http://127.0.0.1:{self.server_address[1]}/'
        self._thread = threading.Thread(target=self.serve_forever, daemon=True)
        self._thread.start()

    def add(self, path, count):
        with self._lock:
            self.sent[path] = self.sent.get(path, 0) + count

    def total(self):
        with self._lock:
            return sum(self.sent.values())

    def stop(self):
        self.shutdown()
        self.server_close()
        self._thread.join()


def files_kept_by_the_worker(site):
    worker = (Path(site) / 'service-worker.js').read_text(encoding='utf-8')
    return len(json.loads(worker.split('const FILES = ')[1].split(';\n')[0]))


KEPT = """(async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  if (!registration || !registration.active) return 0;
  let most = 0;
  for (const name of await caches.keys())
    most = Math.max(most, (await (await caches.open(name)).keys()).length);
  return most;
})()"""


def first_visit(site, files):
    """(ms to the first frame, bytes sent by then, bytes sent for the whole
    visit, bytes sent by path) of one cold visit."""
    server = CountingServer(site)
    browser = Chromium(822, 687)
    try:
        page = browser.page()
        page.set_viewport(822, 687)
        page.send('Network.enable')
        page.send('Network.emulateNetworkConditions', **NETWORK)
        page.send('Page.enable')
        page.send('Page.addScriptToEvaluateOnNewDocument', source=FIRST_DRAW)
        page.navigate(server.url)
        frame = page.wait_for('window.firstFrame', timeout=120, interval=0.02)
        by_frame = server.total()
        page.wait_for(f'{KEPT}.then(kept => kept >= {files})', timeout=120, interval=0.2)
        time.sleep(0.5)  # whatever the page still asks for
        page.close()
        return frame, by_frame, server.total(), dict(server.sent)
    finally:
        browser.close()
        server.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('--site', required=True, help="the board's site folder")
    parser.add_argument('--rounds', type=int, default=5)
    args = parser.parse_args()
    files = files_kept_by_the_worker(args.site)
    runs = [first_visit(args.site, files) for _ in range(args.rounds)]
    frame, by_frame, whole = (statistics.median(column) for column in list(zip(*runs))[:3])
    print(f'First visit from Python\'s http.server at 20 Mbit/s and 40 ms, median of {args.rounds}:')
    print(f'  first painted frame, cold      {frame:10.0f} ms    (target: at most 3,500 ms)')
    print(f'  bytes sent by the first frame  {by_frame:10.0f}       (target: at most 5,600,000)')
    print(f'  bytes sent for the whole visit {whole:10.0f}       (the service worker keeping the site)')
    print('  of which, in the last round:')
    for path, count in sorted(runs[-1][3].items(), key=lambda item: -item[1]):
        print(f'    {path:32} {count:10d}')


if __name__ == '__main__':
    main()
