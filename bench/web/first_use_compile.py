#!/usr/bin/python3
"""What the browser compiles on first use before the page's first painted
frame, for the board and for the floor: Chromium compiles a WebAssembly
function only when it is first called (V8's lazy compilation), on the page's
main thread, and keeps no such code between visits. Traced in headless
Chromium on a warm visit (the files from the browser's cache), as in
first_frame.py; prints, as medians over rounds, the functions compiled before
Qt's first putImageData, their size in the module and the main thread's time
in those compilations (under tracing, which slows them somewhat)."""

import gzip
import statistics
import time
from pathlib import Path

from startup import page_loading_only_the_site, sites_to_compare  # puts tests/web on the path
from browser import Chromium, SiteServer  # noqa: E402

# The first putImageData, marked in the trace.
FIRST_DRAW = """(() => {
  const original = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    if (window.firstDraw === undefined) {
      window.firstDraw = performance.now();
      performance.mark('first draw');
    }
    return original.apply(this, args);
  };
})();"""


def uleb(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7f) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def skip_limits(data, at):
    flags, at = uleb(data, at)
    _, at = uleb(data, at)
    if flags & 1:
        _, at = uleb(data, at)
    return at


def function_sizes(site):
    """Each defined function's body size in bytes, by its function index
    (imported functions come first in the numbering), in the site's module
    (which it keeps gzip-compressed)."""
    data = gzip.decompress(next(Path(site).glob('*.wasm.gz')).read_bytes())
    at, imported, sizes = 8, 0, {}
    while at < len(data):
        section, at = data[at], at + 1
        length, at = uleb(data, at)
        end = at + length
        if section == 2:  # imports
            count, i = uleb(data, at)
            for _ in range(count):
                for _ in range(2):  # module and field names
                    n, i = uleb(data, i)
                    i += n
                kind, i = data[i], i + 1
                if kind == 0:  # function
                    _, i = uleb(data, i)
                    imported += 1
                elif kind == 1:  # table
                    i = skip_limits(data, i + 1)
                elif kind == 2:  # memory
                    i = skip_limits(data, i)
                elif kind == 3:  # global
                    i += 2
                elif kind == 4:  # tag
                    _, i = uleb(data, i + 1)
        elif section == 10:  # code
            count, i = uleb(data, at)
            for k in range(count):
                size, i = uleb(data, i)
                sizes[imported + k] = size
                i += size
        at = end
    return sizes


def trace_warm_visit(browser, url):
    page = page_loading_only_the_site(browser, FIRST_DRAW)
    page.navigate(url)
    page.wait_for('window.firstDraw', timeout=120, interval=0.02)
    page.navigate('about:blank')
    time.sleep(0.5)
    page.send('Tracing.start', transferMode='ReportEvents',
              traceConfig={'includedCategories': ['v8.wasm', 'blink.user_timing']})
    page.navigate(url)
    page.wait_for('window.firstDraw', timeout=120, interval=0.02)
    page.events.clear()
    page.send('Tracing.end')
    events, complete = [], False
    deadline = time.monotonic() + 60
    while not complete and time.monotonic() < deadline:
        for message in page.events:
            if message.get('method') == 'Tracing.dataCollected':
                events.extend(message['params']['value'])
            complete = complete or message.get('method') == 'Tracing.tracingComplete'
        page.events.clear()
        page.send('Runtime.evaluate', expression='0')  # takes in what has arrived
        time.sleep(0.05)
    page.close()
    return events


def first_use(events, sizes):
    drawn = min(e['ts'] for e in events if e.get('name') == 'first draw')
    compiled = {}
    for e in events:
        if e.get('name') == 'wasm.CompileLazy' and e['ts'] < drawn:
            compiled[e['args']['func_index']] = e.get('dur', 0)
    return (len(compiled), sum(sizes.get(f, 0) for f in compiled),
            sum(compiled.values()) / 1000)


def main():
    sites, rounds = sites_to_compare(__doc__)
    results = {name: [] for name in sites}
    for name, folder in sites.items():
        sizes = function_sizes(folder)
        server = SiteServer(folder)
        try:
            for _ in range(rounds):
                browser = Chromium(822, 687)
                try:
                    results[name].append(first_use(trace_warm_visit(browser, server.url), sizes))
                finally:
                    browser.close()
        finally:
            server.stop()
    print(f'Compiled on first use before the first painted frame, warm, median of {rounds}:')
    print(f'{"":8} {"functions":>10} {"bytes":>10} {"ms":>8}')
    for name, rows in results.items():
        functions, size, ms = (statistics.median(column) for column in zip(*rows))
        print(f'{name:8} {functions:10.0f} {size:10.0f} {ms:8.1f}')


if __name__ == '__main__':
    main()
