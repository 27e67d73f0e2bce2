#!/usr/bin/python3
"""What one pointer move costs the page: ℓ's top end dragged by the mouse in
headless Chromium, each move dispatched through the DevTools protocol and
followed by the page's next two animation frames, so that every move is
handled and painted before the next. The cost is the renderer's main-thread
busy time (DevTools' Performance.getMetrics TaskDuration: Qt's handling of
the event, the repaint, its composing and putting into the page's canvas,
and the browser's frame) per move, less that of the same loop of frames with
no move. Prints the median over rounds."""

import argparse
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tests', 'web'))
from browser import Chromium, SiteServer  # noqa: E402

TWO_FRAMES = 'new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))'
TOP_OF_L = (408, 173)  # ℓ's top end on a page of the board's own size


def busy(page):
    metrics = {m['name']: m['value'] for m in page.send('Performance.getMetrics')['metrics']}
    return metrics['TaskDuration']


def moves_busy(page, xs):
    """Main-thread seconds over the moves to each x, each painted before the next."""
    start = busy(page)
    for x in xs:
        page.move(x, TOP_OF_L[1])
        page.evaluate(TWO_FRAMES)
    return busy(page) - start


def measure(url, count):
    browser = Chromium(822, 687)
    try:
        page = browser.page()
        page.set_viewport(822, 687)
        page.send('Performance.enable')
        page.navigate(url)
        page.wait_for("document.getElementById('board').style.display === 'block'")
        time.sleep(2)  # the first frames and the service worker's caching done
        xs = [TOP_OF_L[0] + 40 * abs(((i % 40) - 20) / 20) for i in range(1, count + 1)]
        page.move(*TOP_OF_L, held=False)
        page.press(*TOP_OF_L)
        moving = moves_busy(page, xs)
        page.release(xs[-1], TOP_OF_L[1])
        # The same frames with the pointer still.
        start = busy(page)
        for _ in range(count):
            page.evaluate(TWO_FRAMES)
        idle = busy(page) - start
        page.close()
        return (moving - idle) / count * 1000, moving / count * 1000
    finally:
        browser.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('--board', required=True, help="the board's site folder")
    parser.add_argument('--moves', type=int, default=200)
    parser.add_argument('--rounds', type=int, default=3)
    args = parser.parse_args()
    server = SiteServer(args.board)
    try:
        results = [measure(server.url, args.moves) for _ in range(args.rounds)]
    finally:
        server.stop()
    costs = [r[0] for r in results]
    print(f'Pointer move handled and painted (swing of ℓ, {args.moves} moves, '
          f'median of {args.rounds} rounds; target: at most 2 ms):')
    print(f'  main-thread time per move, less the still frames: {statistics.median(costs):.2f} ms '
          f'(rounds: {", ".join(f"{c:.2f}" for c in costs)})')
    print(f'  with the frames themselves:                       '
          f'{statistics.median(r[1] for r in results):.2f} ms')


if __name__ == '__main__':
    main()
