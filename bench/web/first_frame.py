#!/usr/bin/python3
"""Time from the page's navigation to its first painted frame, for the board
and for the floor, in headless Chromium: cold (a fresh browser profile: the
files come from the server and the .wasm is compiled) and warm (the same
browser again, with its HTTP and code caches). Prints medians over rounds
that alternate the two sites.

The first frame is the first time Qt puts the composed window into the page's
canvas (its first putImageData on the 2D canvas), and the browser's next
animation frame after it."""

import statistics
import time

from startup import page_loading_only_the_site, sites_to_compare  # puts tests/web on the path
from browser import Chromium, SiteServer  # noqa: E402

FIRST_DRAW = """(() => {
  const mark = () => {
    if (window.firstDraw !== undefined) return;
    window.firstDraw = performance.now();
    requestAnimationFrame(() => { window.firstFrame = performance.now(); });
  };
  const original = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    mark();
    return original.apply(this, args);
  };
})();"""


def first_frame(page, url):
    page.navigate(url)
    return page.wait_for('window.firstFrame', timeout=120, interval=0.02)


def measure(url):
    browser = Chromium(822, 687)
    try:
        page = page_loading_only_the_site(browser, FIRST_DRAW)
        cold = first_frame(page, url)
        page.navigate('about:blank')
        time.sleep(0.5)
        warm = first_frame(page, url)
        page.close()
        return cold, warm
    finally:
        browser.close()


def main():
    sites, rounds = sites_to_compare(__doc__)
    times = {name: ([], []) for name in sites}
    servers = {name: SiteServer(folder) for name, folder in sites.items()}
    try:
        for _ in range(rounds):
            for name, server in servers.items():
                cold, warm = measure(server.url)
                times[name][0].append(cold)
                times[name][1].append(warm)
    finally:
        for server in servers.values():
            server.stop()
    print(f'First painted frame, median of {rounds} runs (ms from navigation):')
    print(f'{"":8} {"cold":>8} {"warm":>8}')
    medians = {name: (statistics.median(c), statistics.median(w)) for name, (c, w) in times.items()}
    for name, (cold, warm) in medians.items():
        print(f'{name:8} {cold:8.0f} {warm:8.0f}')
    board, floor = medians['board'], medians['floor']
    print(f'{"x floor":8} {board[0] / floor[0]:8.2f} {board[1] / floor[1]:8.2f}')


if __name__ == '__main__':
    main()
