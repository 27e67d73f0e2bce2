#!/usr/bin/python3
"""What one pointer move costs the page: ℓ's top end dragged by the mouse in
headless Chromium, each move dispatched through the DevTools protocol and
followed by the page's next two animation frames, so that every move is
handled and painted before the next (and, for comparison, a move that
changes nothing and a memo segment, and the same move over a bare Qt page
and over a page with no Qt at all). The cost is the renderer's main-thread
busy time (DevTools' Performance.getMetrics TaskDuration: Qt's handling of
the event, the repaint, its composing and putting into the page's canvas,
and the browser's frame) per move, less that of the same loop of frames with
no move. Prints the median over rounds."""

import argparse
import os
import statistics
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tests', 'web'))
from browser import Chromium, SiteServer  # noqa: E402

TWO_FRAMES = 'new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))'
TOP_OF_L = (408, 173)  # ℓ's top end on a page of the board's own size


def busy(page):
    metrics = {m['name']: m['value'] for m in page.send('Performance.getMetrics')['metrics']}
    return metrics['TaskDuration']


MEMO = (500, 24)  # the メモ button
# A page with no Qt: a canvas whose listener reads each move's position, as
# Qt's does. What the browser itself spends on a move.
NO_QT_PAGE = """<!doctype html>
<html><body style="margin: 0">
<canvas id="board" width="822" height="687" style="display: block"></canvas>
<script>
  let sum = 0;
  document.getElementById('board').addEventListener('pointermove', event => {
    sum += event.offsetX + event.offsetY;
    event.preventDefault();
  });
</script>
</body></html>
"""
EMPTY_Y = 500     # a row of the canvas with nothing on it


def moves_busy(page, points, held=True):
    """Main-thread seconds over the moves to each point, each painted before the next."""
    start = busy(page)
    for x, y in points:
        page.move(x, y, held=held)
        page.evaluate(TWO_FRAMES)
    return busy(page) - start


def still_busy(page, count):
    """Main-thread seconds over as many loops of frames with the pointer still."""
    start = busy(page)
    for _ in range(count):
        page.evaluate(TWO_FRAMES)
    return busy(page) - start


def per_move(page, points, held=True):
    """Milliseconds per move, less the still frames."""
    moving = moves_busy(page, points, held)
    return (moving - still_busy(page, len(points))) / len(points) * 1000


def sweep(x, y, count):
    """Points to and fro over 40 pixels right of (x, y)."""
    return [(x + 40 * abs(((i % 40) - 20) / 20), y) for i in range(1, count + 1)]


def open_page(browser, url):
    page = browser.page()
    page.set_viewport(822, 687)
    page.send('Performance.enable')
    page.navigate(url)
    page.wait_for("document.getElementById('board').style.display === 'block'")
    time.sleep(2)  # the first frames and the service worker's caching done
    return page


def measure_hover(url, count):
    """A move over another page, for comparison."""
    browser = Chromium(822, 687)
    try:
        page = open_page(browser, url)
        page.move(600, EMPTY_Y, held=False)
        cost = per_move(page, sweep(600, EMPTY_Y, count), held=False)
        page.close()
        return cost
    finally:
        browser.close()


def measure(url, count):
    """The swing of ℓ, and for comparison a move that changes nothing on the
    canvas and a memo segment, which changes a few pixels: what any move, and
    any move that changes the canvas, costs the page and the browser."""
    browser = Chromium(822, 687)
    try:
        page = open_page(browser, url)
        page.move(*TOP_OF_L, held=False)
        page.press(*TOP_OF_L)
        points = sweep(*TOP_OF_L, count)
        ell = per_move(page, points)
        page.release(*points[-1])
        hover = per_move(page, sweep(600, EMPTY_Y, count), held=False)
        page.click(*MEMO)
        time.sleep(0.5)
        page.move(300, EMPTY_Y, held=False)
        page.press(300, EMPTY_Y)
        memo = per_move(page, [(300 + (i % 100) * 2, EMPTY_Y + 20 * ((i // 100) % 2))
                               for i in range(1, count + 1)])
        page.close()
        return ell, hover, memo
    finally:
        browser.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('--board', required=True, help="the board's site folder")
    parser.add_argument('--floor', help="the bare Qt page's site folder, for comparison")
    parser.add_argument('--moves', type=int, default=200)
    parser.add_argument('--rounds', type=int, default=3)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix='board-no-qt-') as no_qt:
        (Path(no_qt) / 'index.html').write_text(NO_QT_PAGE)
        servers = {}
        try:
            servers['board'] = SiteServer(args.board)
            servers['no Qt'] = SiteServer(no_qt)
            if args.floor:
                servers['floor'] = SiteServer(args.floor)
            others = {name: [] for name in servers if name != 'board'}
            results = []
            for _ in range(args.rounds):
                results.append(measure(servers['board'].url, args.moves))
                for name, costs in others.items():
                    costs.append(measure_hover(servers[name].url, args.moves))
        finally:
            for server in servers.values():
                server.stop()
    ell, hover, memo = ([r[k] for r in results] for k in range(3))
    print(f'Pointer move handled and painted ({args.moves} moves, median of {args.rounds} rounds; '
          f'main-thread time per move, less the still frames):')
    print(f'  swing of ℓ (target: at most 2 ms):      {statistics.median(ell):.2f} ms '
          f'(rounds: {", ".join(f"{c:.2f}" for c in ell)})')
    print(f'  for comparison, a move over empty canvas: {statistics.median(hover):.2f} ms')
    print(f'  for comparison, a memo segment:           {statistics.median(memo):.2f} ms')
    if 'floor' in others:
        print(f'  for comparison, a move over the bare Qt page: {statistics.median(others["floor"]):.2f} ms')
    print(f'  for comparison, a move over a page with no Qt: {statistics.median(others["no Qt"]):.2f} ms')


if __name__ == '__main__':
    main()
